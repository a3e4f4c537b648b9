#include "cli/diff_output.h"

#include <nlohmann/json.hpp>

#include "cli/json_value.h"
#include "host/reference_text.h"

namespace cli {

namespace {

constexpr const char* kRed = "\x1b[31m";
constexpr const char* kGreen = "\x1b[32m";
constexpr const char* kYellow = "\x1b[33m";
constexpr const char* kBold = "\x1b[1m";
constexpr const char* kReset = "\x1b[0m";

// A value as the text output shows it: texts in quotes, so that "12" and 12 read apart.
std::string Shown(const host::Value& v) {
    if (v.IsEmpty()) return "(empty)";
    if (v.IsText()) return "\"" + v.Text() + "\"";
    return v.ToDisplayText();
}

std::string Plural(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

void Line(std::ostream& out, bool colour, const char* code, const std::string& text) {
    out << "  ";
    if (colour) out << code;
    out << text;
    if (colour) out << kReset;
    out << "\n";
}

void Dump(std::ostream& out, const nlohmann::ordered_json& j) {
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

void PrintDiffText(std::ostream& out, const BookDiff& diff, bool colour) {
    using host::reference::ColumnLetters;
    for (const SheetPairDiff& pair : diff.pairs) {
        if (colour) out << kBold;
        out << pair.sheet1 << " <> " << pair.sheet2;
        if (colour) out << kReset;
        if (!pair.Differs()) {
            out << ": no difference\n";
            continue;
        }
        out << "\n";
        for (long r : pair.deleted_rows) Line(out, colour, kRed, "- row " + std::to_string(r) + " deleted");
        for (long r : pair.inserted_rows) Line(out, colour, kGreen, "+ row " + std::to_string(r) + " inserted");
        for (long c : pair.deleted_columns) Line(out, colour, kRed, "- column " + ColumnLetters(c) + " deleted");
        for (long c : pair.inserted_columns) Line(out, colour, kGreen, "+ column " + ColumnLetters(c) + " inserted");
        for (const ChangedCell& cell : pair.cells) {
            const std::string where =
                cell.address1 == cell.address2 ? cell.address1 : cell.address1 + " -> " + cell.address2;
            Line(out, colour, kYellow, "~ " + where + ": " + Shown(cell.value1) + " -> " + Shown(cell.value2));
        }
        out << "  " << Plural(pair.deleted_rows.size(), "row") << " deleted, "
            << Plural(pair.inserted_rows.size(), "row") << " inserted, "
            << Plural(pair.deleted_columns.size(), "column") << " deleted, "
            << Plural(pair.inserted_columns.size(), "column") << " inserted, " << Plural(pair.cells.size(), "cell")
            << " changed\n";
    }
    for (const LoneSheet& sheet : diff.lone) {
        out << sheet.sheet << " (book " << sheet.book << (sheet.visible ? "" : ", hidden") << "): ";
        if (sheet.facing.empty())
            out << "no partner\n";
        else
            out << "not compared (hidden sheets are not compared)\n";
    }
}

void PrintDiffJson(std::ostream& out, const BookDiff& diff) {
    using host::reference::ColumnLetters;
    using J = nlohmann::ordered_json;
    for (const SheetPairDiff& pair : diff.pairs) {
        for (long r : pair.deleted_rows)
            Dump(out, J{{"kind", "row"}, {"op", "deleted"}, {"sheet1", pair.sheet1}, {"row1", r}});
        for (long r : pair.inserted_rows)
            Dump(out, J{{"kind", "row"}, {"op", "inserted"}, {"sheet2", pair.sheet2}, {"row2", r}});
        for (long c : pair.deleted_columns)
            Dump(out, J{{"kind", "column"}, {"op", "deleted"}, {"sheet1", pair.sheet1}, {"column1", ColumnLetters(c)}});
        for (long c : pair.inserted_columns)
            Dump(out,
                 J{{"kind", "column"}, {"op", "inserted"}, {"sheet2", pair.sheet2}, {"column2", ColumnLetters(c)}});
        for (const ChangedCell& cell : pair.cells)
            Dump(out, J{{"kind", "cell"},
                        {"sheet1", pair.sheet1},
                        {"sheet2", pair.sheet2},
                        {"address1", cell.address1},
                        {"address2", cell.address2},
                        {"value1", JsonValue(cell.value1)},
                        {"value2", JsonValue(cell.value2)}});
    }
    for (const LoneSheet& sheet : diff.lone) {
        if (!sheet.facing.empty()) {
            if (sheet.book == 2) continue;  // one line for the two sheets that faced each other
            Dump(out, J{{"kind", "sheet"}, {"op", "not compared"}, {"sheet1", sheet.sheet}, {"sheet2", sheet.facing}});
            continue;
        }
        if (sheet.book == 1)
            Dump(out, J{{"kind", "sheet"}, {"op", "deleted"}, {"sheet1", sheet.sheet}, {"visible", sheet.visible}});
        else
            Dump(out, J{{"kind", "sheet"}, {"op", "inserted"}, {"sheet2", sheet.sheet}, {"visible", sheet.visible}});
    }
}

void PrintDiffNotes(std::ostream& out, const BookDiff& diff) {
    for (const SheetPairDiff& pair : diff.pairs) {
        const auto& a = pair.alignment;
        if (a.rows_by_position == 0 && a.columns_by_position == 0) continue;
        out << "note: " << pair.sheet1 << " <> " << pair.sheet2 << ": ";
        if (a.rows_by_position) out << a.rows_by_position << " row(s) ";
        if (a.rows_by_position && a.columns_by_position) out << "and ";
        if (a.columns_by_position) out << a.columns_by_position << " column(s) ";
        out << "paired by position: a stretch without common rows was too large to align\n";
    }
}

}  // namespace cli
