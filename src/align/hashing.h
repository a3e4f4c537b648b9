// The 64-bit mixing the fingerprints share.
#pragma once

#include <cstdint>

namespace align {

inline std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline std::uint64_t Combine(std::uint64_t seed, std::uint64_t value) { return Mix(seed ^ Mix(value)); }

inline std::uint64_t Key(std::uint32_t high, std::uint32_t low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace align
