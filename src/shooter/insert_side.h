#pragma once
// Where a fired ball goes when it strikes a chain ball: in front of it (point A, one spacing
// ahead along the path) or behind it (point B). The nearer point wins unless it is less than
// SIDE_FACTOR times nearer and the other one lies more than SIDE_FACTOR times closer to the
// line of flight, so a ball aimed along the chain slides in where it points.
#include "engine/types.h"

namespace beadline {

enum class InsertSide { Front, Back };

struct InsertSideChoice {
    static constexpr float SIDE_FACTOR = 1.5f;

    /// Angle in degrees between two vectors; 0 when either has length 0.
    static float AngleBetween(engine::Vec3 a, engine::Vec3 b);

    /// `position` is the flying ball's, `flyingDirection` its velocity direction.
    static InsertSide Choose(engine::Vec3 position, engine::Vec3 flyingDirection,
                             engine::Vec3 front, engine::Vec3 back);
};

}  // namespace beadline
