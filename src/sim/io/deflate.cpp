#include "sim/io/deflate.h"

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "sim/io/file_error.h"

namespace sim::io {

namespace {

[[noreturn]] void Failed() { throw FileError(FileErrorKind::WriteFailed, "The archive could not be built."); }

// One raw deflate stream with the settings the archive library uses, so that a part compressed here in one
// stream reads back byte for byte as one the library compressed.
class RawStream {
public:
    explicit RawStream(int level) {
        if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) Failed();
    }
    ~RawStream() { deflateEnd(&stream_); }
    RawStream(const RawStream&) = delete;
    RawStream& operator=(const RawStream&) = delete;

    // Earlier bytes of the part, for matches across a chunk's start.
    void Prime(std::string_view dictionary) {
        if (dictionary.empty()) return;
        if (deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(dictionary.data()),
                                 static_cast<uInt>(dictionary.size())) != Z_OK)
            Failed();
    }

    // Compresses `bytes` onto `out`, then flushes as asked (Z_NO_FLUSH, Z_SYNC_FLUSH or Z_FINISH).
    void Run(std::string_view bytes, int flush, std::string& out) {
        do {
            std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            stream_.avail_in = static_cast<uInt>(n);
            bytes.remove_prefix(n);
            int last = bytes.empty() ? flush : Z_NO_FLUSH;
            do {
                std::size_t before = out.size();
                out.resize(before + kOutPiece);
                stream_.next_out = reinterpret_cast<Bytef*>(out.data() + before);
                stream_.avail_out = kOutPiece;
                int status = deflate(&stream_, last);
                out.resize(before + kOutPiece - stream_.avail_out);
                if (status == Z_STREAM_ERROR) Failed();
            } while (stream_.avail_out == 0);
        } while (!bytes.empty());
    }

private:
    static constexpr uInt kOutPiece = 1u << 16;
    z_stream stream_{};
};

std::uint32_t Crc(std::uint32_t crc, std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

class SerialDeflater final : public PartDeflater {
public:
    explicit SerialDeflater(int level) : stream_(level) {}
    void Put(std::string_view bytes) override {
        crc_ = Crc(crc_, bytes);
        stream_.Run(bytes, Z_NO_FLUSH, out_);
    }
    Deflated Finish() override {
        stream_.Run({}, Z_FINISH, out_);
        Deflated deflated;
        deflated.pieces.push_back(std::move(out_));
        deflated.crc = crc_;
        return deflated;
    }

private:
    RawStream stream_;
    std::string out_;
    std::uint32_t crc_ = 0;
};

// The window of deflate: a chunk's matches reach this far back into the chunk before it.
constexpr std::size_t kWindow = 32u << 10;

// A chunk's input (its buffer goes back to the deflater for a chunk after) and its compressed output.
struct Segment {
    std::string input;
    std::string bytes;
    std::uint32_t crc = 0;
};

Segment DeflateChunk(Segment segment, const std::string& dictionary, int level, bool last) {
    const std::string& input = segment.input;
    segment.crc = Crc(0, input);
    RawStream stream(level);
    stream.Prime(dictionary);
    // A sync flush ends the chunk's output on a byte boundary with an empty stored block and no final block, so
    // the next chunk's output goes straight after it.
    stream.Run(input, last ? Z_FINISH : Z_SYNC_FLUSH, segment.bytes);
    return segment;
}

class ChunkedDeflater final : public PartDeflater {
public:
    ChunkedDeflater(int level, std::size_t chunk, std::size_t in_flight)
        : level_(level), chunk_(std::max<std::size_t>(chunk, 1)), in_flight_(std::max<std::size_t>(in_flight, 1)) {
        pending_.reserve(chunk_);
    }
    // The futures of std::async wait for their threads as they go: no thread outlives the deflater, also when
    // the writer throws half way.

    void Put(std::string_view bytes) override {
        while (!bytes.empty()) {
            std::size_t n = std::min(bytes.size(), chunk_ - pending_.size());
            pending_.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            if (pending_.size() == chunk_) Send(false);
        }
    }

    Deflated Finish() override {
        Send(true);
        while (!running_.empty()) Collect();
        return {std::move(done_), crc_};
    }

private:
    void Send(bool last) {
        if (running_.size() >= in_flight_) Collect();
        Segment segment;
        segment.input = std::move(pending_);
        pending_ = Spare(inputs_);
        if (pending_.capacity() < chunk_) pending_.reserve(chunk_);
        segment.bytes = Spare(outputs_);
        std::string dictionary = std::move(tail_);
        tail_.assign(segment.input, segment.input.size() - std::min(segment.input.size(), kWindow));
        // A new thread for the chunk; where none can be had, the chunk is compressed when it is collected.
        running_.push_back(
            std::async(std::launch::async | std::launch::deferred,
                       [segment = std::move(segment), dictionary = std::move(dictionary), level = level_,
                        last]() mutable { return DeflateChunk(std::move(segment), dictionary, level, last); }));
    }

    // Takes the oldest chunk's output, in the order the chunks were cut. The outputs are kept apart, each copied
    // to a string of its own size: one string grown by doubling would hold up to twice the part's compressed size.
    // The chunk's buffers serve the chunks to come.
    void Collect() {
        auto oldest = std::move(running_.front());
        running_.pop_front();
        Segment segment = oldest.get();
        done_.emplace_back(segment.bytes);
        crc_ = static_cast<std::uint32_t>(crc32_combine(crc_, segment.crc, static_cast<z_off_t>(segment.input.size())));
        segment.input.clear();
        segment.bytes.clear();
        inputs_.push_back(std::move(segment.input));
        outputs_.push_back(std::move(segment.bytes));
    }

    static std::string Spare(std::vector<std::string>& spares) {
        if (spares.empty()) return {};
        std::string spare = std::move(spares.back());
        spares.pop_back();
        return spare;
    }

    int level_;
    std::size_t chunk_;
    std::size_t in_flight_;
    std::string pending_;  // the chunk being gathered
    std::string tail_;     // the last kWindow bytes of the chunk sent before
    std::deque<std::future<Segment>> running_;
    std::vector<std::string> inputs_, outputs_;  // buffers of chunks done
    std::vector<std::string> done_;              // outputs of the chunks taken, in order
    std::uint32_t crc_ = 0;
};

// A chunk of this size takes a few milliseconds to compress at level 1: long enough that starting a thread for
// it costs nothing, short enough that a few in flight hold little memory.
constexpr std::size_t kChunk = 1u << 20;

}  // namespace

std::unique_ptr<PartDeflater> MakeSerialDeflater(int level) { return std::make_unique<SerialDeflater>(level); }

std::unique_ptr<PartDeflater> MakeChunkedDeflater(int level, std::size_t chunk, std::size_t in_flight) {
    return std::make_unique<ChunkedDeflater>(level, chunk, in_flight);
}

std::unique_ptr<PartDeflater> MakePartDeflater(int level) {
    unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2) return MakeSerialDeflater(level);
    return MakeChunkedDeflater(level, kChunk, cores + 1);
}

}  // namespace sim::io
