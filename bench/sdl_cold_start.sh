#!/usr/bin/env bash
# Cold start to the first presented frame: the game (its home scene) against a bare SDL2
# program that opens the same window and presents one frame, alternating in one run.
#   xvfb-run -a -s "-screen 0 1080x1920x24" bench/sdl_cold_start.sh [BUILD_DIR] [RUNS]
# Needs a display (a real one or Xvfb). Prints each program's median and the ratio against the
# goal (COLD_START_GOAL, 1.15 unless set); exits 0 either way.
set -euo pipefail
build="${1:-build/release}"
runs="${2:-21}"
goal="${COLD_START_GOAL:-1.15}"
game="$build/apps/beadline"
bare="$build/bench/bench_sdl_bare_window"
for p in "$game" "$bare"; do [[ -x "$p" ]] || { echo "missing $p (build the release preset)" >&2; exit 1; }; done

measure() {  # prints the milliseconds one launch took to its first presented frame
    BEADLINE_T0="$(date +%s%N)" "$@" | awk '/first-frame-ms/ {print $2}'
}
game_ms=() bare_ms=()
for ((i = 0; i < runs; i++)); do
    bare_ms+=("$(measure "$bare")")
    game_ms+=("$(measure "$game" --exit-after-first-frame)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
g="$(median "${game_ms[@]}")"
b="$(median "${bare_ms[@]}")"
echo "runs: $runs"
echo "bare SDL2 window, median ms:  $b"
echo "beadline first frame, median ms: $g"
awk -v g="$g" -v b="$b" -v goal="$goal" \
    'BEGIN {printf "ratio: %.2f (goal <= %s, %s)\n", g / b, goal, g / b <= goal ? "met" : "missed"}'
