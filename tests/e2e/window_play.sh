#!/usr/bin/env bash
# End to end, in a real window under Xvfb: start the game, click Play on the home screen and
# level 1 on the map, then fire at the chain until the play trace shows a shot and the ball
# joining the chain. Exits 77 (skipped) when xvfb-run or xdotool is missing.
#   tests/e2e/window_play.sh path/to/beadline
set -euo pipefail
game="${1:?usage: window_play.sh BEADLINE}"
source "$(dirname "$0")/window_lib.sh"
e2e_in_xvfb "$@"

e2e_workdir
fail() {
    echo "FAIL: $*" >&2
    echo "--- trace ---" >&2
    cat "$trace" >&2 2> /dev/null || true
    exit 1
}

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --trace "$trace" --seed 3 > "$work/out.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
    wid="$(xdotool search --onlyvisible --name '^Beadline$' 2> /dev/null | head -n 1 || true)"
    [[ -n "$wid" ]] && break
    kill -0 "$pid" 2> /dev/null || fail "the game ended before its window opened: $(cat "$work/out.log")"
    sleep 0.1
done
[[ -n "$wid" ]] || fail "no window titled Beadline"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
echo "window $wid ${WIDTH}x${HEIGHT}"

enter_map
click 270 838   # map: level 1, at the foot of the map
wait_for '"levelStart"' 10 || fail "level 1 did not start"
sleep 2         # the cannon fills
# Fire at the first stretch of the path, where the chain rolls in, until a ball joins it.
for _ in $(seq 1 8); do
    click 270 190
    wait_for '"join"' 2 && break
done
grep -q '"shoot"' "$trace" || fail "no shot in the trace"
grep -q '"join"' "$trace" || fail "no ball joined the chain"
echo "PASS: $(grep -c '"shoot"' "$trace") shot(s), $(grep -c '"join"' "$trace") join(s)"
