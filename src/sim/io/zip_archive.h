// The zip container of a workbook file: reading its parts with limits against hostile archives, and writing a
// new archive that replaces its target only once it is complete.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim::io {

// Bounds that keep a hostile archive from exhausting memory. The expanded total may be this many times the
// archive's size, but never less than the floor nor more than the ceiling. Workbooks compress about 5 to 20
// times (a sheet of one repeated value and format: 17 times); every expanded byte of a sheet can cost some
// fifteen bytes of memory once read, so a small file must not expand to hundreds of megabytes.
struct ZipLimits {
    std::uint64_t max_ratio = 100;
    std::uint64_t floor_bytes = 16ull << 20;
    std::uint64_t ceiling_bytes = 4ull << 30;
    std::uint64_t max_entries = 100000;
};

class ZipReader {
public:
    // Throws FileError (NotFound, Damaged, TooLarge) when the archive cannot be used.
    static ZipReader OpenFile(const std::string& path, const ZipLimits& limits = {});
    static ZipReader OpenBuffer(std::string bytes, const ZipLimits& limits = {});
    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    // Entry names in archive order (directories left out).
    const std::vector<std::string>& Names() const { return names_; }
    bool Contains(const std::string& name) const;
    // The whole expanded entry; throws FileError when it is missing, damaged or larger than it claims.
    std::string Read(const std::string& name) const;

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    void Index(const ZipLimits& limits, std::uint64_t archive_size);
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> names_;
    std::map<std::string, std::uint64_t> index_;
};

// Collects parts in memory and writes them as one archive. Parts keep the order in which they were added.
class ZipWriter {
public:
    // level: 1 (fastest) to 9 (smallest); big parts use at most `large_part_level`.
    explicit ZipWriter(int level = 6, int large_part_level = 1) : level_(level), large_level_(large_part_level) {}
    void Add(std::string name, std::string bytes);
    bool Contains(const std::string& name) const;
    // Writes to a temporary file beside path and renames it over path; throws FileError(WriteFailed).
    void WriteFile(const std::string& path) const;
    // The archive as bytes (for tests and in-memory round trips).
    std::string WriteBuffer() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
    };
    std::vector<Entry> entries_;
    int level_;
    int large_level_;
};

}  // namespace sim::io
