// The zip container of a workbook file: reading its parts with limits against hostile archives, and writing a
// new archive that replaces its target only once it is complete.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip_file;

namespace sim::io {

// One entry of an archive read a piece at a time (the ZipReader must outlive it).
class ZipEntryReader {
public:
    ZipEntryReader(ZipEntryReader&& from) noexcept;
    ZipEntryReader& operator=(ZipEntryReader&&) = delete;
    ~ZipEntryReader();
    // Up to `capacity` more bytes into `into`; 0 at the entry's end. Throws FileError(Damaged) when the entry is
    // damaged or longer or shorter than the archive says.
    std::size_t Read(char* into, std::size_t capacity);
    // The expanded size the archive gives.
    std::uint64_t Size() const { return size_; }

private:
    friend class ZipReader;
    ZipEntryReader(zip_file* file, std::uint64_t size, std::string name)
        : file_(file), size_(size), name_(std::move(name)) {}
    [[noreturn]] void Damaged() const;
    zip_file* file_;
    std::uint64_t size_;
    std::uint64_t got_ = 0;
    bool ended_ = false;
    std::string name_;
};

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
    // The entry to read a piece at a time, with the same checks.
    ZipEntryReader OpenEntry(const std::string& name) const;

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    void Index(const ZipLimits& limits, std::uint64_t archive_size);
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> names_;
    std::map<std::string, std::uint64_t> index_;
};

// Hands a part's bytes over a piece at a time to `put`.
using PartWriter = std::function<void(const std::function<void(std::string_view piece)>& put)>;

// Collects parts in memory and writes them as one archive. Parts keep the order in which they were added.
class ZipWriter {
public:
    // level: 1 (fastest) to 9 (smallest); big parts use at most `large_part_level`.
    explicit ZipWriter(int level = 6, int large_part_level = 1) : level_(level), large_level_(large_part_level) {}
    void Add(std::string name, std::string bytes);
    // A part written a piece at a time (a sheet of millions of cells): a big one is compressed as its pieces come,
    // so only its compressed form is held, never its whole text.
    void AddPieces(std::string name, const PartWriter& write);
    // A part that goes before all others (the content types, which list them).
    void AddFirst(std::string name, std::string bytes);
    bool Contains(const std::string& name) const;
    // Writes to a temporary file beside path and renames it over path; throws FileError(WriteFailed).
    void WriteFile(const std::string& path) const;
    // The archive as bytes (for tests and in-memory round trips).
    std::string WriteBuffer() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;  // the part, unless `deflated`
        bool deflated = false;
        std::vector<std::string> compressed{};  // raw deflate in pieces, when `deflated`
        std::uint64_t size = 0;                 // of the expanded part, when deflated
        std::uint32_t crc = 0;
    };
    static void AddEntries(void* archive, const std::vector<Entry>& entries, int level, int large_level);
    std::vector<Entry> entries_;
    int level_;
    int large_level_;
};

}  // namespace sim::io
