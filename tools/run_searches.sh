#!/bin/sh
# Runs the covering searches for the guarantee tables that have no construction, one table per
# line below: CommandId, n k t rows, the rows that must stay as printed in the menu's table
# (first rows, last row; "-" where the search does better without them), search options. Results go to OUTDIR/<CommandId>.txt (the smallest cover reached so
# far), logs with the seeds to OUTDIR/<CommandId>.log.
#
# tools/run_searches.sh BUILD_DIR OUTDIR SECONDS SEED [CommandId ...]
set -u
build=$1; outdir=$2; seconds=$3; seed=$4; shift 4
mkdir -p "$outdir"
run() {
    cmd=$1; n=$2; k=$3; t=$4; rows=$5; first=$6; last=$7; shift 7
    if [ -n "$only" ] && ! echo " $only " | grep -q " $cmd "; then return; fi
    echo "$(date -u +%FT%TZ) $cmd: C($n,$k,$t) in $rows rows, seed $seed, $seconds s $*" >>"$outdir/$cmd.log"
    if [ "$first" = - ]; then
        nice -n 19 "$build/tools/zw_cover_search" "$n" "$k" "$t" "$rows" --seed "$seed" \
            --seconds "$seconds" --out "$outdir/$cmd.txt" "$@" >>"$outdir/$cmd.log" 2>&1
    else
        nice -n 19 "$build/tools/zw_cover_search" "$n" "$k" "$t" "$rows" --seed "$seed" \
            --seconds "$seconds" --fixed "$first" --fixed-last "$last" --out "$outdir/$cmd.txt" \
            "$@" >>"$outdir/$cmd.log" 2>&1
    fi
}
only="$*"
# Plain annealing did best on the triple covers, the weighted search on the others.
anneal="--weight-after 0 --t0 1.0 --tmin 0.1 --cool 0.99999997"
# Descents start each step from a complete cover, so they want a low temperature band. The
# shipped open tables continued such descents from the previous best file (--start FILE).
low="--weight-after 0 --t0 0.25 --tmin 0.05 --cool 0.9999999"
run 235 18 6 3 48 "ABCDEF ABCGHI ABCJKL ABCMNO" MNOPQR --threads 1 $anneal
run 236 19 6 3 60 - - --threads 1 $anneal
run 237 20 6 3 71 - - --threads 1 $anneal
run 244 13 6 4 66 "FGHIAC EHJKLM EGHIJL DFJKLM" ABCDEH --threads 1
run 245 14 6 4 80 "BCEFGJ DFGHIJ ACDEIJ BCDEHI" FHIJLM --threads 1
run 246 18 6 4 236 "ABCDKO ABCELN ABCFMO ABCGIQ" IKNOPR --threads 1 --descend 1 $low
run 252 10 6 5 50 "ABCDEJ ABCDFJ ABCDGJ ABCDHJ" EFGHIJ --threads 1
run 255 11 6 5 100 "ACDEFG ABDEFH ABCDGH ABCEGH" EGHIJK --threads 1
run 254 18 6 5 1546 "ABCDEL ABCDEM ABCDEN ABCDEO" INOPQR --threads 1 --descend 1 $low
run 354 10 5 4 51 "ACDHI ABDFH BCEGI ADEIJ" ADGHJ --threads 1
run 356 12 5 4 113 "BCDEF BCDGH BEFGH ABIJK" FHIKL --threads 1
run 357 13 5 4 157 "HIKLM GJKLM GHIJL FHILM" ABCDG --threads 1
