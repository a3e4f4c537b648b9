#!/usr/bin/env bash
# The main job: installs, builds, and runs quorlex on the shipped example workbooks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" quorlex
bin=${BUILD_DIR:-$root/build}/quorlex
"$bin" demo
