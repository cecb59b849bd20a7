#include "platform/sdl/frame_clock.h"

#include <algorithm>

namespace platform::sdl {

int FrameClock::Advance(double elapsedSeconds) {
    accumulator_ += std::max(0.0, elapsedSeconds);
    int steps = 0;
    while (accumulator_ >= step_ && steps < maxSteps_) {
        accumulator_ -= step_;
        ++steps;
    }
    // Capped: forget the backlog rather than carry it into the next frames.
    if (steps == maxSteps_) accumulator_ = std::min(accumulator_, step_ * 0.999);
    return steps;
}

}  // namespace platform::sdl
