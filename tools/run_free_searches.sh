#!/bin/sh
# The two large guarantee tables of 18 numbers, C(18,6,4) for 246 and C(18,6,5) for 254.
#   246: the orbit cover under the affine group of GF(16) (x -> x+1, x -> wx; infinity and an
#        eighteenth point fixed). The integer program is solved to optimality in well under a
#        second: 236 rows, four orbits; the 68 rows through the eighteenth point are the circles
#        of the inversive plane of order 4 (S(3,5,17)) with that point added.
#   254: the orbit cover under a group of order 36 (a point is 9c + 3a + b with a, b in Z3,
#        c in Z2; the three translations and (a, b, c) -> (-a, -b, c)), then the shrinking
#        search with nothing fixed and a cycling temperature (from 0.45 down to 0.22 over
#        150 s of the run's clock, then again from 0.45). This stopped at 1548 rows; the
#        shipped 1543 rows are data (tools/covers/README.md), renamed by the last step.
# Afterwards zw_steiner renames the points so that as many of the menu's printed rows as
# possible are rows, adding none (--keep-count 1): nothing is kept fixed while searching,
# because the printed rows (four of 254's share the 5-set ABCDE) cost rows that a cover of
# record size cannot spare. Everything runs at the lowest priority; results and logs go to
# OUTDIR.
#
# tools/run_free_searches.sh BUILD_DIR OUTDIR SHRINK_SECONDS ILP_SECONDS SEED [246] [254]
set -u
build=$1; outdir=$2; shrink=$3; ilp=$4; seed=$5; shift 5
only="$*"
mkdir -p "$outdir"
want() { [ -z "$only" ] || echo " $only " | grep -q " $1 "; }
rename() {  # cover n t first last out
    nice -n 19 "$build/tools/zw_steiner" "file:$1:$2:$3" --fixed "$4" --fixed-last "$5" \
        --keep-count 1 --out "$6"
}
if want 246; then
    nice -n 19 "$build/tools/zw_orbit_cover" 18 6 4 --gen gf:16:1,1 --gen gf:16:2,0 \
        --seconds "$ilp" --out "$outdir/246_orbit.txt" --work "$outdir" >>"$outdir/246.log" 2>&1
    rename "$outdir/246_orbit.txt" 18 4 "ABCDKO ABCELN ABCFMO ABCGIQ" IKNOPR "$outdir/246.txt" \
        >>"$outdir/246.log" 2>&1
fi
if want 254; then
    # Points 0-based: a translation of a, of b, of c, and the sign change of a and b.
    nice -n 19 "$build/tools/zw_orbit_cover" 18 6 5 \
        --gen perm:3,4,5,6,7,8,0,1,2,12,13,14,15,16,17,9,10,11 \
        --gen perm:1,2,0,4,5,3,7,8,6,10,11,9,13,14,12,16,17,15 \
        --gen perm:9,10,11,12,13,14,15,16,17,0,1,2,3,4,5,6,7,8 \
        --gen perm:0,2,1,6,8,7,3,5,4,9,11,10,15,17,16,12,14,13 \
        --seconds "$ilp" --out "$outdir/254_orbit.txt" --work "$outdir" >>"$outdir/254.log" 2>&1
    nice -n 19 "$build/tools/zw_cover_search" 18 6 5 1543 --threads 2 --seed "$seed" \
        --seconds "$shrink" --descend 1 --start "$outdir/254_orbit.txt" --weight-after 0 \
        --t0 0.45 --tmin 0.22 --cycle-seconds 150 --restart-after 1000000000000 \
        --out "$outdir/254_free.txt" >>"$outdir/254.log" 2>&1
    rename "$outdir/254_free.txt" 18 5 "ABCDEL ABCDEM ABCDEN ABCDEO" INOPQR "$outdir/254.txt" \
        >>"$outdir/254.log" 2>&1
fi
