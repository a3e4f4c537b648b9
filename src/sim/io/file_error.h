// Why a workbook file could not be read or written, with a message fit to show the user.
#pragma once

#include <stdexcept>
#include <string>

namespace sim::io {

enum class FileErrorKind {
    NotFound,     // no such file, or it cannot be opened for reading
    NotWorkbook,  // the bytes are not a workbook of a kind we read
    Damaged,      // a workbook container or part that is broken or inconsistent
    TooLarge,     // an archive that expands to far more than its size, or a part beyond our limits
    Unsupported,  // a real workbook of a kind we recognise but do not read (legacy binary, encrypted)
    WriteFailed,  // the target could not be written
};

class FileError : public std::runtime_error {
public:
    FileError(FileErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    FileErrorKind Kind() const { return kind_; }

private:
    FileErrorKind kind_;
};

}  // namespace sim::io
