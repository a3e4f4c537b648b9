#!/usr/bin/python3
"""The planted model: realistic tables (with and without a key column, repeated category values, blanks, Japanese
names, dates, amounts), changed by deleting and inserting rows and columns and editing cells, with the truth kept.

    planted.py OUT_DIR [--big]

Writes OUT_DIR/NAME_1.xlsx, NAME_2.xlsx and NAME.truth.json per case: rows and columns as [row1, row2] pairs
(1-based, null where one side has none) and the edited cells as [row1, column1].
"""
import datetime
import json
import os
import random
import sys

import xlsxwriter

FAMILY = ["佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤", "吉田", "山田", "O'Brien"]
GIVEN = ["花子", "一郎", "優", "翔", "愛", "健", "陽", "彩", "大輔", "美咲", "蓮", "結衣"]
CATEGORIES = ["食品", "雑貨", "衣料", "家電", "書籍"]
REGIONS = ["東京", "大阪", "名古屋", "福岡"]
STATUS = ["済", "未", "保留"]


def make_row(rng, keyed, serial):
    day = datetime.date(2024, 1, 1) + datetime.timedelta(days=rng.randrange(365))
    row = [
        rng.choice(FAMILY) + " " + rng.choice(GIVEN),
        rng.choice(CATEGORIES),
        rng.choice(REGIONS),
        day.isoformat(),
        rng.randrange(1, 500) * 10,
        rng.randrange(1, 20),
        rng.choice(STATUS) if rng.random() < 0.8 else None,  # blanks
        round(rng.uniform(0, 1), 3) if rng.random() < 0.9 else None,
    ]
    return ([serial] if keyed else []) + row


def header(keyed):
    return (["伝票番号"] if keyed else []) + ["氏名", "区分", "地域", "日付", "金額", "数量", "状態", "率"]


def plant(rng, rows, keyed, deletes, inserts, column_deletes, column_inserts, edits, edit_rows=None, top=False):
    """A table and its changed copy with the truth. edit_rows: edit this share of rows once each (dense)."""
    table = [header(keyed)] + [make_row(rng, keyed, 100000 + i) for i in range(rows)]
    width = len(table[0])
    # Rows: delete, then insert new records between the survivors; the header stays.
    survivors = list(range(1, len(table)))
    for r in rng.sample(survivors, deletes):
        survivors.remove(r)
    order = [0] + survivors
    for k in range(inserts):
        order.insert(2 if top else rng.randrange(1, len(order) + 1), ("new", k))
    # Columns: delete some (never the key), insert new ones.
    columns = list(range(width))
    for c in rng.sample(range(1 if keyed else 0, width), column_deletes):
        columns.remove(c)
    for k in range(column_inserts):
        columns.insert(rng.randrange(0, len(columns) + 1), ("new", k))
    new_rows = {}
    serial = 900000
    out, row_pairs = [], []
    for item in order:
        if isinstance(item, tuple):
            serial += 1
            new_rows[item] = make_row(rng, keyed, serial)
    for i, item in enumerate(order):
        source = new_rows[item] if isinstance(item, tuple) else table[item]
        line = []
        for c in columns:
            if isinstance(c, tuple):
                line.append("追加列%d" % c[1] if item == 0 else (rng.randrange(1, 10**6) if rng.random() < 0.9 else None))
            else:
                line.append(source[c])
        out.append(line)
        row_pairs.append([None if isinstance(item, tuple) else item + 1, i + 1])
    kept_rows = {a for a, _ in row_pairs if a is not None}
    row_pairs += [[r + 1, None] for r in range(len(table)) if r + 1 not in kept_rows]
    column_pairs = [[None if isinstance(c, tuple) else c + 1, j + 1] for j, c in enumerate(columns)]
    kept_columns = {a for a, _ in column_pairs if a is not None}
    column_pairs += [[c + 1, None] for c in range(width) if c + 1 not in kept_columns]
    # Edits: cells of kept rows and kept columns (not the key, not the header), at most a third of a row.
    candidates = [(i, j) for i, item in enumerate(order) if not isinstance(item, tuple) and item != 0
                  for j, c in enumerate(columns) if not isinstance(c, tuple) and not (keyed and c == 0)]
    edited = set()
    if edit_rows is not None:
        rows_to_edit = [i for i, item in enumerate(order) if not isinstance(item, tuple) and item != 0]
        picks = []
        for i in rng.sample(rows_to_edit, int(len(rows_to_edit) * edit_rows)):
            js = [j for j, c in enumerate(columns) if not isinstance(c, tuple) and not (keyed and c == 0)]
            picks += [(i, j) for j in rng.sample(js, 2)]
    else:
        picks = rng.sample(candidates, edits)
    for i, j in picks:
        value = out[i][j]
        if isinstance(value, (int, float)):
            out[i][j] = value + rng.randrange(1, 50)
        elif value is None:
            out[i][j] = "記入"
        else:
            out[i][j] = value + "*"
        edited.add((order[i] + 1, columns[j] + 1))
    truth = {"rows": row_pairs, "columns": column_pairs, "edited": sorted(edited)}
    return table, out, truth


def write(path, table, constant_memory=False):
    book = xlsxwriter.Workbook(path, {"constant_memory": constant_memory})
    sheet = book.add_worksheet("データ")
    for r, row in enumerate(table):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, value)
    book.close()


CASES = [
    # name, rows, keyed, row deletes, row inserts, column deletes, column inserts, edits, dense share
    ("keyed", 300, True, 4, 4, 1, 1, 10, None),
    ("unkeyed", 300, False, 4, 4, 1, 1, 10, None),
    ("unkeyed_rows_only", 300, False, 8, 8, 0, 0, 30, None),
    ("one_row_top", 300, False, 0, 1, 0, 0, 10, None),
    ("dense", 300, False, 5, 5, 1, 1, 0, 0.6),
    ("dense_all_rows", 200, False, 3, 3, 0, 1, 0, 1.0),
    ("keyed_dense", 300, True, 5, 5, 1, 1, 0, 0.6),
    ("wide_changes", 1000, False, 20, 20, 2, 2, 100, None),
]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    names = []
    if "--big" in sys.argv:
        rng = random.Random(200000)
        t1, t2, truth = plant(rng, 200000, False, 200, 200, 0, 0, 2000)
        write(os.path.join(out_dir, "big_1.xlsx"), t1, True)
        write(os.path.join(out_dir, "big_2.xlsx"), t2, True)
        json.dump(truth, open(os.path.join(out_dir, "big.truth.json"), "w"))
        names.append("big")
    else:
        for name, rows, keyed, d, i, cd, ci, e, dense in CASES:
            for seed in range(3):
                rng = random.Random("%s/%d" % (name, seed))
                t1, t2, truth = plant(rng, rows, keyed, d, i, cd, ci, e, dense, top=name == "one_row_top")
                case = "%s_%d" % (name, seed)
                write(os.path.join(out_dir, case + "_1.xlsx"), t1)
                write(os.path.join(out_dir, case + "_2.xlsx"), t2)
                truth["keyed"] = keyed
                json.dump(truth, open(os.path.join(out_dir, case + ".truth.json"), "w"), ensure_ascii=False)
                names.append(case)
    print("\n".join(names))


if __name__ == "__main__":
    main()
