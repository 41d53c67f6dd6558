#!/bin/bash
# The developer scripts find the project and start themselves again from any folder and by
# any path: relative, absolute, and through a symbolic link. Each script runs in a scratch
# copy of tools/ whose build, namespace and Wine steps are stubs that record how they were
# called, so nothing is built or started. The scripts run as if started by hand: outside
# the test namespace the suite itself runs in.
set -euo pipefail
tools=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree="$work/checkout"
mkdir -p "$tree/tools" "$tree/build/bin" "$work/elsewhere" "$work/links"
cp "$tools"/run.sh "$tools"/test.sh "$tools"/demo.sh "$tools"/screenshot.sh "$tree/tools/"
touch "$tree/build/bin/Fernhold.exe"
log="$work/calls"
# Stubs: each records its own name and the script it would run next, then stops.
for stub in build.sh in-netns.sh with-wine.sh; do
    printf '#!/bin/bash\necho "%s $*" >>"%s"\n' "$stub" "$log" >"$tree/tools/$stub"
    chmod +x "$tree/tools/$stub"
done
ln -s "$tree/tools/run.sh" "$work/links/run.sh"
ln -s "$tree/tools/demo.sh" "$work/links/demo.sh"
ln -s "$tree/tools/screenshot.sh" "$work/links/screenshot.sh"
ln -s "$tree/tools/test.sh" "$work/links/test.sh"

failures=0
# Runs one script by one path from one folder; the stubs must have been called from the
# checkout, and the script they were handed to start again must be the script itself.
check() {
    local folder=$1 path=$2 name
    name=$(basename "$path")
    : >"$log"
    if ! (cd "$folder" && unset DISPLAY FERN_IN_NETNS FERN_NETNS_DIR FERN_RUN_INSIDE && "$path" >"$work/out" 2>&1); then
        echo "FAIL $name by '$path' from $folder: exit $?"; cat "$work/out"
        failures=$((failures + 1)); return
    fi
    if ! grep -q '^build.sh' "$log"; then
        echo "FAIL $name by '$path' from $folder: the build step was not called"
        failures=$((failures + 1)); return
    fi
    local again
    again=$(grep -o "$tree/tools/$name" "$log" | head -1 || true)
    if [ "$name" != test.sh ] && { [ -z "$again" ] || [ ! -x "$again" ]; }; then
        echo "FAIL $name by '$path' from $folder: not started again by its full path:"
        cat "$log"
        failures=$((failures + 1)); return
    fi
    echo "ok   $name by '$path' from $folder"
}

for name in run.sh test.sh demo.sh screenshot.sh; do
    check "$tree" "./tools/$name"
    check "$tree/tools" "./$name"
    check "$work/elsewhere" "../checkout/tools/$name"
    check "$work/elsewhere" "$tree/tools/$name"
    check "$work/elsewhere" "$work/links/$name"
    check "$work/links" "./$name"
done
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
