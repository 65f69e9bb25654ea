#!/bin/sh
# Configures and builds out of the source tree: build DIR [cmake options...]
set -e
SRC=$(cd "$(dirname "$0")/.." && pwd)
DIR="$1"
shift
cmake -S "$SRC" -B "$DIR" -DCMAKE_BUILD_TYPE="${ZID_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$DIR" -j2
