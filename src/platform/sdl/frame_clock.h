#pragma once
// Turns real elapsed time into a whole number of fixed game steps. Time accumulates between
// presented frames; each frame runs as many 1/60 s steps as fit, but never more than
// `maxStepsPerFrame`: after a stall (a debugger, a dragged window, a slow disk) the game skips
// the lost time instead of running a burst of catch-up steps that would stall it further.
// Pure arithmetic on the times it is given, so tests feed it synthetic times.
namespace platform::sdl {

class FrameClock {
  public:
    explicit FrameClock(double step = 1.0 / 60.0, int maxStepsPerFrame = 5)
        : step_(step), maxSteps_(maxStepsPerFrame) {}

    /// Adds `elapsedSeconds` of real time (negative counts as 0) and returns how many steps to
    /// run now. Time beyond the cap is dropped; what is left over stays for the next frame.
    int Advance(double elapsedSeconds);

    /// Leftover time not yet turned into a step, seconds (always below one step after Advance).
    double pending() const { return accumulator_; }
    double step() const { return step_; }
    int maxStepsPerFrame() const { return maxSteps_; }

  private:
    double step_;
    int maxSteps_;
    double accumulator_ = 0.0;
};

}  // namespace platform::sdl
