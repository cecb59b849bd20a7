/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; both Range forms draw through
 * NextU32, so each call advances the one shared sequence.
 */
#include "engine/random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while a shift by 0 gives
    // the value unchanged.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // limit is 2^32 mod span. For a span of 6 it is 4, so draws 0 to 3 are repeated and the rest
    // split evenly into six.
    std::uint32_t r;
    do {
        r = NextU32();
    } while (r < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + (r % span));
}

float Random::Range(float min, float max) {
    // 24 bits map exactly onto floats in [0, 1], with both ends reachable.
    const double u = static_cast<double>(NextU32() >> 8u) / static_cast<double>((1u << 24u) - 1u);
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace engine
