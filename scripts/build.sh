#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR) with Ninja. Arguments name the targets to build (default: all);
# $QUORLEX_CMAKE_ARGS adds configuration options (e.g. -DQUORLEX_WINDOWS=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${QUORLEX_CMAKE_ARGS:-} >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "${JOBS:-2}" --target "$@"
else
  cmake --build "$build" -j "${JOBS:-2}"
fi
