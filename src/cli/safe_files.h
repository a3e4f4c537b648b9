// What the command line may read and write. It reads workbooks only from regular files (a FIFO would block,
// a device makes no sense) and writes only regular files: never through a symbolic link, a device node or a
// FIFO, and never over a file the run read.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace cli {

// Why the file may not be read as a workbook; empty when it may.
std::string RefusedInput(const std::string& path);

// Why the command line may not write this file; empty when it may (a regular file or none yet). inputs are the
// normalised paths of the files the run read.
std::string RefusedOutput(const std::string& path, const std::set<std::filesystem::path>& inputs);

// Why a command-line argument is refused: text that is not UTF-8 (a file name in another encoding would end up
// in a workbook no reader can open); empty when it is fine.
std::string RefusedArgument(const std::string& argument);

}  // namespace cli
