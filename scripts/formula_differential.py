#!/usr/bin/python3
"""Differential check of the formula engine against LibreOffice.

Generates a workbook of formulas by family (operators and coercion, aggregates, logic, lookups, text, number
formats, dates and conversions, arrays, array formulas, rounding, criteria, references), computes it with quorlex
(`quorlex show --json`) and with LibreOffice (headless, recalculating on load), and compares every result.
Where the two differ and the difference is a known one (scripts/formula_differential_known.tsv: the formula, what
the host gives and why LibreOffice differs), quorlex must give the host's value. Any other difference is reported.

    scripts/formula_differential.py [--quorlex build/quorlex] [--keep DIR] [--check]

Prints the counts (formulas, agreeing, known differences, unexplained) and each unexplained difference. With
--check the exit status is 1 when a difference is unexplained or a known difference no longer shows, and 77 when
LibreOffice or python3-openpyxl is missing (the test skips).
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

try:
    import openpyxl
except ImportError:
    openpyxl = None

HERE = os.path.dirname(os.path.abspath(__file__))
KNOWN = os.path.join(HERE, "formula_differential_known.tsv")

PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Syntax"><prop oor:name="StringRefAddressSyntax" oor:op="fuse"><value>1</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Syntax"><prop oor:name="EmptyStringAsZero" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
"""

ROWS = 200  # `quorlex show` shows at most 200 rows and 40 columns

# ---------------------------------------------------------------------------------------------------------------
# The input sheet "Data". Each entry: cell, value (a formula when it starts with "=").
DATA = [
    ("A1", 1), ("A2", -2.5), ("A3", 0), ("A4", "3"), ("A5", "abc"), ("A6", '=""'), ("A7", True), ("A8", False),
    # A9 stays empty
    ("A10", "=NA()"), ("A11", "1,234"), ("A12", "ABC"), ("A13", 1e15), ("A14", 0.1), ("A15", "日本語"),
    ("A16", "  two  words "), ("A17", 45356), ("A18", "2024/3/5"), ("A19", "=1/0"), ("A20", 123456.789),
    ("A21", "１２３"), ("A22", "(5)"), ("A23", " 3 "), ("A24", "50%"), ("A25", "TRUE"),
]
for i, (fruit, price) in enumerate([("apple", 10), ("banana", 20), ("cherry", 30), ("date", 40), ("elder", 50),
                                     ("fig", 60), ("grape", 70), ("kiwi", 80), ("lemon", 90), ("mango", 100)]):
    DATA.append((f"C{i + 1}", fruit))
    DATA.append((f"D{i + 1}", price))
    DATA.append((f"E{i + 1}", i + 1))
# A small table with gaps, texts and logicals for the aggregates.
DATA += [("F1", 5), ("F2", "x"), ("F3", True), ("F4", 2.5), ("F6", -1), ("F7", '=""'), ("F8", "7")]
# Sheets for 3-D references.
MONTHS = {"Jan": [1, 2, 3], "Feb": [10, 20, "x"], "Mar": [100, 200, 300]}

# Operands of the operator matrix: cells of every kind, and literals.
OPERANDS = ["Data!$A$1", "Data!$A$2", "Data!$A$3", "Data!$A$4", "Data!$A$5", "Data!$A$6", "Data!$A$7",
            "Data!$A$9", "Data!$A$10", "Data!$A$11", '"2"', "TRUE"]
OPERATORS = ["+", "-", "*", "/", "^", "&", "=", "<>", "<", ">="]


