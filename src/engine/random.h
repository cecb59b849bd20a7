#pragma once
// The one seeded random source of a world. A small generator of our own (PCG32) so that a seed
// gives the same draws on every compiler and C++ library.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    /// Uniform real in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    std::uint32_t NextU32();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
