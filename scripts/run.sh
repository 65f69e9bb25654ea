#!/bin/sh
# Sets everything up, builds, and runs the program on an example configuration.
set -e
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${ZID_BUILD_DIR:-$SRC/build}"
"$SRC/scripts/deps.sh"
"$SRC/scripts/build.sh" "$BUILD" >/dev/null
EXAMPLE="${TMPDIR:-/tmp}/zid-example.dat"
"$BUILD/cli/zid-cli" new -o "$EXAMPLE" --model LX-130 --type 7 --second-model LX-120 --second-head
echo "Wrote $EXAMPLE"
"$BUILD/cli/zid-cli" info "$EXAMPLE"
