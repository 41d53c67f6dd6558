#!/bin/sh
# Installs the build and test prerequisites with apt-get when any is missing.
# Idempotent: when everything is present it only runs dpkg-query and returns.
set -eu

# Installed without Debian's recommendations, so what Wine only recommends and the windows
# rely on is named here: XInput2 (libxi6: without it Wine never confines the cursor),
# colour cursors (libxcursor1), the X extensions Wine's display driver asks for, GnuTLS
# (Wine's cryptography) and Wine's own fonts (fonts-wine: Marlett draws the caption buttons
# of every dialog; without it they show letters; tools/with-wine.sh puts it in the prefix).
PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine wine64 xvfb xauth xdotool \
libxi6 libxcursor1 libxcomposite1 libxfixes3 libxinerama1 libxrandr2 libxrender1 libxxf86vm1 \
libgnutls30 fonts-wine \
cmake ninja-build googletest fonts-ipafont-gothic iproute2 util-linux python3-pil \
fp-utils nsis"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "bootstrap: installing$missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "bootstrap: missing packages and not root; install them:$missing" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing >"${TMPDIR:-/tmp}/fern-bootstrap.log" 2>&1 || {
        echo "bootstrap: apt-get install failed; see ${TMPDIR:-/tmp}/fern-bootstrap.log" >&2
        exit 1
    }
    echo "bootstrap: installed $(grep -c '^Setting up ' "${TMPDIR:-/tmp}/fern-bootstrap.log") packages" \
        "with their dependencies (list in ${TMPDIR:-/tmp}/fern-bootstrap.log)"
fi
