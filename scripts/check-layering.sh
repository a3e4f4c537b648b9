#!/usr/bin/env bash
# Fails when the add-in includes the embedded host, the alignment library or the command line, the embedded host
# includes the add-in, or the alignment library includes anything of the project but itself.
set -u
root=${1:-$(dirname "$0")/..}
bad=0
if grep -rnE '#include +"(sim|cli|align)/' "$root/src/addin" 2>/dev/null; then echo "add-in must include only host/"; bad=1; fi
if grep -rnE '#include +"(addin|cli)/' "$root/src/sim" "$root/src/host" 2>/dev/null; then echo "host and sim must not include the add-in"; bad=1; fi
if grep -rnE '#include +"sim/' "$root/src/host" 2>/dev/null; then echo "host interface must not include sim"; bad=1; fi
if grep -rnE '#include +"(host|sim|addin|cli|com)/' "$root/src/align" 2>/dev/null; then
  echo "the alignment library works on plain grids: it includes only align/"; bad=1
fi
exit $bad
