// What each fuzzing harness does with one input. The libFuzzer programs (fuzz/harnesses) and the replay test
// of the regression corpus (tests/fuzz) call the same functions, so an input that once crashed is tried again in
// every build, sanitized or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// A formula text in a cell of a small book. The first byte chooses the way in (its value modulo 5): 0 the A1
// formula of a cell, 1 its R1C1 formula, 2 Application.Evaluate, 3 a reference text for INDIRECT in both styles
// and as typed input, 4 a number format applied to a set of values; the rest is the text.
void FormulaInput(std::string_view bytes);

// The bytes of a workbook file: opened, every used cell read (value, text, formula), saved again.
void XlsxPackageInput(std::string_view bytes);

// One XML part of a workbook: it takes the place of the part with the same root element in a small real
// workbook (workbook, worksheet, styles, shared strings, comments, comment drawing...), which then goes through
// XlsxPackageInput. A part whose root element matches none is tried as the first worksheet.
void XlsxPartInput(std::string_view bytes);

// A session script for `quorlex run`, split into steps.
void SessionScriptInput(std::string_view bytes);

}  // namespace fuzz
