#!/usr/bin/env bash
# Big-book benchmark of the file layer, the cell store and the formula engine, end to end from the command line.
# Writes two workbooks of ROWS rows by 10 columns with python3-xlsxwriter (another writer than quorlex; about 1 %
# of the cells differ), then times in the same run:
#   baselines  - python3-openpyxl read-only load of both books and a cell-by-cell compare
#              - the floor of this design: unzip every part and scan its XML with the same libraries (xlsx_scan)
#   quorlex    - open one book (`quorlex run` with `open`), open and save it, `sheets --mode two-way` on the
#                pair, and `report` on the pair
# and prints each figure with its ratio to the baselines and its peak memory (/usr/bin/time).
# Not part of ctest: the machine is shared and noisy, so only ratios within one run mean something.
#
# Usage: bench/big_books/run.sh [ROWS]   (default 200000; the binaries come from $BUILD_DIR, default ./build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build}
rows=${1:-200000}
work=$(mktemp -d /tmp/quorlex_big_books.XXXXXX)
trap 'rm -rf "$work"' EXIT
cells=$((rows * 10))

/usr/bin/python3 "$root/bench/book_report/make_books.py" "$work" "$rows"
ls -l "$work"/*.xlsx >&2

measure() {  # label, command...: prints "seconds kilobytes" (wall clock, peak resident memory)
  local label=$1
  shift
  local status=0
  /usr/bin/time -f "%e %M" -o "$work/time_$label" "$@" >"$work/out_$label" 2>"$work/err_$label" || status=$?
  # quorlex exits 1 when the compared books differ, as they do here.
  if [ "$status" -gt 1 ]; then
    echo "$label failed (exit $status):" >&2
    tail -n 5 "$work/err_$label" "$work/out_$label" >&2
  fi
  tail -n 1 "$work/time_$label"
}

cat >"$work/open.qxs" <<SCRIPT
open "$work/bench_v1.xlsx"
SCRIPT
cat >"$work/save.qxs" <<SCRIPT
open "$work/bench_v1.xlsx"
save "bench_v1.xlsx" "$work/saved.xlsx"
SCRIPT

read -r scan_s scan_kb < <(measure scan "$build/bench/xlsx_scan" "$work/bench_v1.xlsx")
# Inside one process: Workbooks.Open and SaveAs with the memory resident after each (bench/book_open_save.cpp).
read -r inside_s inside_kb < <(measure inside "$build/bench/book_open_save" "$work/bench_v1.xlsx" "$work/inside.xlsx")
read -r open_s open_kb < <(measure open "$build/quorlex" run "$work/open.qxs" --documents "$work/docs")
read -r save_s save_kb < <(measure save "$build/quorlex" run "$work/save.qxs" --documents "$work/docs")
read -r sheets_s sheets_kb < <(measure sheets "$build/quorlex" sheets "$work/bench_v1.xlsx" "$work/bench_v2.xlsx" \
  --mode two-way -o "$work/marked" --documents "$work/docs")
read -r report_s report_kb < <(measure report "$build/quorlex" report "$work/bench_v1.xlsx" "$work/bench_v2.xlsx" \
  -o "$work/report.xlsx" --documents "$work/docs")
read -r py_s py_kb < <(measure openpyxl /usr/bin/python3 "$root/bench/book_report/openpyxl_compare.py" \
  "$work/bench_v1.xlsx" "$work/bench_v2.xlsx")

echo "scan:     $(cat "$work/out_scan")" >&2
echo "inside:   $(cat "$work/out_inside")" >&2
echo "openpyxl: $(cat "$work/out_openpyxl")" >&2
echo "sheets:   $(tail -n 1 "$work/out_sheets")" >&2
echo "report:   $(tail -n 1 "$work/out_report")" >&2

# In-process figures: the scan's seconds, then Workbooks.Open's and SaveAs's seconds and memory.
read -r scan_in < <(sed -n 's/^cells [0-9]*, \([0-9.]*\) s$/\1/p' "$work/out_scan")
read -r open_in open_rss open_trim open_peak < <(sed -n \
  's/^open \([0-9.]*\) s, resident \([0-9]*\) MB (\([0-9]*\) after returning free memory, [0-9]* at start), peak \([0-9]*\) MB.*/\1 \2 \3 \4/p' \
  "$work/out_inside")
read -r save_in save_rss save_peak < <(sed -n 's/^save \([0-9.]*\) s, resident \([0-9]*\) MB, peak \([0-9]*\) MB$/\1 \2 \3/p' \
  "$work/out_inside")
awk -v cells="$cells" -v scan_in="$scan_in" -v open_in="$open_in" -v open_rss="$open_rss" -v open_trim="$open_trim" \
    -v open_peak="$open_peak" -v save_in="$save_in" -v save_peak="$save_peak" 'BEGIN {
  printf "in one process: scan %.2f s; Workbooks.Open %.2f s = %.2f x scan (<= 2), %.0f cells/s (>= 1500000)\n",
         scan_in, open_in, open_in / scan_in, cells / open_in
  printf "  after opening: resident %d MB = %.0f bytes/cell (%.0f with free memory returned; <= 100), peak %d MB\n",
         open_rss, open_rss * 1048576 / cells, open_trim * 1048576 / cells, open_peak
  printf "  SaveAs %.2f s = %.2f x open (<= 1); peak while saving %d MB, %+d MB over the peak of opening\n",
         save_in, save_in / open_in, save_peak, save_peak - open_peak
}'
awk -v cells="$cells" -v scan="$scan_s" -v scan_kb="$scan_kb" -v open="$open_s" -v open_kb="$open_kb" \
    -v save="$save_s" -v save_kb="$save_kb" -v sheets="$sheets_s" -v sheets_kb="$sheets_kb" \
    -v report="$report_s" -v report_kb="$report_kb" -v py="$py_s" 'BEGIN {
  mb = 1024
  printf "cells per book: %d\n", cells
  printf "%-34s %8.2f s %7.0f MB\n", "baseline openpyxl compare", py, 0
  printf "%-34s %8.2f s %7.0f MB\n", "baseline unzip + XML scan", scan, scan_kb / mb
  printf "%-34s %8.2f s %7.0f MB  %.2f x scan (<= 2), %.0f cells/s (>= 1500000), %.0f bytes/cell (<= 100)\n",
         "open", open, open_kb / mb, open / scan, cells / open, open_kb * 1024 / cells
  printf "%-34s %8.2f s %7.0f MB  save alone %.2f s, %.2f x open (<= 1), +%.0f MB over open\n",
         "open + save", save, save_kb / mb, save - open, (save - open) / open, (save_kb - open_kb) / mb
  printf "%-34s %8.2f s %7.0f MB  openpyxl / quorlex %.2f (>= 3), < 2048 MB\n",
         "sheets --mode two-way", sheets, sheets_kb / mb, py / sheets
  printf "%-34s %8.2f s %7.0f MB  openpyxl / quorlex %.2f (>= 5), < 2048 MB\n",
         "report", report, report_kb / mb, py / report
}'
