#!/bin/sh
# Designs the selection systems: for each system index, the guarantee vectors (certain hits
# for 6, 5, 4, 3 drawn numbers) are tried best first; the first one reached is written to
# OUTDIR/<index>.txt, every attempt with its seed to OUTDIR/<index>.log.
#
# tools/run_selection.sh BUILD_DIR OUTDIR SECONDS SEED [index ...]
set -u
build=$1; outdir=$2; seconds=$3; seed=$4; shift 4
only="$*"
mkdir -p "$outdir"
try() {
    idx=$1; n=$2; rows=$3; shift 3
    if [ -n "$only" ] && ! echo " $only " | grep -q " $idx "; then return; fi
    for need in "$@"; do
        echo "$(date -u +%FT%TZ) $idx: n=$n rows=$rows need $need, seed $seed, $seconds s" >>"$outdir/$idx.log"
        # shellcheck disable=SC2086
        if nice -n 19 "$build/tools/zw_select_search" "$n" "$rows" $need --seed "$seed" \
            --seconds "$seconds" --threads 1 --out "$outdir/$idx.txt" >>"$outdir/$idx.log" 2>&1; then
            return
        fi
    done
}
try 0 9 12 "5 4 4 3"
try 1 10 15 "5 4 3 3"
try 2 10 30 "5 4 4 3"
try 4 11 66 "5 4 4 3"
try 6 12 22 "4 4 3 3" "4 3 3 3"
try 7 12 52 "5 4 4 3" "5 4 3 3"
try 10 14 87 "5 4 4 3" "5 4 3 3"
try 12 16 160 "5 4 4 3" "5 4 3 3" "4 4 4 3" "4 4 3 3"
try 18 16 112 "4 4 3 3" "4 3 3 3"
try 16 22 77 "4 4 3 3" "4 3 3 3"
try 17 26 130 "4 4 3 3" "4 3 3 3"