def families():
    """Yields (family, formula)."""
    for a in OPERANDS:
        for b in OPERANDS:
            for op in OPERATORS:
                if op in ("-", "/", "<>", ">=") and (a, b) not in [("Data!$A$1", "Data!$A$2"), ("Data!$A$4", "Data!$A$1"),
                                                                     ("Data!$A$9", "Data!$A$1"), ("Data!$A$1", "Data!$A$9"),
                                                                     ("Data!$A$5", "Data!$A$12"), ("Data!$A$7", "Data!$A$1"),
                                                                     ("Data!$A$3", "Data!$A$3"), ('"2"', "Data!$A$4")]:
                    continue
                yield "operators", f"={a}{op}{b}"
    for a in OPERANDS + ["Data!$A$22", "Data!$A$23", "Data!$A$24", "Data!$A$21"]:
        yield "operators", f"=-{a}"
        yield "operators", f"={a}%"
        yield "operators", f"=+{a}"
    for f in ["=2+3*4^2", "=-2^2", "=2^3^2", "=(1+2)*3", "=1/3*3", "=0.1+0.2=0.3", "=10%*50", "=5%%",
              "=1E+308*10", "=-0", '="a"&1.5&TRUE', '="10"/"4"', "=TRUE+TRUE", '=1&""', "=1=1.0000000000000001",
              "=0.1*3=0.3", '="abc"="ABC"', '="a"<"B"', '="Z"<"a"', "=1<\"1\"", '=FALSE<TRUE', '="zz"<FALSE',
              "=1/0=1/0", "=#N/A", "=#REF!+1", "=(1)", "=1-1-1-1", "=2*-3", "=-(-3)", "=3^-1", "=(-8)^(1/3)",
              "=0^0", "=0^-1", "=10^400"]:
        yield "operators", f

    # Aggregates over ranges with mixed cells and over values given directly.
    for fn in ["SUM", "AVERAGE", "COUNT", "COUNTA", "MIN", "MAX"]:
        for args in ["Data!$F$1:$F$8", "Data!$A$1:$A$9", "Data!$D$1:$D$10", "Data!$F$1:$F$8,10",
                     '"3",TRUE', "1,2,3", "Data!$A$9", "Data!$A$1:$A$20", '"x"', "Data!$A$6", "Data!$F$2:$F$3",
                     "Data!$E$1:$E$10,Data!$D$1:$D$2", "(Data!$D$1:$D$3,Data!$E$1)", "-1,-2"]:
            yield "aggregates", f"={fn}({args})"

    # Logic and information.
    for v in ["Data!$A$1", "Data!$A$3", "Data!$A$4", "Data!$A$5", "Data!$A$6", "Data!$A$7", "Data!$A$9",
              "Data!$A$10", "Data!$A$19", '"TRUE"', '"false"', "0.5"]:
        yield "logic", f'=IF({v},"yes","no")'
        yield "logic", f"=NOT({v})"
        yield "logic", f"=AND({v},TRUE)"
        yield "logic", f"=OR({v},FALSE)"
        for isf in ["ISBLANK", "ISERROR", "ISERR", "ISNA", "ISNUMBER", "ISTEXT", "ISLOGICAL"]:
            yield "logic", f"={isf}({v})"
        yield "logic", f'=IFERROR({v},"err")'
    for f in ["=IF(1,,2)", "=IF(0,1)", "=IF(TRUE,1,1/0)", "=AND(Data!$F$1:$F$8)", "=OR(Data!$C$1:$C$3)",
              "=AND(1,0)", "=OR(0,0)", "=NA()", "=ISERR(NA())", "=IFERROR(NA(),1)",
              "=TRUE()", "=FALSE()"]:
        yield "logic", f

    # Lookups and references.
    for f in ['=VLOOKUP("banana",Data!$C$1:$D$10,2,FALSE)', '=VLOOKUP("BANANA",Data!$C$1:$D$10,2,FALSE)',
              '=VLOOKUP("b*",Data!$C$1:$D$10,2,FALSE)', '=VLOOKUP("zzz",Data!$C$1:$D$10,2,FALSE)',
              '=VLOOKUP("c",Data!$C$1:$D$10,2)', '=VLOOKUP("apple",Data!$C$1:$D$10,3,FALSE)',
              '=VLOOKUP(5,Data!$E$1:$E$10,1)', "=VLOOKUP(5.5,Data!$E$1:$E$10,1,TRUE)",
              "=VLOOKUP(0,Data!$E$1:$E$10,1)", '=HLOOKUP("b",{"a","b";1,2},2,FALSE)',
              "=MATCH(30,Data!$D$1:$D$10,0)", "=MATCH(35,Data!$D$1:$D$10)", "=MATCH(5,Data!$D$1:$D$10)",
              '=MATCH("c*",Data!$C$1:$C$10,0)', "=MATCH(25,{40,30,20,10},-1)", "=MATCH(1,Data!$D$1:$E$2,0)",
              "=INDEX(Data!$C$1:$D$10,3,2)", "=INDEX(Data!$C$1:$D$10,11,1)", "=INDEX(Data!$D$1:$D$10,4)",
              "=INDEX({1,2;3,4},2,2)", "=INDEX({1,2,3},2)", "=SUM(INDEX(Data!$D$1:$E$10,0,2))",
              "=SUM(INDEX(Data!$D$1:$E$10,2,0))", "=INDEX(Data!$D$1:$D$10,0)", '=CHOOSE(2,"a","b","c")',
              '=CHOOSE(4,"a","b")', "=CHOOSE(1.9,10,20)", "=ROW(Data!$C$5)", "=COLUMN(Data!$C$5:$E$9)",
              "=ROWS(Data!$C$1:$D$10)", "=COLUMNS({1,2,3})", "=ADDRESS(3,28)", "=ADDRESS(3,2,4)",
              '=ADDRESS(1,1,1,FALSE,"My Sheet")', "=ADDRESS(1,1,2)", "=ADDRESS(1,1,3,FALSE)",
              '=INDIRECT("Data!D2")', '=INDIRECT("Data!R3C4",FALSE)', '=SUM(INDIRECT("Data!D1:D3"))',
              '=INDIRECT("nosuch!A1")', '=CELL("row",Data!$C$7)', '=CELL("address",Data!$C$7)',
              '=CELL("contents",Data!$C$2)', '=CELL("type",Data!$A$9)&CELL("type",Data!$A$5)&CELL("type",Data!$A$1)',
              "=SUM(Data!$D$1:$D$3 Data!$D$2:$E$2)", "=SUM((Data!$D$1,Data!$D$2))", "=ROW()", "=COLUMN()"]:
        yield "lookups", f

    # Text functions, Japanese texts counted in UTF-16 units.
    for f in ['=LEFT("日本語テキスト",3)', '=RIGHT("abc")', '=RIGHT("abc",5)', '=MID("日本語テキスト",4,10)',
              '=MID("abc",0,1)', '=MID("abc",5,1)', '=LEN("𠮷野家")', '=LEN(Data!$A$20)', "=LEN(Data!$A$9)",
              "=TRIM(Data!$A$16)", '=UPPER("abcｘ")', '=LOWER("ÀBC")', '=CONCATENATE("a",1,TRUE,"")',
              '=EXACT("a","A")', '=EXACT("a","a")', '=LEFT(123.45,4)', "=LEFT(Data!$A$7,2)", '=LEFT("abc",-1)',
              '=VALUE("1.5E2")', '=VALUE("x")', "=VALUE(Data!$A$21)", "=VALUE(Data!$A$22)", "=VALUE(Data!$A$11)",
              "=VALUE(Data!$A$24)", "=VALUE(Data!$A$23)", '=VALUE("$1,234.5")', '=VALUE("1 1/2")',
              '=VALUE("12:30")', '=VALUE("1:30 PM")', '=VALUE("2024/3/5 12:00")', '=VALUE("2024-03-05")',
              '=VALUE("2024/3/5")', '=VALUE("90:00")', '=VALUE("")', "=VALUE(TRUE)", '=VALUE("1e400")',
              '=LEN(12345678901234567)', '=1.5&""', '=1/3&""', '=1E+20&""', '=-0.000001&""', '=123456789012345678&""']:
        yield "text", f

    # Number formats through TEXT.
    numbers = [0, 1234.5, -1234.5, 0.256, 7, 1234567, 999999999999999, 0.000123, 45356.75, 2.675, 1.5]
    formats = ["0", "0.00", "#,##0", "#,##0.00", "0%", "0.0%", "000", "#", "0.##", "#.00", "#,##0,",
               "0.0,,", "0.00E+00", "0.0E+0", "##0.0E+0", "# ?/?", "?/?", "# ??/??", "# ?/8",
               "yyyy/mm/dd", "yyyy-m-d h:mm", "h:mm AM/PM", "hh:mm:ss", "[h]:mm", "mmm d, yyyy", "dddd",
               "ddd", "mmmm", "#,##0;[Red]-#,##0", "#,##0;(#,##0)", '0;-0;"zero"', "$#,##0.00",
               "0.00_)", "@", '"Total "0', "[>=1000]#,##0,\"K\";0", "0000-0000", "\\$0", "General", ""]
    for n in numbers:
        for fmt in formats:
            q = fmt.replace('"', '""')
            yield "formats", f'=TEXT({n},"{q}")'
    for f in ['=TEXT("abc","0.0")', '=TEXT("12","0.0")', '=TEXT(TRUE,"0.0")', '=TEXT(-1,"yyyy")',
              '=TEXT(1E+308,"dddd")', '=TEXT(0,"yyyy/m/d")', '=TEXT(60,"yyyy/m/d")', '=TEXT(61,"yyyy/m/d")',
              '=TEXT(0.5+1.5/86400,"h:mm:ss.00")', '=TEXT(1.5,"[mm]:ss")', '=TEXT(0.999999,"h:mm")',
              '=TEXT(Data!$A$9,"0.0")', '=TEXT(3.14159,"0.000")', '=TEXT(-0.4,"0")',
              '=TEXT(45356,"aaa")', '=TEXT(45356,"aaaa")', '=TEXT(45356,"yyyy年m月d日")',
              '=TEXT(45356,"[$-411]ggge""年""m""月""d""日""")', '=TEXT(45356,"ggge")', '=TEXT(45356,"[$-411]ge.m.d")',
              '=TEXT(32516,"[$-411]ggge")', '=TEXT(1234.5,"[$¥-411]#,##0")', '=TEXT(1234,"#,##0円")',
              '=TEXT(-5,"#,##0;[Red]-#,##0")', '=TEXT(1234567,"#,##0,")', '=TEXT(150,"[>=100]""big"";""small""")',
              '=TEXT(5,"[>=100]""big"";""small""")', '=TEXT(-5,"[<0]""neg "";0")', '=TEXT(0.75,"h:mm AM/PM")',
              '=TEXT(0.75,"h:mm A/P")', '=TEXT(0.6,"午前/午後h時mm分")', '=TEXT(2.5,"[h]:mm:ss")', '=TEXT(0.0625,"[mm]:ss")',
              '=TEXT(1.5,"# ?/?")', '=TEXT(0.5,"# ?/?")', '=TEXT(-1.25,"# ?/?")', '=TEXT(2.3333333,"# ??/??")',
              '=TEXT(1.25,"?/?")', '=TEXT(0.37,"# ??/100")', '=TEXT(12345,"##0.0E+0")', '=TEXT(-0.00123,"0.00E+00")',
              '=TEXT(9.96,"0.0E+00")', '=TEXT(1.0/3,"General")', '=TEXT(123456789012,"General")', '=TEXT(5,"")',
              '=TEXT("abc","0.0;-0.0;0;""<""@"">""")', '=TEXT(1234.5,"$#,##0_);($#,##0)")', '=TEXT(-1234.5,"$#,##0_);($#,##0)")',
              '=TEXT(1234567,"000-0000")', '=TEXT(12345678,"0.0,,""M""")']:
        yield "formats", f

    # Dates and the 1900 calendar.
    for f in ["=DATE(2024,3,5)", "=DATE(1900,2,29)", "=DATE(1900,3,1)", "=DATE(1900,1,60)", "=DATE(1900,3,0)",
              "=DATE(2024,13,1)", "=DATE(2024,3,0)", "=DATE(2024,1,-1)", "=DATE(99,1,1)", "=DATE(1899,12,31)",
              "=DATE(10000,1,1)", "=DATE(-1,1,1)", "=DATE(9999,12,31)", "=DATE(9999,12,32)", "=DATE(2024.9,2.9,3.9)",
              "=DATE(2023,2,29)", "=DATE(1900,1,0)", '="2024/3/5"+0', '="2024/3/5"-"2024/3/1"', '="12:00"*24']:
        yield "dates", f

    # Arrays: element-wise work in SUMPRODUCT, on constants, and functions per element.
    for f in ["=SUMPRODUCT((Data!$D$1:$D$10>50)*Data!$D$1:$D$10)", "=SUMPRODUCT(Data!$D$1:$D$10,Data!$E$1:$E$10)",
              "=SUMPRODUCT(--(Data!$C$1:$C$10>\"c\"))", "=SUMPRODUCT(LEN(Data!$C$1:$C$10))",
              "=SUMPRODUCT((Data!$C$1:$C$10=\"fig\")*Data!$D$1:$D$10)", "=SUMPRODUCT(Data!$D$1:$D$3*{1;2;3})",
              "=SUMPRODUCT(Data!$D$1:$D$3*{1,2})", "=SUMPRODUCT({1,2,3}*{1;2})", "=SUMPRODUCT(Data!$D$1:$D$3*{1;2})",
              "=SUMPRODUCT(Data!$D$1:$D$3,Data!$E$1:$E$2)", "=SUMPRODUCT(Data!$F$1:$F$8)",
              "=SUMPRODUCT(ROW(Data!$D$1:$D$3)*Data!$D$1:$D$3)", "=SUMPRODUCT(IFERROR(1/(Data!$E$1:$E$3-1),0))",
              "=SUM({1,2;3,4}*10)", "={1,2;3,4}*10", "=SUM({1,2,3}+{10;20})", "=INDEX({1,2,3}+{1,2},1,3)",
              '=SUM(LEN({"a","bb","ccc"}))', "=SUM(IF({1,0,1},{1,2,3},10))", '=TEXT({1,2},"0.0")',
              "=MAX(-{1,5,3})", "=MATCH(1,INDEX((Data!$D$1:$D$10>30)*(Data!$E$1:$E$10<6),0),0)",
              "=SUMPRODUCT(CHOOSE({1,2},Data!$D$1:$D$3,Data!$E$1:$E$3))", "=SUMPRODUCT((Data!$D:$D>50)*Data!$D:$D)",
              "=SUMPRODUCT(ISNUMBER(Data!$F$1:$F$8)*1)", "=SUMPRODUCT(Data!$D$1:$D$3/0)", "=ROWS({1;2;3}*2)",
              "=SUMPRODUCT({1,2}*{3,4})", "=SUM({1,\"a\",TRUE})", "=COUNT({1,\"a\",TRUE})", "=COUNTA({1,\"a\",TRUE})"]:
        yield "arrays", f

    # Rounding and arithmetic functions.
    for x in [2.675, -2.5, 1234.5678, 0.5, -0.5, 1.005, 123456789.987654321, 1e-10]:
        for d in [0, 1, 2, -1, -2]:
            yield "rounding", f"=ROUND({x},{d})"
        yield "rounding", f"=INT({x})"
        yield "rounding", f"=ABS({x})"
        yield "rounding", f"=MOD({x},3)"
        yield "rounding", f"=MOD({x},-3)"
    for f in ["=MOD(5,0)", '=ROUND("2.5",0)', "=ROUND(Data!$A$5,0)", "=INT(-0.1)"]:
        yield "rounding", f

    # Date parts, times, more arithmetic and text searches.
    for f in ["=YEAR(45356)", "=MONTH(45356)", "=DAY(45356.75)", "=HOUR(0.75)", "=MINUTE(0.7001157407407407)",
              "=SECOND(TIME(16,48,10))", "=WEEKDAY(45356)", "=WEEKDAY(45356,2)", "=WEEKDAY(45356,3)",
              "=WEEKDAY(45356,12)", "=WEEKDAY(45356,4)", "=TIME(12,30,0)", "=TIME(25,0,0)", "=YEAR(-1)",
              "=ROUNDUP(3.2,0)", "=ROUNDUP(-3.14159,1)", "=ROUNDDOWN(-3.14159,1)", "=ROUNDDOWN(31415.92654,-2)",
              "=PRODUCT(Data!$D$1:$D$3)", "=SQRT(16)", "=SQRT(-1)", "=POWER(5,2)", "=SIGN(-3)", '=REPT("ab",3)',
              '=REPT("ab",-1)', '=FIND("M","Miriam McGovern",3)', '=FIND("x","abc")', '=SEARCH("e","Statements",6)',
              '=SEARCH("f*t","Profit")', "=LARGE(Data!$D$1:$D$10,2)", "=SMALL(Data!$D$1:$D$10,2)",
              "=LARGE(Data!$D$1:$D$10,0)", "=COUNTBLANK(Data!$A$1:$A$25)"]:
        yield "functions", f

    # Criteria of COUNTIF and SUMIF.
    for crit in ['">50"', '"<>banana"', '"b*"', '"?????"', '"=banana"', "30", '"30"', '">=c"', '"<>"', '""',
                 '"=*"', '"~*"', "TRUE", '"<0"', "Data!$A$1", '"*a*"']:
        yield "criteria", f"=COUNTIF(Data!$C$1:$D$10,{crit})"
        yield "criteria", f"=SUMIF(Data!$C$1:$C$10,{crit},Data!$D$1:$D$10)"
        yield "criteria", f"=COUNTIF(Data!$F$1:$F$9,{crit})"

    # Array formulas entered in one cell ({=...}): ranges read as arrays by operators and functions alike.
    for f in ["SUM(Data!$D$1:$D$5*Data!$E$1:$E$5)", "SUM(IF(Data!$D$1:$D$10>50,Data!$D$1:$D$10))",
              "MAX(Data!$D$1:$D$10-Data!$E$1:$E$10*12)", "SUM(LEN(Data!$C$1:$C$10))", "Data!$D$1:$D$3*2",
              'AVERAGE(IF(Data!$C$1:$C$10<>"fig",Data!$D$1:$D$10))', "SUM((Data!$D$1:$D$10>30)*(Data!$E$1:$E$10<9))",
              "INDEX(Data!$D$1:$D$10*2,3)", "SUM(ROW(Data!$A$1:$A$10))", "MIN(IF(Data!$D$1:$D$10>35,Data!$D$1:$D$10))",
              "SUM(Data!$D$1:$D$10/Data!$E$1:$E$10)", "{1,2,3}*2", "SUM({1,2,3}*{4,5,6})", "Data!$C$1:$C$3&\"!\"",
              'SUM(IF(ISNUMBER(Data!$A$1:$A$25),Data!$A$1:$A$25))', "SUM(Data!$A$1:$A$3*Data!$D$1:$D$2)",
              'COUNT(IF(LEFT(Data!$C$1:$C$10,1)="b",1))', "SUM(IF(Data!$A$19:$A$20>0,1))",
              "SUM(IFERROR(1/(Data!$E$1:$E$10-3),0))", "MAX(ABS(Data!$A$1:$A$3))"]:
        yield "arrayformulas", "{=" + f + "}"

    # 3-D references.
    for f in ["=SUM(Jan:Mar!A1)", "=SUM(Jan:Mar!A1:A3)", "=SUM(Jan:Feb!A3)", "=COUNT(Jan:Mar!A1:A3)",
              "=COUNTA(Jan:Mar!A3)", "=AVERAGE(Jan:Mar!A2)", "=MAX(Mar:Jan!A1:A3)", "=SUM(Feb:Feb!A1:A2)"]:
        yield "references", f


