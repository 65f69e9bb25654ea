#!/bin/sh
# Configures and builds out of the source tree: build DIR [cmake options...]
set -e
SRC=$(cd "$(dirname "$0")/.." && pwd)
DIR="$1"
shift
# ccache, where installed, keyed by paths relative to the source folder so that another
# clone of the same sources reuses what was compiled.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    export CCACHE_BASEDIR="$SRC" CCACHE_NOHASHDIR=1
fi
cmake -S "$SRC" -B "$DIR" -DCMAKE_BUILD_TYPE="${ZID_BUILD_TYPE:-RelWithDebInfo}" $LAUNCHER "$@" >/dev/null
cmake --build "$DIR" -j2
