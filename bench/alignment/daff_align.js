// The table-diff peer: reads two workbooks' first sheets with SheetJS, aligns them with daff, and prints the
// result in the shape of `quorlex diff --json` (rows and columns only one side has, changed cells), then a last
// line {"seconds_read":…,"seconds_align":…}.
const daff = require('daff');
const XLSX = require('xlsx');

function read(path) {
    const book = XLSX.readFile(path);
    const sheet = book.Sheets[book.SheetNames[0]];
    return XLSX.utils.sheet_to_json(sheet, {header: 1, raw: true, defval: null, blankrows: true});
}

function letters(n) {
    let s = '';
    for (; n > 0; n = Math.floor((n - 1) / 26)) s = String.fromCharCode(65 + (n - 1) % 26) + s;
    return s;
}

const t0 = process.hrtime.bigint();
const a = read(process.argv[2]), b = read(process.argv[3]);
const t1 = process.hrtime.bigint();
const width = rows => rows.reduce((w, r) => Math.max(w, r.length), 0);
const pad = (rows, w) => rows.map(r => { const x = r.slice(); while (x.length < w) x.push(null); return x; });
const ta = new daff.TableView(pad(a, width(a))), tb = new daff.TableView(pad(b, width(b)));
const alignment = daff.compareTables(ta, tb).align();
const rows = alignment.toOrder().getList(), columns = alignment.meta.toOrder().getList();
const t2 = process.hrtime.bigint();
const out = [];
const colPairs = [];
for (const u of columns) {
    if (u.l >= 0 && u.r >= 0) colPairs.push([u.l, u.r]);
    else if (u.l >= 0) out.push({kind: 'column', op: 'deleted', column1: letters(u.l + 1)});
    else if (u.r >= 0) out.push({kind: 'column', op: 'inserted', column2: letters(u.r + 1)});
}
for (const u of rows) {
    if (u.l >= 0 && u.r >= 0) {
        for (const [ca, cb] of colPairs) {
            const x = ta.getCell(ca, u.l), y = tb.getCell(cb, u.r);
            if (x !== y && !(x == null && y == null))
                out.push({kind: 'cell', address1: letters(ca + 1) + (u.l + 1), address2: letters(cb + 1) + (u.r + 1)});
        }
    } else if (u.l >= 0) out.push({kind: 'row', op: 'deleted', row1: u.l + 1});
    else if (u.r >= 0) out.push({kind: 'row', op: 'inserted', row2: u.r + 1});
}
for (const line of out) console.log(JSON.stringify(line));
console.log(JSON.stringify({seconds_read: Number(t1 - t0) / 1e9, seconds_align: Number(t2 - t1) / 1e9}));
