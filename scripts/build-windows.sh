#!/usr/bin/env bash
# Cross-compiles the Windows build with mingw-w64: a 64-bit and a 32-bit quorlex.dll, and (64-bit only) the
# test program that runs the DLL under wine against an automation double of the embedded host.
# Usage: build-windows.sh [OUT_DIR]   (default: $BUILD_DIR/windows, or ./build/windows)
# Results: OUT_DIR/x86_64/quorlex.dll, OUT_DIR/i686/quorlex.dll, OUT_DIR/x86_64/quorlex_com_test.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-${BUILD_DIR:-$root/build}/windows}
for arch in x86_64 i686; do
  tests=OFF; [ "$arch" = x86_64 ] && tests=ON
  cmake -S "$root/src/com" -B "$out/$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQUORLEX_WINDOWS_ARCH=$arch \
    -DQUORLEX_WINDOWS_TESTS=$tests >/dev/null
  cmake --build "$out/$arch" -j "${JOBS:-2}"
done
