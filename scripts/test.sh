#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
# The cross-checks against LibreOffice (formula results, files we write) need libreoffice-calc-nogui,
# python3-uno and python3-openpyxl (python3-xlsxwriter writes test fixtures); they are installed here unless
# QUORLEX_NO_LIBREOFFICE=1, and the checks skip with a notice where they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The Windows build and its test under wine: mingw-w64 (both architectures) and 64-bit wine, unless
# QUORLEX_NO_WINDOWS=1.
if [ "${QUORLEX_NO_WINDOWS:-0}" != 1 ]; then
  QUORLEX_EXTRA_PACKAGES="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64" "$root/scripts/install-deps.sh"
fi
if [ "${QUORLEX_NO_LIBREOFFICE:-0}" != 1 ]; then
  QUORLEX_EXTRA_PACKAGES="libreoffice-calc-nogui python3-uno python3-openpyxl python3-xlsxwriter" "$root/scripts/install-deps.sh"
fi
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "${JOBS:-2}"
