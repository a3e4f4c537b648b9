#include "sim/book/book_data.h"

#include "host/text.h"

namespace sim {

std::shared_ptr<SheetData> BookData::FindSheet(std::string_view sheet_name) const {
    for (const auto& s : sheets)
        if (host::text::EqualsIgnoreCase(s->name, sheet_name)) return s;
    return nullptr;
}

long BookData::IndexOf(const SheetData& sheet) const {
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].get() == &sheet) return static_cast<long>(i) + 1;
    return 0;
}

long BookData::VisibleSheetCount() const {
    long n = 0;
    for (const auto& s : sheets) n += s->visibility == host::xlSheetVisible;
    return n;
}

}  // namespace sim
