// Writing a Document as a workbook file (the zip-based format, whatever the file's name says).
#pragma once

#include <string>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

struct WriteReport {
    // What could not be written as it was read (kept links to parts that are missing, and the like).
    std::vector<std::string> warnings;
};

// Writes to a temporary file beside path and moves it over path when complete. Throws FileError(WriteFailed).
WriteReport WriteWorkbookFile(const Document& doc, const std::string& path);
std::string WriteWorkbookBytes(const Document& doc, WriteReport* report = nullptr);

}  // namespace sim::io
