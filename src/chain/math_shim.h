/*
 * Tolerant float comparison and damped motion towards a target; SmoothDamp stores nothing, so the
 * caller must hand the same velocity back on every step.
 */
#pragma once
// TEMPORARY stand-ins for the engine's math helpers; deleted when engine/math.h is merged.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/types.h"

namespace engine {

inline bool Approximately(float a, float b) {
    // The tolerance scales with the larger value, and its floor near 9.5e-7 lets values around
    // zero still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::epsilon() * 8.0f);
}

inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const Vec3 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    if (len > maxChange && len > 0.0f) change = change / len * maxChange;
    // The aim point follows the capped change; originalTo keeps the real target for the overshoot
    // test.
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;
    // A positive dot product means the step passed the real target, so it lands there and velocity
    // becomes zero.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace engine
