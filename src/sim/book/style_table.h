// The cell formats of a workbook: each distinct format record is stored once and cells hold its index.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/book/format_records.h"

namespace sim {

// One format record. Index 0 of every table is the default format. Cell formatting adds its fields here
// (font, fill, borders, alignment); every field needs a default and a comparison so records can be interned.
struct StyleRecord {
    std::string number_format = "General";
    bool locked = true;  // protection: locked cells refuse changes while the sheet is protected
    FontRecord font;
    FillRecord fill;
    BordersRecord borders;
    AlignmentRecord alignment;
    bool formula_hidden = false;  // protection: the formula is not shown while the sheet is protected

    // The format record of a workbook file this record was read from: the book it was read into and the record's
    // index in the file. Saving that book writes the file's record back (with the host's changes on top), so what
    // the host does not model (named styles, gradient fills, superscripts ...) stays. Only the file reader sets it;
    // a record made from it by a change keeps it, and records that differ only in it are kept apart.
    uint64_t file_book = 0;
    int32_t file_format = -1;

    auto operator<=>(const StyleRecord&) const = default;
};

using StyleIndex = uint32_t;
inline constexpr StyleIndex kDefaultStyle = 0;

class StyleTable {
public:
    StyleTable() { Intern(StyleRecord{}); }

    // The index of an equal record, adding it when new.
    StyleIndex Intern(const StyleRecord& record) {
        auto it = index_.find(record);
        if (it != index_.end()) return it->second;
        StyleIndex i = static_cast<StyleIndex>(records_.size());
        records_.push_back(record);
        index_.emplace(record, i);
        return i;
    }
    const StyleRecord& Get(StyleIndex i) const { return records_.at(i); }
    // Makes the record the default format (index 0) of a table that holds nothing else yet: a book read from a
    // file shows its own Normal style where cells have no format of their own.
    void ResetDefault(const StyleRecord& record) {
        if (records_.size() != 1) return;
        index_.clear();
        records_[0] = record;
        index_.emplace(record, kDefaultStyle);
    }
    size_t Size() const { return records_.size(); }

private:
    std::vector<StyleRecord> records_;
    std::map<StyleRecord, StyleIndex> index_;
};

}  // namespace sim