def build_workbook(path, formulas):
    wb = openpyxl.Workbook()
    calc = wb.active
    calc.title = "Calc"
    data = wb.create_sheet("Data")
    for cell, value in DATA:
        data[cell] = value
    for name, values in MONTHS.items():
        ws = wb.create_sheet(name)
        for i, v in enumerate(values):
            ws.cell(row=i + 1, column=1, value=v)
    for k, (_, f) in enumerate(formulas):
        cell = calc.cell(row=k % ROWS + 1, column=k // ROWS + 1)
        if f.startswith("{="):  # an array formula in its one cell
            cell.value = f[1:-1]
            calc.formula_attributes[cell.coordinate] = {"t": "array", "ref": cell.coordinate}
        else:
            cell.value = f
    wb.save(path)


def place(k):
    return k % ROWS + 1, k // ROWS + 1


def column_letters(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def quorlex_values(quorlex, path, count):
    last = place(count - 1)
    cells = f"A1:{column_letters(max(place(k)[1] for k in range(count)))}{ROWS}"
    out = subprocess.run([quorlex, "show", path, "--sheet", "Calc", "--range", cells, "--json"],
                         capture_output=True, text=True, check=True).stdout
    values = {}
    for line in out.splitlines():
        j = json.loads(line)
        values[j["address"]] = j["value"]
    return values


def sheet_values(path, sheet_name):
    """The cached values of a sheet of an .xlsx file, read from its XML as stored (no date conversion):
    {"A1": value}, numbers as floats, logicals as bools, errors and texts as strings."""
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
          "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
    with zipfile.ZipFile(path) as z:
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        rid = next(s.get(f"{{{ns['r']}}}id") for s in workbook.iter(f"{{{ns['m']}}}sheet") if s.get("name") == sheet_name)
        target = next(r.get("Target") for r in rels if r.get("Id") == rid)
        part = target.lstrip("/") if target.startswith("/") else "xl/" + target
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).iter(f"{{{ns['m']}}}si"):
                strings.append("".join(t.text or "" for t in si.iter(f"{{{ns['m']}}}t")))
        values = {}
        for c in ET.fromstring(z.read(part)).iter(f"{{{ns['m']}}}c"):
            t = c.get("t", "n")
            v = c.find("m:v", ns)
            text = v.text if v is not None and v.text is not None else ""
            if t == "s":
                values[c.get("r")] = strings[int(text)]
            elif t == "b":
                values[c.get("r")] = text == "1"
            elif t == "inlineStr":
                values[c.get("r")] = "".join(x.text or "" for x in c.iter(f"{{{ns['m']}}}t"))
            elif t in ("str", "e"):
                values[c.get("r")] = text
            elif text:
                values[c.get("r")] = float(text)
        return values


def libreoffice_values(path, work):
    profile = os.path.join(work, "profile")
    os.makedirs(os.path.join(profile, "user"), exist_ok=True)
    with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as f:
        f.write(PROFILE)
    outdir = os.path.join(work, "lo")
    os.makedirs(outdir, exist_ok=True)
    subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{profile}", "--convert-to", "xlsx",
                    "--outdir", outdir, path], capture_output=True, check=True, cwd=work)
    return sheet_values(os.path.join(outdir, os.path.basename(path)), "Calc")


