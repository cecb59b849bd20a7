#pragma once
// One level played headless in its own World at the fixed step: the level scene (templates,
// level driver, chains, cannon and score), stepped frame by frame, and the summary of the run.
#include <cstdint>
#include <string>

#include "engine/world.h"
#include "level/attacks.h"

namespace app {

struct RunSummary {
    std::string level;
    std::uint64_t seed = 0;
    std::string result;  // "won", "lost" or "running" (stopped by the time limit)
    double seconds = 0.0;
    int score = 0;
    int stars = 0;
    int shots = 0;
    int fallen = 0;
    /// One line: "Level_1 seed 3: won in 212.4 s, score 18432, 3 stars, 97 shots, 0 fallen".
    std::string ToString() const;
};

class HeadlessLevel {
public:
    HeadlessLevel(const beadline::Attacks& attacks, std::string name, std::uint64_t seed);

    void Step() { world.Step(); }
    /// The level has ended (won or lost).
    bool Finished() const;
    RunSummary Summary(int shots) const;

    engine::World world;

private:
    std::string name_;
    std::uint64_t seed_;
};

}  // namespace app
