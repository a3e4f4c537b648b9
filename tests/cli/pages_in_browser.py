#!/usr/bin/python3
"""The pages of `quorlex diff --html` and `quorlex show --html` in a real browser: they load without a network
and without script errors, and a screenshot shows the marks where the cells are.

Usage: pages_in_browser.py QUORLEX SOURCE_DIR. Exits 77 (skipped) when headless Chromium is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# The page's fixed metrics (src/cli/html_page.h).
HEADER, TABS, PADDING, SUMMARY, CAPTION = 56, 30, 8, 24, 20
CELL_W, CELL_H, LABEL_W, GAP = 97, 21, 45, 16
GREEN, RED, ORANGE = (0x2E, 0x9E, 0x4F), (0xD9, 0x42, 0x3A), (0xFF, 0x8C, 0x00)


def read_png(path):
    """The pixels of an 8-bit, non-interlaced RGB or RGBA PNG, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def has_colour(pixels, x0, y0, x1, y1, colour):
    """Whether some pixel of the box shows the colour."""
    return any(abs(c[0] - colour[0]) <= 3 and abs(c[1] - colour[1]) <= 3 and abs(c[2] - colour[2]) <= 3
               for row in pixels[y0:y1] for c in row[x0:x1])


def chromium(*args):
    return subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                           "--host-resolver-rules=MAP * ~NOTFOUND", *args],
                          capture_output=True, text=True, timeout=120)


def main():
    quorlex, source = sys.argv[1], sys.argv[2]
    if not shutil.which("chromium"):
        print("headless Chromium is missing (Debian chromium): skipped")
        return 77
    books = os.path.join(source, "tests", "fixtures", "diff")
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as scratch:
        diff_page, show_page = os.path.join(scratch, "diff.html"), os.path.join(scratch, "show.html")
        run = subprocess.run([quorlex, "diff", os.path.join(books, "sales_v1.xlsx"),
                              os.path.join(books, "sales_v2.xlsx"), "--html", diff_page], capture_output=True)
        check(run.returncode == 1, "diff exits 1: %r" % run.stderr)
        run = subprocess.run([quorlex, "show", os.path.join(books, "sales_v2.xlsx"), "--sheet", "売上",
                              "--html", show_page], capture_output=True)
        check(run.returncode == 0, "show exits 0: %r" % run.stderr)

        for page in (diff_page, show_page):
            text = open(page, encoding="utf-8").read()
            check("http:" not in text and "https:" not in text and " src=" not in text,
                  page + " refers to nothing outside itself")
            dom = chromium("--dump-dom", "file://" + page).stdout
            check('data-ready="yes"' in dom, page + " ran its script to the end")

        shot = os.path.join(scratch, "diff.png")
        chromium("--window-size=1400,600", "--screenshot=" + shot, "file://" + diff_page)
        pixels = read_png(shot)
        top = HEADER + TABS + PADDING + SUMMARY + CAPTION + CELL_H  # the first sheet row below the letters
        left_pane, right_pane = PADDING, PADDING + LABEL_W + 6 * CELL_W + GAP

        def row_label(pane, row):
            return pane + 2, top + row * CELL_H + 3, pane + LABEL_W - 4, top + (row + 1) * CELL_H - 4

        def cell_frame(pane, row, column):
            x = pane + LABEL_W + column * CELL_W
            return x - 1, top + row * CELL_H + 4, x + 6, top + (row + 1) * CELL_H - 4

        # Aligned rows: the header, 1001, the inserted 1011 (row 3 of book 2), 1002, 1003, the deleted 1004
        # (row 5 of book 1), 1005, 1006 with its changed amount (E7 in book 1, F7 in book 2).
        check(has_colour(pixels, *row_label(right_pane, 2), GREEN), "the inserted row's number is green")
        check(not has_colour(pixels, *row_label(right_pane, 1), GREEN), "an unchanged row's number is not green")
        check(has_colour(pixels, *row_label(left_pane, 5), RED), "the deleted row's number is red")
        check(has_colour(pixels, *cell_frame(left_pane, 7, 5), ORANGE), "E7 of book 1 is framed as changed")
        check(has_colour(pixels, *cell_frame(right_pane, 7, 5), ORANGE), "F7 of book 2 is framed as changed")
        check(not has_colour(pixels, *cell_frame(right_pane, 6, 5), ORANGE), "F6 of book 2 is not framed")
        letters = right_pane + LABEL_W + 4 * CELL_W + 2, top - CELL_H + 3, right_pane + LABEL_W + 5 * CELL_W - 4, top - 3
        check(has_colour(pixels, *letters, GREEN), "the inserted column's letter is green")
        if failures:
            keep = os.path.join(tempfile.gettempdir(), "quorlex-diff-page.png")
            shutil.copy(shot, keep)
            print("screenshot kept: " + keep)

    for f in failures:
        print("FAILED: " + f)
    print("%d passed, %d failed" % (9 + 4 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
