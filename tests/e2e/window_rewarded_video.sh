#!/usr/bin/env bash
# End to end, in a real window under Xvfb: on the map, click "+15", watch the rewarded video to
# its end, close it, and see the store's rubies rise by 30 (the advertisement manager's 15 and
# the map button's 15); a second video closed early pays nothing; then play level 1 and find its
# start in the analytics file. A second
# game whose ads never fill clicks "+15" again: the video is not ready, the log says so and the
# rubies stay. Exits 77 (skipped) when xvfb-run or xdotool is missing.
#   tests/e2e/window_rewarded_video.sh path/to/beadline
set -euo pipefail
game="${1:?usage: window_rewarded_video.sh BEADLINE}"
source "$(dirname "$0")/window_lib.sh"
e2e_in_xvfb "$@"

e2e_workdir
log="$work/out.log"
fail() {
    echo "FAIL: $*" >&2
    echo "--- log ---" >&2
    cat "$log" >&2 2> /dev/null || true
    echo "--- trace (ads) ---" >&2
    grep -E '"adReport"|"analytics"|"levelStart"' "$trace" >&2 2> /dev/null || true
    exit 1
}

# start_game DATA_DIR ADS: the game in its window; sets pid, wid, WIDTH and HEIGHT.
start_game() {
    : > "$trace"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$1" --ads "$2" --trace "$trace" --seed 3 \
        > "$log" 2>&1 &
    pid=$!
    wid=""
    for _ in $(seq 1 100); do
        wid="$(xdotool search --onlyvisible --name '^Beadline$' 2> /dev/null | head -n 1 || true)"
        [[ -n "$wid" ]] && break
        kill -0 "$pid" 2> /dev/null || fail "the game ended before its window opened"
        sleep 0.1
    done
    [[ -n "$wid" ]] || fail "no window titled Beadline"
    eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
}
stop_game() {
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    pid=""
}
rubies() { "$game" prefs --data-dir "$1" get coins; }
# Clicks "+15" until the video opens (it may still be loading: then the click only logs that it
# is not ready). Opens number N (1, 2) is awaited.
play_video() {
    for _ in $(seq 1 20); do
        click 390 56
        for _ in $(seq 1 5); do
            (($(grep -c '"report":"opened","unit":"rewarded"' "$trace") >= $1)) && return 0
            sleep 0.1
        done
        sleep 0.5
    done
    fail "video $1 did not open"
}

# A player with ads: the map's video, watched to the end.
data="$work/data"
start_game "$data" fill
enter_map
[[ "$(rubies "$data")" == 10 ]] || fail "a fresh store should hold 10 rubies, not $(rubies "$data")"
play_video 1     # map: "+15"
wait_for '"report":"earned"' 20 || fail "the video played out without a reward"
click 490 50    # its close button
wait_for '"report":"closed","unit":"rewarded"' 5 || fail "the video did not close"
after="$(rubies "$data")"
[[ "$after" == 40 ]] || fail "expected 40 rubies after the video, the store holds $after"
echo "rubies 10 -> $after after a video watched to the end"
play_video 2     # the next video, once it has loaded
sleep 1
click 490 50    # closed early: it earns nothing
for _ in $(seq 1 50); do
    (($(grep -c '"report":"closed","unit":"rewarded"' "$trace") == 2)) && break
    sleep 0.1
done
(($(grep -c '"report":"closed","unit":"rewarded"' "$trace") == 2)) || fail "the second video did not close"
[[ "$(rubies "$data")" == 40 ]] || fail "a video closed early paid: $(rubies "$data") rubies"
grep -c '"report":"earned"' "$trace" | grep -qx 1 || fail "the video closed early was rewarded"

click 270 838   # map: level 1
wait_for '"levelStart"' 10 || fail "level 1 did not start"
sleep 0.5
"$game" analytics --data-dir "$data" > "$work/analytics.jsonl"
grep -q '"content_type":"Level:1"' "$work/analytics.jsonl" ||
    fail "the analytics file lacks level 1's start: $(cat "$work/analytics.jsonl")"
stop_game

# A player whose ads never fill: the button says the video is not ready, and nothing breaks.
data="$work/nofill"
start_game "$data" nofill
enter_map
for _ in $(seq 1 10); do
    click 390 56
    wait_for "Reward based video ad is not ready yet" 1 "$log" && break
done
grep -q "Reward based video ad is not ready yet" "$log" || fail "no not-ready line"
grep -q "HandleFailedToReceiveAd event received with message" "$log" ||
    fail "the banners' failed loads were not logged"
grep -q '"report":"opened"' "$trace" && fail "an ad opened although none fills"
[[ "$(rubies "$data")" == 10 ]] || fail "rubies moved without a video"
click 270 838
wait_for '"levelStart"' 10 || fail "level 1 did not start after the refused video"
stop_game
echo "PASS"
