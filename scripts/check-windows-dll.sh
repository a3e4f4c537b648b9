#!/usr/bin/env bash
# Checks what the host needs from both DLLs without running them: the four COM server entry points exported
# under their plain names, and no dependency beyond the system's own libraries.
set -uo pipefail
dir=${1:?usage: check-windows-dll.sh WINDOWS_BUILD_DIR}
bad=0
for arch in x86_64 i686; do
  dll="$dir/$arch/quorlex.dll"
  [ -f "$dll" ] || { echo "missing $dll"; bad=1; continue; }
  dump=$("$arch-w64-mingw32-objdump" -p "$dll")
  for name in DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer; do
    grep -qE "\] $name\$" <<<"$dump" || { echo "$arch: $name is not exported by that name"; bad=1; }
  done
  for lib in $(grep 'DLL Name:' <<<"$dump" | awk '{print toupper($3)}'); do
    case "$lib" in
      ADVAPI32.DLL|GDI32.DLL|IPHLPAPI.DLL|KERNEL32.DLL|MSVCRT.DLL|NETAPI32.DLL|OLE32.DLL|OLEAUT32.DLL|SHELL32.DLL|USER32.DLL|WS2_32.DLL|COMCTL32.DLL|COMDLG32.DLL|SHLWAPI.DLL) ;;
      *) echo "$arch: depends on $lib, which a Windows machine does not have"; bad=1 ;;
    esac
  done
done
[ $bad -eq 0 ] && echo "both DLLs export the COM server entry points and need only system libraries"
exit $bad
