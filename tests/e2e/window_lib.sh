# Shared by the window tests (sourced after `set -euo pipefail`).

# Exits 77 (skipped) when xvfb-run or xdotool is missing; otherwise runs the calling script again
# inside Xvfb, once. Call it with the script's arguments.
e2e_in_xvfb() {
    for tool in xvfb-run xdotool; do
        command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    if [[ -z "${BEADLINE_E2E_INNER:-}" ]]; then
        BEADLINE_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
    fi
}

# A fresh work folder ($work, with the play trace at $trace) and the game's process ($pid, set
# by the caller once it starts the game): both go when the script exits.
e2e_workdir() {
    work="$(mktemp -d)"
    trace="$work/trace.jsonl"
    pid=""
    trap e2e_cleanup EXIT
}
e2e_cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}

# Clicks at a point of the 540 x 960 logical screen, letterboxed into window $wid of
# $WIDTH x $HEIGHT.
click() {
    local x y
    read -r x y < <(awk -v lx="$1" -v ly="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 540 < h / 960 ? w / 540 : h / 960
        printf "%d %d\n", (w - 540 * s) / 2 + lx * s, (h - 960 * s) / 2 + ly * s }')
    xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# Waits up to SECONDS for PATTERN in FILE (the play trace by default); fails (the caller's
# `fail`) when the game ($pid) has ended.
wait_for() {  # wait_for PATTERN SECONDS [FILE]
    for _ in $(seq 1 $(($2 * 10))); do
        grep -q "$1" "${3:-$trace}" 2> /dev/null && return 0
        kill -0 "$pid" 2> /dev/null || fail "the game ended"
        sleep 0.1
    done
    return 1
}

# Home: "Play", clicked until the map is entered (a click during the home screen's fade-in, or
# before a slow machine shows it, does nothing), then the fade into the map.
enter_map() {
    wait_for '"numof_enter_scene_Home"' 20 || fail "the home screen did not open"
    for _ in $(seq 1 5); do
        click 270 618
        wait_for '"numof_enter_scene_Map"' 5 && break
    done
    grep -q '"numof_enter_scene_Map"' "$trace" || fail "Play did not open the map"
    sleep 2
}
