#pragma once
// The bit pattern of a float, for exact comparisons and memo keys (std::bit_cast is missing from
// the browser toolchain's C++ library).
#include <cstdint>
#include <cstring>

namespace engine {

inline std::uint32_t FloatBits(float f) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace engine
