// Cell formats between the file's style table (fonts, fills, borders and format records by index) and the
// workbook store's interned format records.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/book/style_table.h"
#include "sim/io/document.h"

namespace sim::io {

// The text of a number format id: built-in ids have fixed texts, others come from the file's table.
std::string NumberFormatText(int id, const std::map<int, std::string>& custom);

ColorSpec ColorSpecOf(const std::optional<Color>& color, const Document& doc);
FontRecord FontRecordOf(const Font& font, const Document& doc);

// The fill of a differential format (a solid one gives its colour as bgColor, as the host writes it) and back.
FillRecord DifferentialFillRecord(const Fill& fill, const Document& doc);
Fill DifferentialFill(const FillRecord& fill);
std::optional<Color> FileColorOf(const ColorSpec& color);

// Interns the record of each of the file's cell formats; the result is indexed like doc.styles.cell_xfs.
std::vector<StyleIndex> InternCellFormats(const Document& doc, sim::StyleTable& table);

// Builds a file style table from the store's records, one cell format per record used (and per quote prefix).
class FileStyleBuilder {
public:
    explicit FileStyleBuilder(const sim::StyleTable& records);
    int CellFormat(StyleIndex record, bool quote_prefix = false);
    Font FileFont(const FontRecord& font);
    // The finished table; dxfs are left for the caller.
    io::StyleTable Take() { return std::move(out_); }

private:
    const sim::StyleTable& records_;
    io::StyleTable out_;
    std::map<std::pair<StyleIndex, bool>, int> formats_;
    std::map<std::string, int> number_formats_;
    int next_number_format_ = 164;
};

}  // namespace sim::io
