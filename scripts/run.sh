#!/bin/sh
# Sets everything up, builds, and starts the desktop program.
set -e
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${ZID_BUILD_DIR:-$SRC/build}"
"$SRC/scripts/deps.sh"
"$SRC/scripts/build.sh" "$BUILD" >/dev/null
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
    echo "No display. Start zid under a virtual display:  xvfb-run $0" >&2
    echo "or offscreen (nothing visible, for screenshots):  QT_QPA_PLATFORM=offscreen $BUILD/gui/zid --screenshot DIR" >&2
    exit 1
fi
exec "$BUILD/gui/zid" "$@"
