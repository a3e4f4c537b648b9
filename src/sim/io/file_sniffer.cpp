#include "sim/io/file_sniffer.h"

#include <filesystem>
#include <fstream>

#include "sim/io/file_error.h"

namespace sim::io {

namespace {

constexpr std::string_view kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// A password-protected workbook is a compound file holding an "EncryptedPackage" stream; its directory entry
// spells the name in UTF-16.
bool HasEncryptedPackage(std::string_view bytes) {
    static const std::string name = [] {
        std::string s;
        for (char c : std::string_view("EncryptedPackage")) {
            s += c;
            s += '\0';
        }
        return s;
    }();
    return bytes.find(name) != std::string_view::npos;
}

}  // namespace

FileKind SniffFileKind(std::string_view head, std::string_view whole) {
    if (head.empty()) return FileKind::Empty;
    if (head.size() >= 4 && head.substr(0, 2) == "PK" &&
        (head.substr(2, 2) == std::string_view("\x03\x04", 2) || head.substr(2, 2) == std::string_view("\x05\x06", 2)))
        return FileKind::Zip;
    if (head.size() >= 8 && head.substr(0, 8) == kOleMagic)
        return HasEncryptedPackage(whole.empty() ? head : whole) ? FileKind::Encrypted : FileKind::LegacyBinary;
    std::string_view probe = head.substr(0, 4096);
    if (probe.find("<?xml") != std::string_view::npos &&
        probe.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos)
        return FileKind::XmlSpreadsheet;
    return FileKind::Other;
}

FileKind SniffFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec)) throw FileError(FileErrorKind::NotFound, "'" + path + "' could not be found.");
    if (fs::is_directory(path, ec)) throw FileError(FileErrorKind::NotFound, "'" + path + "' is a folder, not a file.");
    // Reading a pipe would wait for a writer, a device has no workbook in it: only regular files open.
    if (!fs::is_regular_file(path, ec))
        throw FileError(FileErrorKind::NotFound, "'" + path + "' is not a regular file (a device or a pipe).");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(FileErrorKind::NotFound, "'" + path + "' could not be opened.");
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    FileKind kind = SniffFileKind(head);
    if (kind == FileKind::LegacyBinary) {
        // Compound files are small enough to scan for the encryption stream's name (up to a bound).
        auto size = fs::file_size(path, ec);
        if (!ec && size <= (64u << 20)) {
            std::string whole(static_cast<std::size_t>(size), '\0');
            in.clear();
            in.seekg(0);
            in.read(whole.data(), static_cast<std::streamsize>(whole.size()));
            kind = SniffFileKind(head, whole);
        }
    }
    return kind;
}

void RefuseFileKind(FileKind kind, const std::string& name) {
    switch (kind) {
    case FileKind::Empty:
        throw FileError(FileErrorKind::NotWorkbook, "'" + name + "' is empty; it is not a workbook.");
    case FileKind::LegacyBinary:
        throw FileError(FileErrorKind::Unsupported,
                        "'" + name +
                            "' is a workbook in the legacy binary format (.xls, 97-2003), which cannot be read here. "
                            "Save it in the .xlsx format and open that file.");
    case FileKind::Encrypted:
        throw FileError(FileErrorKind::Unsupported,
                        "'" + name + "' is protected with a password to open; remove the password and try again.");
    case FileKind::XmlSpreadsheet:
        throw FileError(FileErrorKind::Unsupported,
                        "'" + name + "' is an XML spreadsheet (2003 format); save it in the .xlsx format first.");
    case FileKind::Zip:
    case FileKind::Other:
        break;
    }
    throw FileError(FileErrorKind::NotWorkbook, "'" + name + "' is not a workbook file.");
}

}  // namespace sim::io
