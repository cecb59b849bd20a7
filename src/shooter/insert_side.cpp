/*
 * Picks the side for an inserted ball: the nearer of two points wins, unless the distances are
 * close and the flight points clearly more towards the other.
 */
#include "shooter/insert_side.h"

#include <algorithm>
#include <cmath>

namespace beadline {

float InsertSideChoice::AngleBetween(engine::Vec3 a, engine::Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A zero vector has no direction and would divide by zero.
    if (la == 0.0f || lb == 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

InsertSide InsertSideChoice::Choose(engine::Vec3 position, engine::Vec3 flyingDirection,
                                    engine::Vec3 front, engine::Vec3 back) {
    const engine::Vec3 toFront = front - position, toBack = back - position;
    const float dA = glm::dot(toFront, toFront), dB = glm::dot(toBack, toBack);
    const float aA = AngleBetween(flyingDirection, toFront);
    const float aB = AngleBetween(flyingDirection, toBack);
    // Distances are squared, so SIDE_FACTOR compares squares; a tie falls through to Back by
    // default.
    if (dA < dB)
        return (dA > dB / SIDE_FACTOR && aB < aA / SIDE_FACTOR) ? InsertSide::Back
                                                                : InsertSide::Front;
    return (dB > dA / SIDE_FACTOR && aA < aB / SIDE_FACTOR) ? InsertSide::Front : InsertSide::Back;
}

}  // namespace beadline
