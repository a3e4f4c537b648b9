// A defined name of a workbook (or of one of its sheets).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/book/area.h"

namespace sim {

struct SheetData;

struct NameData {
    std::string name;                  // without the sheet prefix
    std::shared_ptr<SheetData> scope;  // null for a workbook-level name
    // A range reference: the sheet and its areas. When the sheet is deleted the reference reads "#REF!".
    std::shared_ptr<SheetData> target;
    std::vector<Area> areas;
    // Anything that is not a range reference ("=1", "=Sheet1!A1*2") is kept as entered.
    std::string formula;
    bool visible = true;
    bool alive = true;

    bool IsRange() const { return target != nullptr; }
};

}  // namespace sim
