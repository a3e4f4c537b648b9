#!/usr/bin/env bash
# The main job: installs, builds, and runs quorlex on the shipped example workbooks. Results go to ./out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" quorlex
bin=${BUILD_DIR:-$root/build}/quorlex
cd "$root"
mkdir -p out/examples out/documents

# Exit status 1 means "the compared things differ", which is the expected outcome here.
differ() { "$@" || [ $? -eq 1 ]; }

echo "== The difference report of two books: every differing cell of every sheet pair, saved as a workbook"
differ "$bin" report examples/sales_v1.xlsx examples/sales_v2.xlsx -o out/examples/report.xlsx \
    --documents out/documents
"$bin" show out/examples/report.xlsx --range A1:E16

echo "== A session script: live two-way marking of two sheets in two books"
"$bin" run examples/two_way.qxs --documents out/documents

echo "== The same pair marked against an inserted copy of the partner's values"
differ "$bin" sheets examples/sales_v1.xlsx:売上 examples/sales_v2.xlsx:売上 --mode copy-sheet \
    -o out/examples/copy_sheet --documents out/documents

echo "== What the start sheet shows now (conditional fills included)"
"$bin" show out/examples/copy_sheet/sales_v1.xlsx --sheet 売上 --html out/examples/copy_sheet.html
"$bin" show out/examples/copy_sheet/sales_v1.xlsx --sheet 売上

echo "== Fixed marking between two ranges"
differ "$bin" ranges "examples/sales_v1.xlsx:売上!A1:E8" "examples/sales_v2.xlsx:売上!A1:E8" --mode fixed-two-way \
    -o out/examples/ranges --documents out/documents
echo "== A three-row sheet of two versions of a staff list, realigned where the second has a row inserted"
"$bin" run examples/three_row.qxs --documents out/documents
"$bin" show out/examples/three_row.xlsx
differ "$bin" sheets examples/staff_v1.xlsx:名簿 examples/staff_v2.xlsx:名簿 --mode three-row \
    -o out/examples/three_row_sheets --documents out/documents
echo "== The staff lists compared with their rows aligned: the inserted row is found, and a page shows both sheets"
differ "$bin" diff examples/staff_v1.xlsx examples/staff_v2.xlsx --html out/examples/staff_diff.html
echo "== The three-row form built on the aligned rows"
differ "$bin" sheets examples/staff_v1.xlsx:名簿 examples/staff_v2.xlsx:名簿 --mode three-row --align \
    -o out/examples/three_row_aligned --documents out/documents
echo "== The three-table form: both sheets and their differences stacked in one sheet"
differ "$bin" sheets examples/sales_v1.xlsx:売上 examples/sales_v2.xlsx:売上 --mode three-table \
    -o out/examples/three_table --documents out/documents
echo "== A session script: \"JP \" on a report line, and where the windows and their jump marks stand"
"$bin" run examples/jump.qxs --documents out/documents
echo "Results are in out/examples."
