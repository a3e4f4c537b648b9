#!/usr/bin/env bash
# The book-report benchmark, end to end from the command line: `quorlex report` on two workbooks of ROWS rows by
# 10 columns (about 1 % of the cells differing), timed in the same run as the baseline that loads both files
# with python3-openpyxl in read-only mode and compares them cell by cell. Prints both wall-clock times, the
# ratio, and quorlex's peak memory. Target: quorlex at most one third of the baseline's time, under 2.5 GB.
#
# Usage: bench/book_report/run.sh [ROWS]   (the quorlex binary from $BUILD_DIR, default ./build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build}
rows=${1:-200000}
work=$(mktemp -d /tmp/quorlex_bench_report.XXXXXX)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_books.py" "$work" "$rows"
ls -l "$work"/*.xlsx

measure() {  # label, command...: prints wall seconds and peak memory (MB) from /usr/bin/time
  local label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time_$label" "$@" >"$work/out_$label" 2>"$work/err_$label" || true
  read -r seconds kilobytes < <(tail -n 1 "$work/time_$label")
  echo "$label: ${seconds} s, peak ${kilobytes} KB" >&2
  echo "$seconds $kilobytes"
}

read -r q_seconds q_kb < <(measure quorlex "$build/quorlex" report "$work/bench_v1.xlsx" "$work/bench_v2.xlsx" \
  -o "$work/report.xlsx" --documents "$work/docs")
tail -n 3 "$work/out_quorlex"
read -r p_seconds p_kb < <(measure openpyxl /usr/bin/python3 "$here/openpyxl_compare.py" "$work/bench_v1.xlsx" \
  "$work/bench_v2.xlsx")
cat "$work/out_openpyxl"

awk -v q="$q_seconds" -v p="$p_seconds" -v kb="$q_kb" 'BEGIN {
  printf "quorlex report: %.1f s, %.0f MB peak; openpyxl read-only baseline: %.1f s; ratio %.2f (target <= 0.33, < 2560 MB)\n",
         q, kb / 1024, p, q / p
}'
