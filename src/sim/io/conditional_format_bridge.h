// Conditional formats between the file and the host's rule store: cell-value and expression rules that set a fill
// or a font colour live in the store; any other rule stays with the file and is written back as it was read.
// The rules of a sheet keep the order they were read in, whichever side holds them, so that a stop-if-true rule
// still stops what it stopped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/book/format_records.h"
#include "sim/io/document.h"

namespace sim {
struct Services;
struct SheetData;
namespace format {
struct Rule;
}
}  // namespace sim

namespace sim::io {

// One rule of a sheet as read, in priority order: either held by the store (with the differential format it was
// read from, reused on saving while the rule still gives that format) or kept as the file had it.
struct ReadRule {
    std::weak_ptr<format::Rule> stored;
    std::optional<int> dxf;
    std::optional<FillRecord> fill;
    std::optional<ColorSpec> font_color;
    std::string other_attributes;           // of a stored rule: attributes the store does not hold, written back
    std::optional<ConditionalFormat> kept;  // one rule, with its ranges
    int priority = 0;
    int element = 0;  // the file's conditionalFormatting element that held it
};

// Moves the rules the store can hold from the file sheet into the store; returns every rule in the order read.
std::vector<ReadRule> LoadConditionalFormats(Services& services, const Worksheet& file_sheet, SheetData& sheet,
                                             const Document& doc, std::vector<std::string>& warnings);
// Writes the sheet's rules: the store's in its order, with the kept ones of the file (`read`, may be empty) just
// before the store rule that followed them when read. Differential formats are interned in styles.
void SaveConditionalFormats(Services& services, const SheetData& sheet, const std::vector<ReadRule>& read,
                            Worksheet& out, StyleTable& styles);

}  // namespace sim::io
