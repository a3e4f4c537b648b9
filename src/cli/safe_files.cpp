#include "cli/safe_files.h"

#include "cli/script_runner.h"
#include "host/text.h"

namespace cli {

namespace fs = std::filesystem;

std::string RefusedInput(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return path + " does not exist";
    if (status.type() == fs::file_type::directory) return path + " is a folder, not a workbook file";
    if (status.type() != fs::file_type::regular) return path + " is not a regular file (a device or a pipe)";
    return {};
}

std::string RefusedOutput(const std::string& path, const std::set<fs::path>& inputs) {
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (!ec && status.type() != fs::file_type::not_found) {
        if (status.type() == fs::file_type::symlink)
            return "not writing through the symbolic link " + path + " (it may point at an unrelated file)";
        if (status.type() != fs::file_type::regular)
            return "not writing " + path + ": it is not a regular file (a device, a pipe or a folder)";
    }
    if (inputs.count(NormalPath(path))) return "not writing over the input file " + NormalPath(path).string();
    return {};
}

std::string RefusedArgument(const std::string& argument) {
    long bad = host::text::FirstInvalidUtf8(argument);
    if (bad < 0) return {};
    return "an argument is not UTF-8 text (byte " + std::to_string(bad + 1) + "); give file names and texts in UTF-8";
}

}  // namespace cli
