#!/bin/sh
# The free searches for the two large guarantee tables (C(18,6,4) for 246, C(18,6,5) for 254):
# nothing is kept fixed while searching, because the menu's printed rows (four of 254's share
# the 5-set ABCDE) cost rows that a cover of record size cannot spare. Afterwards zw_steiner
# renames the points so that as many printed rows as possible are rows, adding none
# (--keep-count 1). Stages per table:
#   246: shrinking from the shipped cover at the constant temperature 0.4, then from that cover
#        with weights on long-uncovered 4-sets (--weight-after 5000) at the same temperature;
#   254: the orbit cover under D18 (x -> x+1, x -> -x on Z18) with a long solver limit, then
#        shrinking at the constant temperature 0.25.
# Everything runs at the lowest priority on one core; results and logs go to OUTDIR.
#
# tools/run_free_searches.sh BUILD_DIR OUTDIR SHRINK_SECONDS ILP_SECONDS SEED [246] [254]
set -u
build=$1; outdir=$2; shrink=$3; ilp=$4; seed=$5; shift 5
only="$*"
mkdir -p "$outdir"
here=$(cd "$(dirname "$0")" && pwd)
want() { [ -z "$only" ] || echo " $only " | grep -q " $1 "; }
shrink() {  # n k t goal start out temperature seed [weight-after]
    nice -n 19 "$build/tools/zw_cover_search" "$1" "$2" "$3" "$4" --threads 1 --seed "$8" \
        --seconds "$shrink" --descend 1 --start "$5" --weight-after "${9:-0}" --t0 "$7" \
        --tmin "$7" --cool 1 --out "$6"
}
rename() {  # cover n t first last out
    nice -n 19 "$build/tools/zw_steiner" "file:$1:$2:$3" --fixed "$4" --fixed-last "$5" \
        --keep-count 1 --out "$6"
}
if want 246; then
    shrink 18 6 4 200 "$here/tables/246.txt" "$outdir/246_free.txt" 0.4 "$seed" \
        >>"$outdir/246.log" 2>&1
    shrink 18 6 4 200 "$outdir/246_free.txt" "$outdir/246_weighted.txt" 0.4 $((seed + 1)) 5000 \
        >>"$outdir/246.log" 2>&1
    rename "$outdir/246_weighted.txt" 18 4 "ABCDKO ABCELN ABCFMO ABCGIQ" IKNOPR "$outdir/246.txt" \
        >>"$outdir/246.log" 2>&1
fi
if want 254; then
    nice -n 19 "$build/tools/zw_orbit_cover" 18 6 5 --gen affine:18:1,1 --gen affine:18:-1,0 \
        --seconds "$ilp" --out "$outdir/254_orbit.txt" --work "$outdir" >>"$outdir/254.log" 2>&1
    shrink 18 6 5 1400 "$outdir/254_orbit.txt" "$outdir/254_free.txt" 0.25 "$seed" \
        >>"$outdir/254.log" 2>&1
    rename "$outdir/254_free.txt" 18 5 "ABCDEL ABCDEM ABCDEN ABCDEO" INOPQR "$outdir/254.txt" \
        >>"$outdir/254.log" 2>&1
fi
