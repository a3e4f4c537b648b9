#!/usr/bin/python3
"""The baseline of the book-report benchmark: what a user could write instead. Loads both books with
python3-openpyxl in read-only mode and compares them cell by cell, sheet by sheet in order; prints the count
of differing cells. Usage: openpyxl_compare.py BOOK1 BOOK2
"""
import itertools
import sys

import openpyxl


def main():
    first = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
    second = openpyxl.load_workbook(sys.argv[2], read_only=True, data_only=True)
    differing = 0
    for sheet1, sheet2 in zip(first.worksheets, second.worksheets):
        rows = itertools.zip_longest(sheet1.iter_rows(values_only=True), sheet2.iter_rows(values_only=True), fillvalue=())
        for row1, row2 in rows:
            for a, b in itertools.zip_longest(row1, row2):
                if a != b:
                    differing += 1
    print("differing cells:", differing)


main()
