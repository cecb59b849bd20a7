/*
 * Computes the uniform scale and centring offset, and clamps mapped points to the logical area.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace platform::sdl {

Letterbox Letterbox::Fit(engine::Vec2 outputSize, engine::Vec2 logicalSize) {
    Letterbox box;
    box.logical = logicalSize;
    // An empty size keeps scale 1, so ToLogical has no zero divisor.
    if (outputSize.x <= 0.0f || outputSize.y <= 0.0f || logicalSize.x <= 0.0f ||
        logicalSize.y <= 0.0f)
        return box;
    // A 1080 × 1080 output gives min(2, 1.125) = 1.125 and side bars of 236.25.
    box.scale = std::min(outputSize.x / logicalSize.x, outputSize.y / logicalSize.y);
    box.offset = (outputSize - logicalSize * box.scale) * 0.5f;
    return box;
}

engine::Vec2 Letterbox::ToLogicalClamped(engine::Vec2 output) const {
    return glm::clamp(ToLogical(output), engine::Vec2(0.0f), logical);
}

}  // namespace platform::sdl
