#!/bin/sh
# Sets everything up, builds and runs every test; then the Windows build under Wine, and the
# sanitizer build of the tests.
set -e
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${ZID_BUILD_DIR:-$SRC/build}"
"$SRC/scripts/deps.sh"
"$SRC/scripts/build.sh" "$BUILD" -DZID_WERROR=ON
(cd "$BUILD" && ctest --output-on-failure -j2)
# The core and zid-cli built for Windows and run under Wine, against this build's zid-sim.
if [ "${ZID_SKIP_WINDOWS:-0}" != 1 ]; then
    "$SRC/scripts/test-windows.sh" "$BUILD"
fi
if [ "${ZID_SKIP_SANITIZE:-0}" != 1 ]; then
    ZID_BUILD_TYPE=Debug "$SRC/scripts/build.sh" "$BUILD-sanitize" -DZID_SANITIZE=ON -DZID_WERROR=ON
    (cd "$BUILD-sanitize" && ctest --output-on-failure -j2)
fi
echo "All tests passed."
