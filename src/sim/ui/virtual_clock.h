// Time as the embedded host's waits see it: Sleep advances the clock instead of blocking, so a test that
// runs a polling loop finishes at once and can still tell how long the loop would have waited.
#pragma once

#include <cstdint>

namespace sim {

class VirtualClock {
public:
    void Advance(std::int64_t milliseconds) {
        if (milliseconds > 0) elapsed_ += milliseconds;
    }
    std::int64_t ElapsedMilliseconds() const { return elapsed_; }

private:
    std::int64_t elapsed_ = 0;
};

}  // namespace sim
