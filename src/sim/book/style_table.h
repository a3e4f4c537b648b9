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
    size_t Size() const { return records_.size(); }

private:
    std::vector<StyleRecord> records_;
    std::map<StyleRecord, StyleIndex> index_;
};

}  // namespace sim
