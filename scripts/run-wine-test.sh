#!/usr/bin/env bash
# Runs the Windows test program under wine64, headless (wine's null graphics driver), against the 64-bit DLL.
# Usage: run-wine-test.sh WINDOWS_BUILD_DIR/x86_64 [CASE...]
# Exits 77 (skipped) only when wine is not installed; once it is, a wine that fails to start is a failure.
set -uo pipefail
dir=$(cd "${1:?usage: run-wine-test.sh BUILD_DIR [CASE...]}" && pwd)
shift
if ! command -v wine >/dev/null 2>&1; then
  echo "wine is not installed: the DLL is not run (scripts/test.sh installs it)"
  exit 77
fi
export WINEPREFIX="$dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
# No display here: the null graphics driver gives windows that exist and take messages without being drawn. It is
# set before anything else runs in a new prefix (setting it creates the prefix), and the first start is let finish.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || { echo "wine does not start"; exit 1; }
wineserver -w
cd "$dir"
timeout 300 wine quorlex_com_test.exe quorlex.dll "$@"
status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status
