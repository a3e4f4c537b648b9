#include "sim/io/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "sim/io/file_error.h"

namespace sim::io {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Parts above this size are compressed with the fast level: a million-cell sheet part would otherwise take
// most of the save time for a few percent of file size.
constexpr std::size_t kLargePart = 4u << 20;

// "523 KB", "52 MB": sizes in a message, rounded down.
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (10ull << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (10ull << 10)) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

struct ZipReader::Impl {
    zip_t* archive = nullptr;
    std::string buffer;  // keeps the bytes of an in-memory archive alive
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

ZipReader ZipReader::OpenFile(const std::string& path, const ZipLimits& limits) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw FileError(FileErrorKind::NotFound, "'" + path + "' could not be found.");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        if (code == ZIP_ER_OPEN || code == ZIP_ER_NOENT || code == ZIP_ER_READ)
            throw FileError(FileErrorKind::NotFound, "'" + path + "' could not be opened: " + ZipErrorText(code));
        throw FileError(FileErrorKind::Damaged, "'" + path + "' is a damaged archive: " + ZipErrorText(code));
    }
    auto impl = std::make_unique<Impl>();
    impl->archive = archive;
    ZipReader reader(std::move(impl));
    reader.Index(limits, size);
    return reader;
}

ZipReader ZipReader::OpenBuffer(std::string bytes, const ZipLimits& limits) {
    auto impl = std::make_unique<Impl>();
    impl->buffer = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(impl->buffer.data(), impl->buffer.size(), 0, &error);
    if (!source) throw FileError(FileErrorKind::Damaged, "The archive could not be read.");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        std::string text = zip_error_strerror(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        throw FileError(FileErrorKind::Damaged, "The archive is damaged: " + text);
    }
    zip_error_fini(&error);
    impl->archive = archive;
    auto size = impl->buffer.size();
    ZipReader reader(std::move(impl));
    reader.Index(limits, size);
    return reader;
}

void ZipReader::Index(const ZipLimits& limits, std::uint64_t archive_size) {
    zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    if (count < 0) throw FileError(FileErrorKind::Damaged, "The archive's directory cannot be read.");
    if (static_cast<std::uint64_t>(count) > limits.max_entries)
        throw FileError(FileErrorKind::TooLarge, "The archive holds too many entries (" + std::to_string(count) + ").");
    std::uint64_t allowed = std::clamp(archive_size * limits.max_ratio, limits.floor_bytes, limits.ceiling_bytes);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw FileError(FileErrorKind::Damaged, "An entry of the archive cannot be read.");
        std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;
        std::uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        total = size > allowed - total ? allowed + 1 : total + size;  // a claimed size near 2^64 must not wrap
        if (total > allowed)
            throw FileError(FileErrorKind::TooLarge,
                            "The archive (" + SizeText(archive_size) + ") expands to more than " + SizeText(allowed) +
                                ", far more than a workbook of its size holds; it is refused as a possible zip bomb.");
        if (index_.emplace(name, static_cast<std::uint64_t>(i)).second) names_.push_back(std::move(name));
    }
}

bool ZipReader::Contains(const std::string& name) const { return index_.count(name) != 0; }

std::string ZipReader::Read(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw FileError(FileErrorKind::Damaged, "The part '" + name + "' is missing.");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->archive, it->second, 0, &st) != 0)
        throw FileError(FileErrorKind::Damaged, "The part '" + name + "' cannot be read.");
    zip_file_t* file = zip_fopen_index(impl_->archive, it->second, 0);
    if (!file) throw FileError(FileErrorKind::Damaged, "The part '" + name + "' cannot be opened.");
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.size) + 1);  // one extra byte shows a part longer than it claims
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    if (failed || got != st.size)
        throw FileError(FileErrorKind::Damaged, "The part '" + name + "' is damaged.");
    bytes.resize(got);
    return bytes;
}

void ZipWriter::Add(std::string name, std::string bytes) {
    entries_.push_back({std::move(name), std::move(bytes)});
}

bool ZipWriter::Contains(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

namespace {

void AddEntries(zip_t* archive, const std::vector<std::pair<const std::string*, const std::string*>>& entries,
                int level, int large_level) {
    for (auto [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
        if (!source) throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
        zip_int64_t index = zip_file_add(archive, name->c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw FileError(FileErrorKind::WriteFailed, "The part '" + *name + "' could not be added.");
        }
        int use = bytes->size() > kLargePart ? std::min(level, large_level) : level;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(use));
    }
}

}  // namespace

void ZipWriter::WriteFile(const std::string& path) const {
    namespace fs = std::filesystem;
    fs::path target(path);
    // Only a regular file is replaced: renaming over a device node or a pipe would replace the node itself, and a
    // folder is no file. A symbolic link is replaced by the new file, never written through.
    std::error_code status_error;
    const auto kind = fs::symlink_status(target, status_error).type();
    if (!status_error && kind != fs::file_type::not_found && kind != fs::file_type::regular &&
        kind != fs::file_type::symlink)
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: it is not a regular file.");
    fs::path temp = target;
    temp += ".quorlex-" + std::to_string(::getpid()) + ".tmp";
    int code = 0;
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: " + ZipErrorText(code));
    std::vector<std::pair<const std::string*, const std::string*>> list;
    for (const auto& e : entries_) list.emplace_back(&e.name, &e.bytes);
    try {
        AddEntries(archive, list, level_, large_level_);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        std::string text = zip_strerror(archive);
        zip_discard(archive);
        std::error_code ec;
        fs::remove(temp, ec);
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: " + text);
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: " + ec.message());
    }
}

std::string ZipWriter::WriteBuffer() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    }
    zip_error_fini(&error);
    zip_source_keep(source);
    std::vector<std::pair<const std::string*, const std::string*>> list;
    for (const auto& e : entries_) list.emplace_back(&e.name, &e.bytes);
    try {
        AddEntries(archive, list, level_, large_level_);
    } catch (...) {
        zip_discard(archive);
        zip_source_free(source);
        throw;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(source);
        throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    }
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(source, &st) == 0 && zip_source_open(source) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        zip_int64_t n = zip_source_read(source, out.data(), st.size);
        zip_source_close(source);
        if (n < 0) out.clear();
        else out.resize(static_cast<std::size_t>(n));
    }
    zip_source_free(source);
    if (out.empty()) throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    return out;
}

}  // namespace sim::io
