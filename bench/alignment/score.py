#!/usr/bin/python3
"""Scores aligners on the planted cases: cell-correspondence accuracy (the share of the cells of both sheets whose
counterpart, or absence of one, is the true one), and precision and recall of the edited cells and of the row and
column operations.

    score.py CASE_DIR QUORLEX [--big]
"""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def column_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n


def split(address):
    i = next(k for k, ch in enumerate(address) if ch.isdigit())
    return int(address[i:]), column_number(address[:i])


def mapping(size_a, size_b, deleted, inserted):
    """The order-preserving map a -> b left by the deleted and inserted lines (1-based; None: no counterpart)."""
    kept_a = [a for a in range(1, size_a + 1) if a not in deleted]
    kept_b = [b for b in range(1, size_b + 1) if b not in inserted]
    forward = {a: None for a in range(1, size_a + 1)}
    backward = {b: None for b in range(1, size_b + 1)}
    for a, b in zip(kept_a, kept_b):
        forward[a], backward[b] = b, a
    return forward, backward


def predicted(lines, truth):
    rows_a = sum(1 for a, _ in truth["rows"] if a is not None)
    rows_b = sum(1 for _, b in truth["rows"] if b is not None)
    cols_a = sum(1 for a, _ in truth["columns"] if a is not None)
    cols_b = sum(1 for _, b in truth["columns"] if b is not None)
    deleted_rows = {l["row1"] for l in lines if l.get("kind") == "row" and l["op"] == "deleted"}
    inserted_rows = {l["row2"] for l in lines if l.get("kind") == "row" and l["op"] == "inserted"}
    deleted_cols = {column_number(l["column1"]) for l in lines if l.get("kind") == "column" and l["op"] == "deleted"}
    inserted_cols = {column_number(l["column2"]) for l in lines if l.get("kind") == "column" and l["op"] == "inserted"}
    rows = mapping(rows_a, rows_b, deleted_rows, inserted_rows)
    cols = mapping(cols_a, cols_b, deleted_cols, inserted_cols)
    cells = {split(l["address1"]) for l in lines if l.get("kind") == "cell"}
    ops = {("dr", r) for r in deleted_rows} | {("ir", r) for r in inserted_rows} | \
          {("dc", c) for c in deleted_cols} | {("ic", c) for c in inserted_cols}
    return rows, cols, cells, ops


def true_maps(truth):
    rf = {a: b for a, b in truth["rows"] if a is not None}
    rb = {b: a for a, b in truth["rows"] if b is not None}
    cf = {a: b for a, b in truth["columns"] if a is not None}
    cb = {b: a for a, b in truth["columns"] if b is not None}
    ops = {("dr", a) for a, b in truth["rows"] if b is None} | {("ir", b) for a, b in truth["rows"] if a is None} | \
          {("dc", a) for a, b in truth["columns"] if b is None} | {("ic", b) for a, b in truth["columns"] if a is None}
    return (rf, rb), (cf, cb), {tuple(e) for e in truth["edited"]}, ops


def accuracy(pred_rows, pred_cols, true_rows, true_cols):
    good = total = 0
    for side in (0, 1):
        pr, pc, tr, tc = pred_rows[side], pred_cols[side], true_rows[side], true_cols[side]
        # Per cell: its counterpart is (row's, column's), or none when either has none.
        row_ok = {r: pr.get(r) == tr.get(r) for r in tr}
        col_ok = {c: pc.get(c) == tc.get(c) for c in tc}
        row_none = {r: tr.get(r) is None for r in tr}
        col_none = {c: tc.get(c) is None for c in tc}
        prow_none = {r: pr.get(r) is None for r in tr}
        pcol_none = {c: pc.get(c) is None for c in tc}
        for r in tr:
            for c in tc:
                truth_none = row_none[r] or col_none[c]
                pred_none = prow_none[r] or pcol_none[c]
                ok = truth_none == pred_none and (truth_none or (row_ok[r] and col_ok[c]))
                good += ok
                total += 1
    return good / total if total else 1.0


def pr(found, truth):
    hit = len(found & truth)
    return (hit / len(found) if found else 1.0), (hit / len(truth) if truth else 1.0)


def score(lines, truth):
    rows, cols, cells, ops = predicted(lines, truth)
    t_rows, t_cols, t_cells, t_ops = true_maps(truth)
    acc = accuracy(rows, cols, t_rows, t_cols)
    return acc, pr(cells, t_cells), pr(ops, t_ops)


def run_quorlex(quorlex, one, two):
    start = time.monotonic()
    out = subprocess.run([quorlex, "diff", one, two, "--json"], capture_output=True, text=True)
    seconds = time.monotonic() - start
    if out.returncode not in (0, 1):
        raise RuntimeError(out.stderr)
    return [json.loads(l) for l in out.stdout.splitlines()], seconds


def run_daff(one, two):
    start = time.monotonic()
    out = subprocess.run(["node", os.path.join(HERE, "daff_align.js"), one, two], capture_output=True, text=True)
    seconds = time.monotonic() - start
    lines = [json.loads(l) for l in out.stdout.splitlines()]
    return lines[:-1], seconds, lines[-1] if lines else {}


def main():
    case_dir, quorlex = sys.argv[1], sys.argv[2]
    cases = sorted(f[:-len(".truth.json")] for f in os.listdir(case_dir) if f.endswith(".truth.json"))
    print("%-22s %-7s %9s %9s %9s %9s %9s %8s" % ("case", "tool", "accuracy", "cell P", "cell R", "op P", "op R",
                                                 "seconds"))
    totals = {}
    for case in cases:
        truth = json.load(open(os.path.join(case_dir, case + ".truth.json")))
        one, two = os.path.join(case_dir, case + "_1.xlsx"), os.path.join(case_dir, case + "_2.xlsx")
        results = [("quorlex",) + run_quorlex(quorlex, one, two)]
        lines, seconds, times = run_daff(one, two)
        results.append(("daff", lines, seconds))
        for tool, lines, seconds in results:
            acc, (cp, cr), (op, orr) = score(lines, truth)
            print("%-22s %-7s %9.4f %9.4f %9.4f %9.4f %9.4f %8.2f" % (case, tool, acc, cp, cr, op, orr, seconds))
            t = totals.setdefault(tool, [0, 0, 0])
            t[0] += acc
            t[1] += 1
            t[2] += acc == 1.0 and cp == cr == op == orr == 1.0
        if case == "big":
            print("daff: %.1f s reading, %.1f s aligning" % (times.get("seconds_read", 0), times.get("seconds_align", 0)))
    for tool, (acc, n, exact) in totals.items():
        print("%s: mean accuracy %.4f over %d cases, %d exact" % (tool, acc / n, n, exact))


if __name__ == "__main__":
    main()