def normal(v):
    """A comparable form: numbers as floats, logicals, texts ('' for empty)."""
    if v is None:
        return ""
    if isinstance(v, bool):
        return v
    if isinstance(v, (int, float)):
        return float(v)
    return str(v)


def same(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b or (type(a) is bool and type(b) is bool and a == b)
    if isinstance(a, float) and isinstance(b, float):
        if a == b:
            return True
        return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-300)
    return a == b


def shown(v):
    return json.dumps(v, ensure_ascii=False)


def read_known():
    known = {}
    with open(KNOWN, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            formula, host, reason = line.split("\t")
            known[formula] = (json.loads(host), reason)
    return known


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(HERE)
    parser.add_argument("--quorlex", default=os.path.join(root, "build", "quorlex"))
    parser.add_argument("--keep", help="keep the workbooks in this folder")
    parser.add_argument("--check", action="store_true", help="exit 1 on an unexplained difference")
    args = parser.parse_args()
    if openpyxl is None or shutil.which("soffice") is None:
        print("LibreOffice (soffice) or python3-openpyxl is missing: the differential check did not run")
        return 77
    formulas = list(families())
    work = args.keep or tempfile.mkdtemp(prefix="quorlex_differential_")
    os.makedirs(work, exist_ok=True)
    path = os.path.join(work, "formulas.xlsx")
    build_workbook(path, formulas)
    ours = quorlex_values(args.quorlex, path, len(formulas))
    theirs = libreoffice_values(path, work)
    known = read_known()
    agree, known_seen, unexplained, stale = 0, 0, [], []
    by_family = {}
    for k, (family, f) in enumerate(formulas):
        r, c = place(k)
        address = f"{column_letters(c)}{r}"
        a = normal(ours.get(address))
        b = normal(theirs.get(address))
        stats = by_family.setdefault(family, [0, 0, 0])
        stats[0] += 1
        if same(a, b):
            agree += 1
            stats[1] += 1
            if f in known:
                stale.append(f"{f}: LibreOffice now gives the host's {shown(b)}")
            continue
        if f in known:
            host, reason = known[f]
            if same(a, normal(host)):
                known_seen += 1
                stats[2] += 1
                continue
            unexplained.append(f"{family}: {f}: quorlex {shown(a)}, the host {shown(host)} ({reason})")
            continue
        unexplained.append(f"{family}: {f}: quorlex {shown(a)}, LibreOffice {shown(b)}")
    print(f"{len(formulas)} formulas: {agree} agree with LibreOffice, {known_seen} known differences where quorlex "
          f"gives the host's result, {len(unexplained)} unexplained")
    for family, (n, a, k) in by_family.items():
        print(f"  {family:14} {n:5} formulas, {a:5} agree, {k:4} known differences")
    for line in unexplained:
        print("DIFFERENT " + line)
    for line in stale:
        print("NO LONGER DIFFERENT " + line)
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    if args.check and (unexplained or stale):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
