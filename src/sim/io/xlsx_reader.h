// Reading a workbook file into a Document. The kind of file is told by its bytes, not its name: a workbook saved
// under an ".xls" name in the zip-based format opens as well as one named ".xlsx".
#pragma once

#include <string>

#include "sim/io/document.h"
#include "sim/io/zip_archive.h"

namespace sim::io {

class SheetSink;

// Throws FileError with a message fit for the user: a missing file, a file that is not a workbook, a legacy
// binary or encrypted workbook, a damaged or oversized archive, parts that are not valid.
// With a sink, the worksheets' cells go to it while they are read and the Document's sheets hold none.
Document ReadWorkbookFile(const std::string& path, const ZipLimits& limits = {}, SheetSink* sink = nullptr);
Document ReadWorkbookBytes(std::string bytes, const std::string& display_name = "the workbook",
                           const ZipLimits& limits = {});

}  // namespace sim::io
