// The marker cell of a cross-book comparison: a cell whose comment begins with "quorlex-" and whose value is
// the text of an external reference to the other book's sheet range name, read by INDIRECT in the conditions.
#pragma once

#include <string>
#include <vector>

#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// Finds or creates the marker cell of the active sheet and returns its absolute address ("$X$5"), or the
// empty text when no free cell exists in the first 1000 rows. Outside the range modes an existing marker is
// reused and further markers are removed; in the range modes a new marker is always placed, so several
// range pairs can keep their own markers on one sheet.
std::string FindMarkerCell(Context& ctx, long start_column);

// Every cell of the active sheet that carries a comment, in the host's order.
std::vector<host::Ref<host::Range>> CommentedCells(Context& ctx);

// The comment text of a cell; empty when it has none.
std::string CommentText(const host::Ref<host::Range>& cell);

}  // namespace addin
