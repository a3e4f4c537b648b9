#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
# The cross-checks against LibreOffice (formula results, files we write) need libreoffice-calc-nogui,
# python3-uno and python3-openpyxl (python3-xlsxwriter writes test fixtures); they are installed here unless
# QUORLEX_NO_LIBREOFFICE=1, and the checks skip with a notice where they are missing. The fuzzing run needs clang
# (installed unless QUORLEX_NO_FUZZ=1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The Windows build and its test under wine: mingw-w64 (both architectures) and 64-bit wine, unless
# QUORLEX_NO_WINDOWS=1.
windows=OFF
if [ "${QUORLEX_NO_WINDOWS:-0}" != 1 ]; then
  windows=ON
  QUORLEX_EXTRA_PACKAGES="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64" "$root/scripts/install-deps.sh"
fi
if [ "${QUORLEX_NO_LIBREOFFICE:-0}" != 1 ]; then
  QUORLEX_EXTRA_PACKAGES="libreoffice-calc-nogui python3-uno python3-openpyxl python3-xlsxwriter" "$root/scripts/install-deps.sh"
fi
# The pages of diff and show are checked in headless Chromium, with a Japanese font for the screenshot, unless
# QUORLEX_NO_BROWSER=1 (the check skips without Chromium).
if [ "${QUORLEX_NO_BROWSER:-0}" != 1 ]; then
  QUORLEX_EXTRA_PACKAGES="chromium fonts-noto-cjk" "$root/scripts/install-deps.sh"
fi
# The fuzzing harnesses need clang and its sanitizer runtimes, unless QUORLEX_NO_FUZZ=1.
if [ "${QUORLEX_NO_FUZZ:-0}" != 1 ]; then
  QUORLEX_EXTRA_PACKAGES="clang libclang-rt-dev" "$root/scripts/install-deps.sh"
fi
# Where clang is present the whole suite runs sanitized (AddressSanitizer, UndefinedBehaviorSanitizer, any finding
# fatal): one clang build that also holds the fuzzing harnesses, in ./build-fuzz (or $FUZZ_BUILD_DIR). Without clang
# (or with QUORLEX_NO_FUZZ=1) it runs in the ordinary build, ./build (or $BUILD_DIR).
if [ "${QUORLEX_NO_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEX_FUZZ=ON \
    -DQUORLEX_WINDOWS=$windows >/dev/null
  cmake --build "$build" -j "${JOBS:-2}"
else
  build=${BUILD_DIR:-$root/build}
  QUORLEX_CMAKE_ARGS="-DQUORLEX_WINDOWS=$windows" "$root/scripts/build.sh"
fi
( cd "$build" && ctest --output-on-failure -j "${JOBS:-2}" )
# A short fuzzing run of every harness (the regression corpus replayed first) where clang is present, in the same
# build; QUORLEX_FUZZ_SECONDS sets the time per harness.
# A build or replay failure fails the tests; a new finding of the short random run is printed and kept but fails them
# only with QUORLEX_FUZZ_STRICT=1, so that the verdict on a change does not hang on a minute of random inputs.
if [ "${QUORLEX_NO_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  fuzz_status=0
  "$root/scripts/fuzz.sh" "${QUORLEX_FUZZ_SECONDS:-60}" || fuzz_status=$?
  if [ $fuzz_status = 1 ] && [ "${QUORLEX_FUZZ_STRICT:-0}" != 1 ]; then
    echo "NEW FUZZING FINDING (above; inputs in build-fuzz/findings/): mend it and add it to fuzz/regressions/" >&2
  elif [ $fuzz_status != 0 ]; then
    exit $fuzz_status
  fi
fi
