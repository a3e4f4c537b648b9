#include "sim/io/read_ahead.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace sim::io {

namespace {

// Parts up to one piece of the XML parser are read in one go; a thread would only add its start.
constexpr std::uint64_t kAheadFrom = 1u << 20;
// The worker stays at most this far ahead of the parser: a few buffers, so memory stays bounded however big the
// part. A buffer is as big as the piece the parser asks for, so a piece is mostly one copy out of one buffer
// (buffers of 256 KB measured slower: the hand-overs and the copies between cores ate what inflating elsewhere won).
constexpr std::size_t kBuffer = 1u << 20;
constexpr std::size_t kBuffers = 3;

class Ahead {
public:
    explicit Ahead(XmlPieces source) : source_(std::move(source)) {
        for (std::size_t i = 0; i < kBuffers; ++i) free_.push_back(Buffer{std::make_unique<char[]>(kBuffer), 0});
    }
    ~Ahead() {
        if (!worker_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        emptied_.notify_one();
        worker_.join();
    }
    // Starts the worker; false when no thread can be had.
    bool Start() {
        try {
            worker_ = std::thread([this] { Work(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }
    // The source back, for reading on the caller's thread when the worker could not start.
    XmlPieces TakeSource() { return std::move(source_); }
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // Fills `into` as far as the part goes (as a direct read would), waiting for the worker where it must.
    std::size_t Read(char* into, std::size_t capacity) {
        std::size_t got = 0;
        while (got < capacity) {
            // A failure after some bytes waits for the next call, so the parser sees those bytes first.
            if (at_ == current_.size && !Next(got == 0)) break;
            std::size_t n = std::min(capacity - got, current_.size - at_);
            std::memcpy(into + got, current_.bytes.get() + at_, n);
            at_ += n;
            got += n;
        }
        return got;
    }

private:
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    // Gives the spent buffer back and takes the next filled one; false at the part's end. Once the bytes before a
    // failure are spent, throws what the source threw (when `may_throw`; false otherwise).
    bool Next(bool may_throw) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (current_.bytes) {
            free_.push_back(std::move(current_));
            emptied_.notify_one();
        }
        current_ = {};
        at_ = 0;
        filled_.wait(lock, [&] { return !full_.empty() || ended_; });
        if (full_.empty()) {
            if (failure_ && may_throw) std::rethrow_exception(failure_);
            return false;
        }
        current_ = std::move(full_.front());
        full_.pop_front();
        return true;
    }

    void Work() {
        for (;;) {
            Buffer buffer;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                emptied_.wait(lock, [&] { return stop_ || !free_.empty(); });
                if (stop_) return;
                buffer = std::move(free_.back());
                free_.pop_back();
            }
            std::exception_ptr failure;
            try {
                buffer.size = source_(buffer.bytes.get(), kBuffer);
            } catch (...) {
                failure = std::current_exception();
            }
            bool last = failure || buffer.size == 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (last) {
                    failure_ = failure;
                    ended_ = true;
                } else {
                    full_.push_back(std::move(buffer));
                }
            }
            filled_.notify_one();
            if (last) return;
        }
    }

    XmlPieces source_;  // called on the worker only
    std::mutex mutex_;
    std::condition_variable filled_;   // the worker filled a buffer or ended
    std::condition_variable emptied_;  // the reader gave a buffer back, or stops the worker
    std::deque<Buffer> full_;
    std::vector<Buffer> free_;
    bool ended_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    Buffer current_;  // the reader's: the buffer it takes bytes from
    std::size_t at_ = 0;
    std::thread worker_;
};

}  // namespace

bool WorthReadingAhead(std::uint64_t size) { return size > kAheadFrom && std::thread::hardware_concurrency() > 1; }

XmlPieces ReadAhead(XmlPieces source) {
    auto ahead = std::make_shared<Ahead>(std::move(source));
    if (!ahead->Start()) return ahead->TakeSource();
    return [ahead](char* into, std::size_t capacity) { return ahead->Read(into, capacity); };
}

}  // namespace sim::io
