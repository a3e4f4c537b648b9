#include "sim/io/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>

#include <utility>

#include "sim/io/deflate.h"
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

ZipEntryReader ZipReader::OpenEntry(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw FileError(FileErrorKind::Damaged, "The part '" + name + "' is missing.");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->archive, it->second, 0, &st) != 0)
        throw FileError(FileErrorKind::Damaged, "The part '" + name + "' cannot be read.");
    zip_file_t* file = zip_fopen_index(impl_->archive, it->second, 0);
    if (!file) throw FileError(FileErrorKind::Damaged, "The part '" + name + "' cannot be opened.");
    return ZipEntryReader(file, st.size, name);
}

std::string ZipReader::Read(const std::string& name) const {
    ZipEntryReader entry = OpenEntry(name);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(entry.Size()));
    std::size_t got = 0;
    while (std::size_t n = entry.Read(bytes.data() + got, bytes.size() - got)) got += n;
    return bytes;
}

ZipEntryReader::ZipEntryReader(ZipEntryReader&& from) noexcept
    : file_(std::exchange(from.file_, nullptr)), size_(from.size_), got_(from.got_), ended_(from.ended_),
      name_(std::move(from.name_)) {}

ZipEntryReader::~ZipEntryReader() {
    if (file_) zip_fclose(file_);
}

void ZipEntryReader::Damaged() const {
    throw FileError(FileErrorKind::Damaged, "The part '" + name_ + "' is damaged.");
}

std::size_t ZipEntryReader::Read(char* into, std::size_t capacity) {
    if (ended_ || !file_) return 0;
    if (got_ == size_) {
        // One byte more than the archive says shows a damaged entry.
        char extra;
        if (zip_fread(file_, &extra, 1) != 0) Damaged();
        ended_ = true;
        return 0;
    }
    if (capacity == 0) return 0;
    auto want = static_cast<zip_uint64_t>(std::min<std::uint64_t>(capacity, size_ - got_));
    zip_int64_t n = zip_fread(file_, into, want);
    if (n <= 0) Damaged();  // an error, or an entry shorter than it claims
    got_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

void ZipWriter::Add(std::string name, std::string bytes) { entries_.push_back({std::move(name), std::move(bytes)}); }

void ZipWriter::AddFirst(std::string name, std::string bytes) {
    entries_.insert(entries_.begin(), Entry{std::move(name), std::move(bytes)});
}

bool ZipWriter::Contains(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

void ZipWriter::AddPieces(std::string name, const PartWriter& write) {
    // A part that stays small is kept as text and compressed with the others; from kLargePart on it is
    // compressed here at the large-part level as it comes (on worker threads while the writer goes on, when
    // there is a core for them).
    Entry entry{std::move(name), {}};
    std::unique_ptr<PartDeflater> deflater;
    std::uint64_t size = 0;
    write([&](std::string_view piece) {
        size += piece.size();
        if (!deflater && entry.bytes.size() + piece.size() <= kLargePart) {
            entry.bytes.append(piece);
            return;
        }
        if (!deflater) {
            deflater = MakePartDeflater(std::min(level_, large_level_));
            deflater->Put(entry.bytes);
            std::string().swap(entry.bytes);
        }
        deflater->Put(piece);
    });
    if (deflater) {
        Deflated deflated = deflater->Finish();
        entry.compressed = std::move(deflated.pieces);
        entry.deflated = true;
        entry.size = size;
        entry.crc = deflated.crc;
    }
    entries_.push_back(std::move(entry));
}

namespace {

// Hands libzip a part compressed here, with its sizes and checksum, so that libzip copies it as it is.
struct DeflatedSource {
    const std::vector<std::string>* pieces;
    std::uint64_t size;
    std::uint32_t crc;
    std::size_t piece = 0;  // where reading is: a piece, and a byte in it
    std::size_t at = 0;

    std::uint64_t CompressedSize() const {
        std::uint64_t total = 0;
        for (const auto& p : *pieces) total += p.size();
        return total;
    }

    static zip_int64_t Call(void* self_ptr, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* self = static_cast<DeflatedSource*>(self_ptr);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            self->piece = 0;
            self->at = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* into = static_cast<char*>(data);
            std::size_t n = 0;
            while (n < length && self->piece < self->pieces->size()) {
                const std::string& p = (*self->pieces)[self->piece];
                std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(length - n), p.size() - self->at);
                std::memcpy(into + n, p.data() + self->at, take);
                n += take;
                self->at += take;
                if (self->at == p.size()) {
                    ++self->piece;
                    self->at = 0;
                }
            }
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_FREE:
            delete self;
            return 0;
        case ZIP_SOURCE_STAT: {
            if (length < sizeof(zip_stat_t)) return -1;
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            st->size = self->size;
            st->comp_size = self->CompressedSize();
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = self->crc;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: {
            zip_error_t none;  // reading memory never fails
            zip_error_init(&none);
            zip_int64_t n = zip_error_to_data(&none, data, length);
            zip_error_fini(&none);
            return n;
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }
};

// An archive being written, discarded (nothing written) unless released after a successful zip_close.
struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, DiscardArchive>;

// A source kept beyond its archive (zip_source_keep), freed when the handle goes.
struct FreeSource {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourceHandle = std::unique_ptr<zip_source_t, FreeSource>;

}  // namespace

void ZipWriter::AddEntries(void* archive_ptr, const std::vector<Entry>& entries, int level, int large_level) {
    auto* archive = static_cast<zip_t*>(archive_ptr);
    // libzip reads the sources when the archive is closed (the entries outlive that) and frees them after.
    for (const auto& e : entries) {
        zip_source_t* source = nullptr;
        if (e.deflated) {
            auto* state = new DeflatedSource{&e.compressed, e.size, e.crc};
            source = zip_source_function(archive, &DeflatedSource::Call, state);
            if (!source) delete state;
        } else {
            source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        }
        if (!source) throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
        zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw FileError(FileErrorKind::WriteFailed, "The part '" + e.name + "' could not be added.");
        }
        int use = e.deflated || e.bytes.size() > kLargePart ? std::min(level, large_level) : level;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(use));
    }
}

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
    ArchiveHandle archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: " + ZipErrorText(code));
    AddEntries(archive.get(), entries_, level_, large_level_);
    if (zip_close(archive.get()) != 0) {
        std::string text = zip_strerror(archive.get());
        archive.reset();
        std::error_code ec;
        fs::remove(temp, ec);
        throw FileError(FileErrorKind::WriteFailed, "'" + path + "' could not be written: " + text);
    }
    archive.release();  // zip_close wrote and freed it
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
    SourceHandle source(zip_source_buffer_create(nullptr, 0, 0, &error));
    // zip_open_from_source takes one reference only when it succeeds; the handle's own keeps the source (the
    // archive's bytes) alive after zip_close, for reading back below.
    if (source) zip_source_keep(source.get());
    ArchiveHandle archive(source ? zip_open_from_source(source.get(), ZIP_TRUNCATE, &error) : nullptr);
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source.get());  // the reference the archive did not take
        throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    }
    AddEntries(archive.get(), entries_, level_, large_level_);
    if (zip_close(archive.get()) != 0) throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    archive.release();  // zip_close wrote and freed it
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(source.get(), &st) == 0 && zip_source_open(source.get()) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        zip_int64_t n = zip_source_read(source.get(), out.data(), st.size);
        zip_source_close(source.get());
        if (n < 0)
            out.clear();
        else
            out.resize(static_cast<std::size_t>(n));
    }
    if (out.empty()) throw FileError(FileErrorKind::WriteFailed, "The archive could not be built.");
    return out;
}

}  // namespace sim::io
