#include "cli/compared_cells.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "align/hashing.h"
#include "cli/filled_cells.h"
#include "host/text.h"

namespace cli {

namespace {

// Areas are read in bands of rows of at most this many cells: a block read holds a value of 40 bytes a cell, and a
// band this size costs a few megabytes while the call per band stays negligible.
constexpr long long kBandCells = 1 << 16;

enum Kind : std::uint64_t { kNumber = 1, kText, kLogical, kError };

std::uint64_t TextHash(std::string_view text) {
    // The host compares texts without regard to case: one fingerprint for "abc" and "ABC". Plain ASCII is
    // folded here; other texts through the host's own rule.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string folded = ascii ? std::string(text) : host::text::ToUpper(text);
    if (ascii)
        for (char& c : folded)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::uint64_t h = 0x7E47 ^ folded.size();
    std::size_t i = 0;
    for (; i + 8 <= folded.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, folded.data() + i, 8);
        h = align::Combine(h, chunk);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, folded.data() + i, folded.size() - i);
    return align::Combine(h, tail);
}

}  // namespace

std::optional<Compared> ParseCompared(const std::string& text) {
    if (text == "values") return Compared::kValues;
    if (text == "formulas-and-values") return Compared::kFormulasAndValues;
    if (text == "formulas") return Compared::kFormulas;
    return std::nullopt;
}

align::ValueId Fingerprint(const host::Value& value) {
    std::uint64_t h = 0;
    if (value.IsEmpty()) return align::kEmpty;
    if (value.IsNumber()) {
        const double n = value.Number() == 0 ? 0.0 : value.Number();  // -0 shows and compares as 0
        h = align::Combine(kNumber, std::bit_cast<std::uint64_t>(n));
    } else if (value.IsText()) {
        h = align::Combine(kText, TextHash(value.Text()));
    } else if (value.IsLogical()) {
        h = align::Combine(kLogical, value.Logical() ? 1 : 0);
    } else {
        h = align::Combine(kError, static_cast<std::uint64_t>(value.Error()));
    }
    return h == align::kEmpty ? 1 : h;
}

align::Grid ReadComparedGrid(const host::Ref<host::Worksheet>& sheet, Compared what) {
    // The grid ends with the last filled row and column: cells that only carry formats are not compared.
    align::GridBuilder builder;
    // A formulas-only comparison leaves constants out, as the report clears them on its working copies.
    const bool constants = what != Compared::kFormulas;
    for (const FilledArea& area : FilledAreas(sheet->Cells(), constants, true)) {
        const bool formula_text = area.formulas && what != Compared::kValues;
        const long band = std::max(1L, static_cast<long>(kBandCells / std::max(1L, area.columns)));
        for (long top = 0; top < area.rows; top += band) {
            const long rows = std::min(band, area.rows - top);
            auto block = area.range->Resize(rows, area.columns);
            if (top > 0) block = area.range->Offset(top, 0)->Resize(rows, area.columns);
            const host::Matrix values = formula_text ? block->Formulas() : block->Values();
            for (long r = 1; r <= values.Rows(); ++r)
                for (long c = 1; c <= values.Columns(); ++c) {
                    const align::ValueId id = Fingerprint(values.At(r, c));
                    if (id != align::kEmpty)
                        builder.Add(static_cast<std::uint32_t>(area.row + top + r - 2),
                                    static_cast<std::uint32_t>(area.column + c - 2), id);
                }
        }
    }
    return builder.Build();
}

host::Value ComparedValue(const host::Ref<host::Worksheet>& sheet, long row, long column, Compared what) {
    auto cell = sheet->Cells(row, column);
    if (what == Compared::kValues) return cell->Value();
    const bool formula = cell->HasFormula() == host::Value(true);
    if (formula) return cell->Formula();
    return what == Compared::kFormulas ? host::Value() : cell->Value();
}

}  // namespace cli
