// Big zip entries go through worker threads: compressed in chunks while they are written, unzipped ahead of the
// parser while they are read. The chunks must make one stream wherever the entry ends, a big entry must read back
// byte for byte, and a failure must reach the reader where it happened, after the bytes before it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "sim/io/deflate.h"
#include "sim/io/read_ahead.h"
#include "sim/io/zip_archive.h"

namespace {

// Markup like a worksheet's: repeats within and across chunks, and numbers that do not repeat.
std::string SheetLikeText(std::size_t size) {
    std::string text;
    std::uint32_t x = 12345;
    for (long r = 1; text.size() < size; ++r) {
        x = x * 1103515245u + 12345u;
        text += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                std::to_string(x >> 7) + "</v></c></row>";
    }
    text.resize(size);
    return text;
}

// The raw deflate stream expanded, or "" when it is not exactly one whole stream.
std::string Inflate(const std::string& raw) {
    z_stream s{};
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return "";
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    s.avail_in = static_cast<uInt>(raw.size());
    std::string out;
    int status = Z_OK;
    while (status == Z_OK) {
        std::size_t before = out.size();
        out.resize(before + 65536);
        s.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        s.avail_out = 65536;
        status = inflate(&s, Z_NO_FLUSH);
        out.resize(before + 65536 - s.avail_out);
    }
    bool whole = status == Z_STREAM_END && s.avail_in == 0;
    inflateEnd(&s);
    return whole ? out : "";
}

std::string Joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const auto& p : pieces) all += p;
    return all;
}

TEST(BigZipEntries, ChunksMakeOneStreamWhereverTheEntryEnds) {
    constexpr std::size_t kChunk = 4096;
    // Empty, shorter than a chunk, at and around chunk boundaries, many chunks.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk, std::size_t{50000}}) {
        SCOPED_TRACE(size);
        std::string text = SheetLikeText(size);
        std::string first;
        for (std::size_t in_flight : {1, 3}) {
            auto deflater = sim::io::MakeChunkedDeflater(1, kChunk, in_flight);
            // Pieces of uneven sizes, none aligned with the chunks.
            for (std::size_t at = 0, n = 1000; at < text.size(); at += n, n = n == 1000 ? 7001 : 1000)
                deflater->Put(std::string_view(text).substr(at, n));
            auto deflated = deflater->Finish();
            std::string raw = Joined(deflated.pieces);
            EXPECT_TRUE(Inflate(raw) == text) << "in flight " << in_flight;
            EXPECT_EQ(deflated.crc, crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
            // Chunks are cut by count alone: how many run at once changes nothing.
            if (first.empty())
                first = raw;
            else
                EXPECT_TRUE(raw == first);
        }
    }
}

TEST(BigZipEntries, ABigEntryWrittenInPiecesReadsBackByteForByte) {
    // Well over the size from which an entry is compressed as it comes, and over many chunks.
    const std::string text = SheetLikeText(9u << 20);
    auto archive = [&] {
        sim::io::ZipWriter zip;
        zip.Add("small.xml", "<a/>");
        zip.AddPieces("big.xml", [&](const auto& put) {
            for (std::size_t at = 0; at < text.size(); at += 300001) put(std::string_view(text).substr(at, 300001));
        });
        return zip.WriteBuffer();
    };
    std::string bytes = archive();
    EXPECT_TRUE(archive() == bytes) << "the same entry compresses to different bytes";

    auto zip = sim::io::ZipReader::OpenBuffer(bytes);
    EXPECT_EQ(zip.Read("small.xml"), "<a/>");
    EXPECT_TRUE(zip.Read("big.xml") == text);
    // Again through the worker that reads ahead, in pieces of another size than its buffers.
    auto entry = std::make_shared<sim::io::ZipEntryReader>(zip.OpenEntry("big.xml"));
    auto read = sim::io::ReadAhead([entry](char* into, std::size_t n) { return entry->Read(into, n); });
    std::string again;
    char piece[100000];
    while (std::size_t n = read(piece, sizeof piece)) again.append(piece, n);
    EXPECT_TRUE(again == text);
}

TEST(BigZipEntries, ReadingAheadHandsOverTheBytesBeforeAFailureThenTheFailure) {
    const std::string text = SheetLikeText(3u << 20);
    auto failing = [&] {
        auto at = std::make_shared<std::size_t>(0);
        return sim::io::XmlPieces([&text, at](char* into, std::size_t capacity) -> std::size_t {
            if (*at == text.size()) throw std::runtime_error("the entry is damaged");
            std::size_t n = std::min<std::size_t>({capacity, 70000, text.size() - *at});
            text.copy(into, n, *at);
            *at += n;
            return n;
        });
    };
    auto read = sim::io::ReadAhead(failing());
    std::string got;
    std::vector<char> piece(1u << 20);
    try {
        while (std::size_t n = read(piece.data(), piece.size())) got.append(piece.data(), n);
        ADD_FAILURE() << "the failure was not thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the entry is damaged");
    }
    EXPECT_TRUE(got == text) << got.size() << " bytes of " << text.size() << " before the failure";

    // A reader left half way (the parser stopped) stops its worker as it goes.
    auto left = sim::io::ReadAhead(failing());
    EXPECT_EQ(left(piece.data(), 10), 10u);
}

}  // namespace
