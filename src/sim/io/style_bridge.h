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

// The record the host keeps for one of the file's cell formats (without its origin).
StyleRecord RecordOfFormat(const io::CellFormat& xf, const Document& doc);
// Interns the record of each of the file's cell formats, marked as read from it into the book; the first one
// becomes the table's default. The result is indexed like doc.styles.cell_xfs.
std::vector<StyleIndex> InternCellFormats(const Document& doc, sim::StyleTable& table, uint64_t book_id);

// Builds a file style table from the store's records. A book the host made gets a table of its own, one cell
// format per record used (and per quote prefix). A book read from a file keeps the file's table: a record read
// from it is written as the file's format, with a new format only where the host changed something.
class FileStyleBuilder {
public:
    explicit FileStyleBuilder(const sim::StyleTable& records);
    FileStyleBuilder(const sim::StyleTable& records, const Document& file, uint64_t book_id);
    int CellFormat(StyleIndex record, bool quote_prefix = false);
    Font FileFont(const FontRecord& font);
    // The finished table. A new book's has no differential formats; a read book's has the file's.
    io::StyleTable Take() { return std::move(out_); }

private:
    int FromFile(const StyleRecord& record, bool quote_prefix);
    int New(const StyleRecord& record, bool quote_prefix);
    int NumberFormatId(const std::string& text);

    const sim::StyleTable& records_;
    const Document* file_ = nullptr;
    uint64_t book_id_ = 0;
    std::size_t added_from_ = 0;  // cell formats from here on were added by this save
    io::StyleTable out_;
    std::map<std::pair<StyleIndex, bool>, int> formats_;
    std::map<std::string, int> number_formats_;
    int next_number_format_ = 164;
};

}  // namespace sim::io
