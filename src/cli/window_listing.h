// What the host's windows show, one line each, for session scripts that want to see where things are.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace cli {

// One line per window in the host's order (the active window first): caption, state, position and size in
// points, zoom, the visible range, split and frozen panes, the active sheet and cell, and the cell under the
// jump mark when its sheet has one.
// "Book1:2 normal at 0,0 size 600x400 zoom 100 sheet 売上 cell B7 view A1:L27 split none mark B7"
std::vector<std::string> DescribeWindows(const host::Ref<host::Application>& app);

// The cell whose top-left corner a shape sits on (binary search over row tops and column lefts); empty when
// the sheet cannot say.
std::string CellUnder(const host::Ref<host::Worksheet>& sheet, double left, double top);

}  // namespace cli
