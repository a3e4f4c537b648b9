#!/usr/bin/python3
"""Writes the two workbooks of the book-report benchmark with python3-xlsxwriter (another writer than quorlex).

Each has one sheet of ROWS rows by 10 columns (numbers and texts); the second differs in about one cell in a
hundred (a changed number or text). Usage: make_books.py DIR [ROWS]
"""
import os
import sys

import xlsxwriter

COLUMNS = 10


def value(row, column, changed):
    k = row * 16 + column
    if column % 3 == 0:
        return "item-%d%s" % (row, "x" if changed else "")
    return k + (1 if changed else 0)


def write(path, rows, partner):
    book = xlsxwriter.Workbook(path, {"constant_memory": True})
    sheet = book.add_worksheet("データ")
    for r in range(rows):
        for c in range(COLUMNS):
            # About 1 % of the cells differ: a fixed spread over rows and columns.
            changed = partner and (r * COLUMNS + c) % 97 == 13
            sheet.write(r, c, value(r + 1, c + 1, changed))
    book.close()


def main():
    folder = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "bench_v1.xlsx"), rows, False)
    write(os.path.join(folder, "bench_v2.xlsx"), rows, True)


main()
