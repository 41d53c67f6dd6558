#!/bin/bash
# Runs the main-window and view-window benchmarks on a display of its own inside a
# private network namespace (the idle figure starts the whole program, which listens):
#   tools/bench/ui-bench.sh [build-dir]
# build-dir defaults to build; run it from the repository root. It runs in the program
# folder, so the program's "./Resource" skin is the one drawn.
set -euo pipefail

self=$(readlink -f "$0") # the script itself, whatever path or link started it
root=$(cd "$(dirname "$self")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)

if [ "${FERN_IN_NETNS:-}" != "1" ]; then
    exec "$root/tools/in-netns.sh" "$self" "$build"
fi
cd "$build/bin"
"$root/tools/with-wine.sh" "$build" bash -c '
    wine ./FernholdMainWindowBench.exe
    wine ./FernholdViewWindowBench.exe
'

