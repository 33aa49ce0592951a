#!/bin/sh
# Instructions per physics step and per navigation frame of bench_physics_navigation, ours and
# raw, and per sight line on the same world (SightLineInstructions), each in its own callgrind run
# (collection is on only for the measured frames or rays), and the ratios ours / raw.
#
# Usage: bench/callgrind_physics_navigation.sh [build folder]   (default /tmp/bench-rel)
set -eu

build=${1:-/tmp/bench-rel}
bin="$build/bench_physics_navigation"
out=${TMPDIR:-/tmp}

for side in ours raw; do
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/velmora-pn-$side.out" \
        "$bin" --benchmark_filter="^Instructions/$side" > "$out/velmora-pn-$side.log" 2>&1 &
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/velmora-rays-$side.out" \
        "$bin" --benchmark_filter="^SightLineInstructions/$side" > "$out/velmora-rays-$side.log" 2>&1 &
done
wait

# Inclusive instructions of the first function whose name holds $2, in callgrind file $1.
inclusive() {
    callgrind_annotate --inclusive=yes "$1" | grep -F "$2" | head -n 1 | awk '{ gsub(",", "", $1); print $1 }'
}
# A counter the benchmark printed ("steps=500"), from log $1.
counter() {
    sed -n "s/.*[[:space:]]$2=\([0-9]*\).*/\1/p" "$1" | head -n 1
}

steps=$(counter "$out/velmora-pn-ours.log" steps)
frames=$(counter "$out/velmora-pn-ours.log" frames)
oursStep=$(inclusive "$out/velmora-pn-ours.out" "velmora::Scene::RunPhysicsStep(float)")
oursNav=$(inclusive "$out/velmora-pn-ours.out" "velmora::Navigation::AfterRoutines(float)")
rawStep=$(inclusive "$out/velmora-pn-raw.out" "RawPhysicsStep(")
rawNav=$(inclusive "$out/velmora-pn-raw.out" "RawNavigationFrame(")
# The sight lines of a step, 64 each: the iterations are in the benchmark's name.
rays=$(sed -n 's/^SightLineInstructions\/ours\/iterations:\([0-9]*\).*/\1/p' "$out/velmora-rays-ours.log" | head -n 1)
rays=$((rays * 64))
oursRays=$(inclusive "$out/velmora-rays-ours.out" "OursSightLines(")
rawRays=$(inclusive "$out/velmora-rays-raw.out" "RawSightLines(")

awk -v s="$steps" -v f="$frames" -v os="$oursStep" -v on="$oursNav" -v rs="$rawStep" -v rn="$rawNav" \
    -v r="$rays" -v ory="$oursRays" -v rry="$rawRays" 'BEGIN {
    printf "instructions (%d steps, %d frames)      ours          raw    ours / raw\n", s, f
    printf "  per physics step        %12.0f %12.0f    %.3f\n", os / s, rs / s, os / rs
    printf "  per navigation frame    %12.0f %12.0f    %.3f\n", on / f, rn / f, on / rn
    printf "  per sight line          %12.0f %12.0f    %.3f   (%d on the same world)\n", ory / r, rry / r, ory / rry, r
}'
