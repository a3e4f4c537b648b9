#!/usr/bin/python3
"""Writes the example workbooks: two versions of a small sales book with a few differences, and two versions of a
staff list where the second has a row inserted and one value changed.

Run with Debian's python3 and python3-openpyxl; the results are committed, so this runs only when they change.
"""
import datetime
import openpyxl

def sales_book(path, changes):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "売上"
    rows = [
        ["支店", "4月", "5月", "6月", "合計"],
        ["東京", 1200, 1350, 1410, None],
        ["大阪", 980, 1010, 995, None],
        ["名古屋", 640, 700, 655, None],
        ["福岡", 410, 0, 455, None],
        ["札幌", 300, 320, None, None],
    ]
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row, start=1):
            if v is not None:
                ws.cell(row=r, column=c, value=v)
    for r in range(2, 7):
        ws.cell(row=r, column=5, value=f"=SUM(B{r}:D{r})")
    ws["A8"] = "備考"
    ws["B8"] = "Q1 review"
    for addr, value in changes.get("売上", {}).items():
        ws[addr] = value

    notes = wb.create_sheet("メモ")
    notes["A1"] = "作成日"
    notes["B1"] = datetime.date(2026, 4, 1)
    notes["A2"] = "担当"
    notes["B2"] = "営業企画"
    for addr, value in changes.get("メモ", {}).items():
        notes[addr] = value
    wb.save(path)

sales_book("sales_v1.xlsx", {})
sales_book("sales_v2.xlsx", {
    "売上": {"C3": 1100, "B8": "Q1 REVIEW", "D6": 0, "A7": "仙台"},
    "メモ": {"B2": "経営企画"},
})


def staff_book(path, rows):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "名簿"
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row, start=1):
            ws.cell(row=r, column=c, value=v)
    ws.column_dimensions["B"].width = 14
    wb.save(path)

staff = [
    ["社員番号", "氏名", "部署", "内線"],
    [1001, "青木 花子", "営業", 201],
    [1002, "井上 健", "経理", 305],
    [1003, "上田 翔", "開発", 410],
    [1004, "江藤 玲", "開発", 411],
    [1005, "小野 誠", "総務", 102],
]
staff_book("staff_v1.xlsx", staff)
staff_book("staff_v2.xlsx", staff[:3] + [[1010, "加藤 大地", "営業", 202]] + staff[3:4] +
           [[1004, "江藤 玲", "開発", 415]] + staff[5:])
