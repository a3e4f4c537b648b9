// INDIRECT(prefix & CELL("address", reference)): the cell a prefix text and a reference's address name, worked out
// without writing the address out and reading the joined text back. Formulas that find a cell of another sheet
// or book by the position of their own cell are written this way, and are filled into whole grids of cells.
// The parser marks such calls (Node::indirect_of_address); Evaluation::IndirectOfAddress evaluates them.
#pragma once

#include "sim/formula/formula.h"

namespace sim::formula {

void MarkIndirectsOfAddresses(Formula& formula);

}  // namespace sim::formula
