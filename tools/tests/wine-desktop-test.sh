#!/bin/bash
# Wine's desktop outlives every program of a run: a program with a window ends, a few
# seconds pass (Wine closes an unused desktop after about a second), and the desktop
# process is still there and the next program gets its window at once. Runs inside
# tools/with-wine.sh, whose keeper holds the desktop.
set -euo pipefail
keeper="$WINEPREFIX/fernhold-keeper.exe"
[ -f "$keeper" ] || { echo "no keeper in $WINEPREFIX: run through tools/with-wine.sh"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop() { pgrep -f 'explorer.exe /desktop' >/dev/null; }
# window_program <name>: starts a program that opens a window and says so; its pid, or
# nothing when no window came within 10 s.
window_program() {
    wine "$keeper" "Z:${work//\//\\}\\$1" </dev/null >/dev/null 2>&1 &
    local pid=$! i
    for ((i = 0; i < 100; i++)); do
        [ -f "$work/$1" ] && { echo "$pid"; return; }
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

failures=0
for round in 1 2 3; do
    pid=$(window_program "first$round")
    [ -n "$pid" ] || { echo "FAIL round $round: the first program got no window"; exit 1; }
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 3
    if ! desktop; then
        echo "FAIL round $round: the desktop ended with the last program"
        failures=$((failures + 1))
    fi
    pid=$(window_program "next$round")
    if [ -z "$pid" ]; then
        echo "FAIL round $round: the next program got no window"
        failures=$((failures + 1))
    else
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null || true
        echo "ok   round $round"
    fi
done
[ "$failures" -eq 0 ]
