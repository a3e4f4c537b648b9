// Compressing a big part as it is written, as raw deflate the way the archive stores it: on this thread, or in
// independent chunks on worker threads while the writer goes on producing the part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim::io {

struct Deflated {
    std::vector<std::string> pieces;  // one raw deflate stream, in pieces
    std::uint32_t crc = 0;            // CRC-32 of the expanded bytes
};

class PartDeflater {
public:
    virtual ~PartDeflater() = default;
    virtual void Put(std::string_view bytes) = 0;
    virtual Deflated Finish() = 0;
};

// One stream on the calling thread.
std::unique_ptr<PartDeflater> MakeSerialDeflater(int level);

// Chunks of `chunk` bytes, each compressed on a thread of its own with the previous chunk's last 32 KB as its
// dictionary and ended by a sync flush (the last one ends the stream), so their concatenation is one stream.
// Chunks are cut by byte count alone, so the result depends only on the bytes put. At most `in_flight` chunks are
// held at a time, Put waiting for the oldest when that many are; the deflater waits for all of them when it goes.
std::unique_ptr<PartDeflater> MakeChunkedDeflater(int level, std::size_t chunk, std::size_t in_flight);

// Chunks of 1 MB when there is a second core to compress on, one stream otherwise.
std::unique_ptr<PartDeflater> MakePartDeflater(int level);

}  // namespace sim::io
