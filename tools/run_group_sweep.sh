#!/bin/sh
# Orbit covers of C(n,6,t) under further groups: products of cycles, Z9 x Z2, and random
# subgroups of PGL(2,17) on the projective line over GF(17) (18 points). Each integer program
# gets ILP_SECONDS of solver time at the lowest priority; the log lists group, rows and the
# solver's bound, and every cover is kept as OUTDIR/<name>.txt for the shrinking search.
#
# tools/run_group_sweep.sh BUILD_DIR OUTDIR ILP_SECONDS n t SEEDS
set -u
build=$1; outdir=$2; ilp=$3; n=$4; t=$5; seeds=$6
mkdir -p "$outdir"
log="$outdir/sweep_${n}_${t}.log"
orbit() {  # name, then zw_orbit_cover arguments
    name=$1; shift
    echo "$(date -u +%FT%TZ) $name: $*" >>"$log"
    nice -n 19 "$build/tools/zw_orbit_cover" "$n" 6 "$t" "$@" --seconds "$ilp" \
        --out "$outdir/$name.txt" --work "$outdir" >>"$log" 2>&1
    echo "$(date -u +%FT%TZ) $name: exit $?" >>"$log"
}
swap=$(i=0; s=""; while [ $i -lt 18 ]; do s="$s,$(( (i + 9) % 18 ))"; i=$((i + 1)); done; echo "${s#,}")
orbit z9xz2 --gen cycles:9,9 --gen "perm:$swap"
orbit c666 --gen cycles:6,6,6
orbit c99 --gen cycles:9,9
s=1
while [ "$s" -le "$seeds" ]; do
    orbit "pgl_$s" --random-mobius 17 --order 12,72 --seed "$s"
    s=$((s + 1))
done
