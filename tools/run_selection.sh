#!/bin/sh
# Designs the nineteen selection systems into OUTDIR/<index>.txt, logs with the seeds in
# OUTDIR/<index>.log. For each system the guarantee vectors (certain hits for 6, 5, 4, 3 drawn
# numbers among the n) are tried best first; where the best vector is a plain cover, the cover
# search or a construction makes it. The committed files in tools/selection came from these
# commands with SEED 20261215 (system 9: seed 1).
#
# tools/run_selection.sh BUILD_DIR OUTDIR SECONDS SEED [index ...]
set -u
build=$1; outdir=$2; seconds=$3; seed=$4; shift 4
only="$*"
mkdir -p "$outdir"
wanted() { [ -z "$only" ] || echo " $only " | grep -q " $1 "; }
log() { echo "$(date -u +%FT%TZ) $*" >>"$outdir/$1.log"; }
anneal="--weight-after 0 --t0 0.55 --tmin 0.3 --cool 0.99999998"

# try INDEX N ROWS "H6 H5 H4 H3" ...: the first vector reached wins.
try() {
    idx=$1; n=$2; rows=$3; shift 3
    wanted "$idx" || return
    for need in "$@"; do
        log "$idx" "n=$n rows=$rows need $need, seed $seed, $seconds s"
        # shellcheck disable=SC2086
        if nice -n 19 "$build/tools/zw_select_search" "$n" "$rows" $need --seed "$seed" \
            --seconds "$seconds" --threads 1 --out "$outdir/$idx.txt" >>"$outdir/$idx.log" 2>&1; then
            return
        fi
    done
}
# cover INDEX n t rows [options]: a C(n,6,t) cover with the system's row count.
cover() {
    idx=$1; n=$2; t=$3; rows=$4; shift 4
    wanted "$idx" || return
    [ -e "$outdir/$idx.txt" ] && return  # a better vector was reached already
    log "$idx" "C($n,6,$t) in $rows rows, seed $seed, $seconds s $*"
    nice -n 19 "$build/tools/zw_cover_search" "$n" 6 "$t" "$rows" --seed "$seed" \
        --seconds "$seconds" --threads 1 --out "$outdir/$idx.txt" "$@" >>"$outdir/$idx.log" 2>&1
}
steiner() {
    wanted "$1" || return
    "$build/tools/zw_steiner" "$2" --out "$outdir/$1.txt" 2>>"$outdir/$1.log"
}

try 0 9 12 "5 4 4 3"
try 1 10 15 "5 4 3 3"
try 2 10 30 "5 4 4 3"
cover 3 10 5 50 $anneal
try 4 11 66 "5 4 4 3"
cover 5 11 5 101 $anneal
try 6 12 22 "4 4 3 3" "4 3 3 3"
try 7 12 52 "5 4 4 3" "5 4 3 3"
steiner 8 s5612
cover 9 13 5 264 $anneal
try 10 14 87 "5 4 4 3" "5 4 3 3"
cover 10 14 4 87
cover 11 14 5 460 --descend 1
try 12 16 160 "5 4 4 3" "5 4 3 3" "4 4 4 3" "4 4 3 3"
cover 13 17 5 1392 --descend 1
try 14 18 252 "4 4 4 3" "4 4 3 3"
cover 15 20 4 499 --descend 1
steiner 16 s3622
steiner 17 s3626
try 18 16 112 "4 4 3 3" "4 3 3 3"
