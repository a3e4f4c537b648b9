#!/usr/bin/env bash
# The alignment benchmark. The planted cases (planted.py) are compared by `quorlex diff` and by daff (npm, reading
# the workbooks with SheetJS) in the same run and scored against the truth (score.py). With --big, the pair of
# 200,000-row books (400 row operations, 2,000 edits) is scored too and timed end to end, with peak memory, for
# `quorlex diff`, daff and `quorlex report` on the same pair.
#
#     bench/alignment/run.sh [--big]        (QUORLEX=path/to/quorlex, WORK=folder for the cases)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
quorlex=${QUORLEX:-$root/build/quorlex}
work=${WORK:-$(mktemp -d)}
(cd "$here" && npm install --no-audit --no-fund --silent)
if [ "${1:-}" != --big ]; then
  /usr/bin/python3 "$here/planted.py" "$work/cases" > /dev/null
  /usr/bin/python3 "$here/score.py" "$work/cases" "$quorlex"
  exit 0
fi
[ -f "$work/big/big_2.xlsx" ] || /usr/bin/python3 "$here/planted.py" "$work/big" --big > /dev/null
/usr/bin/python3 "$here/score.py" "$work/big" "$quorlex"
one=$work/big/big_1.xlsx two=$work/big/big_2.xlsx
measure() {
  local name=$1; shift
  /usr/bin/time -f "$name: %e s elapsed, %U s user, %M KB peak" "$@" > /dev/null 2> "$work/time.txt" || true
  tail -1 "$work/time.txt"
}
measure "quorlex diff" "$quorlex" diff "$one" "$two" --json
measure "daff (SheetJS + daff)" node "$here/daff_align.js" "$one" "$two"
rm -f "$work/report.xlsx"
measure "quorlex report" "$quorlex" report "$one" "$two" -o "$work/report.xlsx" --documents "$work/docs"
