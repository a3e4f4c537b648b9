#!/usr/bin/env bash
# Fails when the add-in includes the embedded host or the command line, or the embedded host includes the add-in.
set -u
root=${1:-$(dirname "$0")/..}
bad=0
if grep -rnE '#include +"(sim|cli)/' "$root/src/addin" 2>/dev/null; then echo "add-in must include only host/"; bad=1; fi
if grep -rnE '#include +"(addin|cli)/' "$root/src/sim" "$root/src/host" 2>/dev/null; then echo "host and sim must not include the add-in"; bad=1; fi
if grep -rnE '#include +"sim/' "$root/src/host" 2>/dev/null; then echo "host interface must not include sim"; bad=1; fi
exit $bad
