/*
 * Interpolation, damping and rotation helpers for floats, vectors and quaternions. Angles are
 * degrees at the interface and radians inside, and blend factors are clamped to 0–1 except in
 * LerpUnclamped. Directions too short to normalise become the zero vector, which the rotation
 * builders test for and answer with the identity. SmoothDamp keeps its state in the caller's
 * velocity, which must be passed back in on the next step.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>
#include "engine/bits.h"

#include <glm/gtx/quaternion.hpp>

namespace engine::math {

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, v = 4 gives 0.6.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

// A negative maxDelta fails the first test and moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger value, about 0.001 at 1000. The tiny floor lets two
    // zeros pass the strict comparison below.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

namespace {
// The common core of both SmoothDamp forms: a cubic approximation of exp(-omega * dt), which
// keeps the step stable for any dt.
float DampFactor(float smoothTime, float deltaTime, float& omega) {
    // With smoothTime 0.5 and deltaTime 0.25, omega is 4 and x is 1, giving 1 / 2.715, about
    // 0.368, close to exp(-1).
    omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 0.0f;
    const float exp = DampFactor(smoothTime, deltaTime, omega);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the gap: the spring pulls towards a nearer, temporary target,
    // while originalTarget is kept for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when the step has passed the target from either direction. Landing on it
    // and zeroing the velocity stops the next step from carrying on past.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 d = target - current;
    const float sq = glm::dot(d, d);
    // The sign is tested before squaring, since the square would hide it; a negative step moves
    // away. The zero test also guards the division below.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec3 r = MoveTowards(Vec3(current, 0.0f), Vec3(target, 0.0f), maxDistanceDelta);
    return {r.x, r.y};
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 0.0f;
    const float exp = DampFactor(smoothTime, deltaTime, omega);
    const Vec3 originalTarget = target;
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = glm::dot(change, change);
    // Limited by length rather than per component, so the direction is kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;
    // Past the target (the step and the remaining way point in opposite directions): land on it.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3(0.0f);
    }
    return output;
}

bool PositionsEqual(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

float Angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * RAD2DEG;
}

// From +x to +y about +z is 90; swapping the two gives -90.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = Normalized(axis);
    if (n == Vec3(0.0f)) return kIdentity;
    return glm::angleAxis(degrees * DEG2RAD, n);
}

// The rightmost factor acts first: z, then x, then y. ToEulerAngles relies on this order.
Quat Euler(Vec3 degrees) {
    // The axes are unit already, so AngleAxis's normalising would leave them as they are.
    return glm::angleAxis(degrees.y * DEG2RAD, Vec3(0, 1, 0)) *
           glm::angleAxis(degrees.x * DEG2RAD, Vec3(1, 0, 0)) *
           glm::angleAxis(degrees.z * DEG2RAD, Vec3(0, 0, 1));
}

Quat EulerMemo::Remember(Vec3 degrees) {
    angles_ = {FloatBits(degrees.x), FloatBits(degrees.y), FloatBits(degrees.z)};
    rotation_ = Euler(degrees);
    valid_ = true;
    return rotation_;
}

Vec3 ToEulerAngles(Quat q) {
    // For R = Ry·Rx·Rz: R[1][2] = −sin x, R[1][0] = cos x sin z, R[1][1] = cos x cos z,
    // R[0][2] = sin y cos x, R[2][2] = cos y cos x (row, column); glm stores column-major.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    const float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y = 0.0f, z = 0.0f;
    // Near ±90 degrees of x, cos x vanishes and both atan2 calls would work on rounding noise.
    // There z stays 0 and y takes the combined turn: Euler angles (90, 30, 10) come back as about
    // (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));  // gimbal lock: fold z into y
    }
    auto wrap = [](float rad) {
        float d = std::fmod(rad * RAD2DEG, 360.0f);
        // -90 becomes 270. A tiny negative can round up to exactly 360 here, hence the last check.
        if (d < 0.0f) d += 360.0f;
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return kIdentity;
    return glm::normalize(glm::rotation(a, b));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0.0f)) return kIdentity;
    const Vec3 right = Normalized(glm::cross(up, f));
    // With up parallel to forward there is no sideways axis, so the shortest turn from +z is used.
    if (right == Vec3(0.0f)) return FromToRotation(Vec3(0, 0, 1), f);
    // Rebuilt from the other two axes, so the matrix is orthogonal even when up was not
    // perpendicular to forward.
    const Vec3 u = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

// Blends components and renormalises: the same arc as Slerp, but not at an even turning speed.
Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

float Angle(Quat a, Quat b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences under about
    // 0.16 degrees read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * RAD2DEG;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the goal. Otherwise, 90 degrees apart with a
    // limit of 30 gives t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::math
