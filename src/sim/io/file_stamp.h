// What tells a file changed since it was last looked at: its size and the time it was last written. A book saved
// again unchanged leaves a file still as written alone; a book read ahead is taken only while its file is the one
// read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sim::io {

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
};

// None when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace sim::io
