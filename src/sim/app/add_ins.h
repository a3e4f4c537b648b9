// The host's add-ins list (Application.AddIns): workbook add-ins known to the host, by title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/application.h"

namespace sim {

struct AddInEntry {
    std::string title;
    std::string full_name;
    bool installed = false;
};

using AddInList = std::vector<std::shared_ptr<AddInEntry>>;

// Item looks titles up without regard to letter case; a missing title raises error 9.
host::Ref<host::AddIns> MakeAddIns(std::shared_ptr<AddInList> list);

}  // namespace sim
