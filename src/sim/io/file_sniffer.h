// Tells what kind of file some bytes are, from their first bytes (and, for compound files, their directory).
#pragma once

#include <string>
#include <string_view>

namespace sim::io {

enum class FileKind { Empty, Zip, LegacyBinary, Encrypted, XmlSpreadsheet, Other };

FileKind SniffFileKind(std::string_view head, std::string_view whole = {});
// Reads enough of a file to sniff it; throws FileError(NotFound) when it cannot be read.
FileKind SniffFile(const std::string& path);
// Throws the FileError that explains why a file of this kind cannot be read (for all kinds but Zip).
[[noreturn]] void RefuseFileKind(FileKind kind, const std::string& display_name);

}  // namespace sim::io
