// The book comparison driver: the seven commands that compare two whole books, or one sheet of each, and
// always leave a difference report: live (6), fixed (7) and test (8) marking between books, the book (9) and
// sheet (10) reports, and fixed marking between two sheets one-way (20) and two-way (30).
#pragma once

#include <cstdint>

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"

namespace addin {

void CompareBooks(Context& ctx, std::int16_t mode);

// Binds the captions of the book comparison and report commands.
void BindBookCommands(CommandTable& table);

}  // namespace addin
