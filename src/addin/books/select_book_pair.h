// Choosing the two books of a book comparison: the books of the first two windows are proposed, the book
// dialog lets the user change them and the options, the choice is checked, and both books (or their working
// copies) are opened.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// Titles and names shared with the comparison driver.
inline constexpr const char* kChooseBooksTitle = "[ZVK] 比較ブック指定 ";

// Modes 6 to 9. The empty text when both books are open and recorded in CompareSlots; "NG" when the run must
// stop (the temporary working copies are closed again). Ends with the host's frame restored.
std::string SelectBookPair(Context& ctx, std::int16_t mode);

// Closes the open books of these names with a plain Close (failures skipped).
void CloseBooksIfOpen(Context& ctx, std::initializer_list<const char*> names);

}  // namespace addin
