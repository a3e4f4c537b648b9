// The data of one open workbook: its sheets in tab order, defined names and format table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/name_data.h"
#include "sim/book/sheet_data.h"
#include "sim/book/style_table.h"

namespace sim {

struct BookData {
    uint64_t id = 0;
    std::string name;  // "Book1", "report.xlsx"
    std::string path;  // folder without the trailing separator; empty for a book never saved
    bool open = true;
    bool saved = true;
    bool read_only = false;
    long file_format = 0;  // the format it was opened from or saved in; 0 for a new book

    std::vector<std::shared_ptr<SheetData>> sheets;
    std::vector<std::shared_ptr<NameData>> names;  // in definition order; collections sort them
    StyleTable styles;
    // Numbers new sheets as "SheetN": the host counts on from the sheets a book was created with.
    int sheet_counter = 0;
    // The sheet a window shows first when the book is opened (0-based; a loaded file sets it).
    size_t initial_active_sheet = 0;

    std::shared_ptr<SheetData> FindSheet(std::string_view sheet_name) const;
    // 1-based position in tab order; 0 when not found.
    long IndexOf(const SheetData& sheet) const;
    long VisibleSheetCount() const;
    std::string FullName(std::string_view separator) const {
        return path.empty() ? name : path + std::string(separator) + name;
    }
    // Every change of a cell, name or sheet: the book needs saving and the store's generation moves on.
    void MarkChanged() {
        saved = false;
        if (store_generation) ++*store_generation;
    }
    uint64_t* store_generation = nullptr;  // set by the store that holds the book
};

}  // namespace sim
