#pragma once
// The fit of the game's portrait logical screen (540 × 960) into a window of any shape: the
// largest uniform scale that fits, centred, with bars on the two remaining sides. Drawing and
// pointer input share this one transform, so a click lands where the picture shows it.
#include "engine/types.h"

namespace platform::sdl {

struct Letterbox {
    float scale = 1.0f;         // output units per logical pixel
    engine::Vec2 offset{0.0f};  // top-left corner of the logical area, output units
    engine::Vec2 logical{540.0f, 960.0f};

    /// Fits `logicalSize` into an output of `outputSize` (pixels or window points).
    static Letterbox Fit(engine::Vec2 outputSize, engine::Vec2 logicalSize = {540.0f, 960.0f});

    /// Output position (origin top-left) to logical pixels; points in the bars map outside
    /// 0..logical.
    engine::Vec2 ToLogical(engine::Vec2 output) const { return (output - offset) / scale; }
    engine::Vec2 ToOutput(engine::Vec2 logicalPoint) const { return logicalPoint * scale + offset; }
    /// The logical point clamped into the logical area (a drag that leaves the picture).
    engine::Vec2 ToLogicalClamped(engine::Vec2 output) const;
};

}  // namespace platform::sdl
