// Finding the shift that realigns a three-row sheet at a key cell.
#include <vector>

#include "addin/compareforms/alignment.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/shell/guard.h"
#include "host/text.h"
#include "host/worksheet.h"

namespace addin {

CellMatch CompareCells(const host::Value& a, const host::Value& b) {
    if (a.IsError() || b.IsError()) return CellMatch::Unreadable;
    const bool a_empty = a.IsEmpty() || (a.IsText() && a.Text().empty());
    const bool b_empty = b.IsEmpty() || (b.IsText() && b.Text().empty());
    if (a_empty || b_empty) return a_empty && b_empty ? CellMatch::Equal : CellMatch::Different;
    bool equal = false;
    if (a.IsNumber() && b.IsNumber())
        equal = a.Number() == b.Number();
    else if (a.IsText() && b.IsText())
        equal = host::text::EqualsIgnoreCase(a.Text(), b.Text());
    else if (a.IsLogical() && b.IsLogical())
        equal = a.Logical() == b.Logical();
    return equal ? CellMatch::Equal : CellMatch::Different;
}

bool IsBlankCell(const host::Value& v) {
    if (v.IsEmpty()) return true;
    if (!v.IsText()) return false;
    // Blanks as the host's Trim removes them, the ideographic blank included.
    std::string_view t = v.Text();
    while (!t.empty()) {
        if (t.front() == ' ')
            t.remove_prefix(1);
        else if (t.substr(0, 3) == "\u3000")
            t.remove_prefix(3);
        else
            return false;
    }
    return true;
}

namespace {

// Values of one line of cells read in a single call; cells outside it read as empty.
class CellLine {
public:
    CellLine(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right)
        : top_(top), left_(left), vertical_(left == right) {
        if (bottom < top || right < left) return;
        Quietly([&] {
            auto block = Block(sheet, top, left, bottom, right)->Values();
            const long count = vertical_ ? block.Rows() : block.Columns();
            for (long i = 1; i <= count; ++i) values_.push_back(vertical_ ? block.At(i, 1) : block.At(1, i));
        });
    }
    // The value at a row (a vertical line) or a column (a horizontal one).
    host::Value At(long position) const {
        const long i = position - (vertical_ ? top_ : left_);
        return i >= 0 && i < static_cast<long>(values_.size()) ? values_[static_cast<size_t>(i)] : host::Value();
    }

private:
    long top_, left_;
    bool vertical_;
    std::vector<host::Value> values_;
};

// The shared rule of modes 21 and 22: no shift when the key pair agrees, or the next pair agrees on something;
// otherwise the key start is looked for among the partner cells, then the key partner among the start cells,
// from the key position on. A cell that cannot be compared ends a search as a match.
template <class StartAt, class PartnerAt>
bool FindShift(long positions, StartAt start_at, PartnerAt partner_at, long& steps, int& side) {
    const host::Value key_start = start_at(0), key_partner = partner_at(0);
    const CellMatch key = CompareCells(key_start, key_partner);
    if (key != CellMatch::Different) return false;
    const host::Value next_start = start_at(1);
    const CellMatch next = CompareCells(next_start, partner_at(1));
    if (next == CellMatch::Unreadable || (next == CellMatch::Equal && !IsBlankCell(next_start))) return false;
    auto search = [&](const host::Value& key_value, auto cell_at, int moving_side) {
        if (IsBlankCell(key_value)) return false;
        for (long i = 0; i < positions; ++i)
            if (CompareCells(key_value, cell_at(i)) != CellMatch::Different) {
                steps = i;
                side = moving_side;
                return true;
            }
        return false;
    };
    return search(key_start, partner_at, 0) || search(key_partner, start_at, 1);
}

}  // namespace

AlignmentShift FindRowShift(const AlignedSheet& s, long key_row, long key_column) {
    AlignmentShift shift;
    shift.key_row = key_row;
    shift.key_column = key_column;
    // The next triple may lie beyond the sheet: read three rows past its end.
    const CellLine line(s.sheet, key_row, key_column, std::max(s.rows, key_row + 4), key_column);
    const long triples = (s.rows - key_row + 1) / 3;
    FindShift(
        triples, [&](long t) { return line.At(key_row + 3 * t); }, [&](long t) { return line.At(key_row + 3 * t + 1); },
        shift.triples, shift.row_side);
    return shift;
}

AlignmentShift FindColumnShift(const AlignedSheet& s, long key_row, long key_column) {
    AlignmentShift shift;
    shift.key_row = key_row;
    shift.key_column = key_column;
    const long last = std::max(s.columns, key_column + 1);
    const CellLine start(s.sheet, key_row, key_column, key_row, last);
    const CellLine partner(s.sheet, key_row + 1, key_column, key_row + 1, last);
    FindShift(
        s.columns - key_column + 1, [&](long m) { return start.At(key_column + m); },
        [&](long m) { return partner.At(key_column + m); }, shift.columns, shift.column_side);
    return shift;
}

std::optional<AlignmentShift> FindTwoCellShift(const host::Ref<host::Range>& selection) {
    struct Cell {
        long row = 0, column = 0;
    };
    std::vector<Cell> cells;
    if (!Quietly([&] {
            for (const auto& area : Obj(selection)->Areas()) cells.push_back({Obj(area)->Row(), area->Column()});
        }) ||
        cells.size() != 2)
        return std::nullopt;
    const Cell& first = cells[0];
    const Cell& second = cells[1];
    AlignmentShift shift;
    // The upper cell's side moves down into the lower cell's triple.
    const Cell& upper = first.row <= second.row ? first : second;
    const Cell& lower = first.row <= second.row ? second : first;
    shift.triples = TripleOf(lower.row) - TripleOf(upper.row);
    shift.key_row = TripleStart(upper.row);
    shift.row_side = IsPartnerRow(upper.row) ? 1 : 0;
    // The left cell's side moves right into the right cell's column.
    const Cell& left = first.column <= second.column ? first : second;
    const Cell& right = first.column <= second.column ? second : first;
    shift.columns = right.column - left.column;
    shift.key_column = left.column;
    shift.column_side = IsPartnerRow(left.row) ? 1 : 0;
    return shift;
}

}  // namespace addin
