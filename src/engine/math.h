#pragma once
// Vector, rotation and scalar helpers with the exact semantics game code relies on. Angles taken
// or returned by these helpers are in degrees; rotations are unit quaternions (glm underneath).
#include <array>
#include <cstdint>
#include <limits>

#include "engine/bits.h"
#include "engine/types.h"

namespace engine::math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
inline constexpr float INFINITY_F = std::numeric_limits<float>::infinity();

// --- scalars ---------------------------------------------------------------------------------
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
/// a + (b − a) × t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a = b.
float InverseLerp(float a, float b, float v);
/// Moves current towards target by at most maxDelta; never passes the target.
float MoveTowards(float current, float target, float maxDelta);
/// True when a and b agree within a relative tolerance of 1e-6 (with a floor of 8 × the
/// smallest float for values near zero): |a − b| < max(1e-6 × max(|a|, |b|), 8 × ε).
bool Approximately(float a, float b);
/// Critically damped smoothing of a value towards target. `velocity` is read and updated;
/// smoothTime is roughly the time to reach the target (at least 1e-4); the change is limited to
/// maxSpeed × smoothTime. Never overshoots: a step that would pass the target lands on it and
/// stops the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY_F);

// --- vectors ---------------------------------------------------------------------------------
Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
/// Moves current towards target by at most maxDistanceDelta; never passes the target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
/// SmoothDamp for points (see the float version); the overshoot guard works on the whole vector.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY_F);
/// Two positions are equal when their squared distance is below 1e-10.
bool PositionsEqual(Vec3 a, Vec3 b);
/// Unsigned angle between two vectors in degrees, 0…180; 0 when either is (nearly) zero.
float Angle(Vec3 from, Vec3 to);
/// Angle from `from` to `to` in degrees, negative when the turn is clockwise about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Normalised copy; the zero vector for vectors of length 1e-5 or less.
Vec3 Normalized(Vec3 v);

// --- rotations -------------------------------------------------------------------------------
/// Rotation by z degrees about z, then x degrees about x, then y degrees about y (the usual
/// engine order for Euler angles).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Euler for a caller that often asks for the same angles again: keeps the last answer and
/// reuses it while the angles are the same bit for bit, so it always returns exactly Euler(x).
class EulerMemo {
  public:
    Quat operator()(Vec3 degrees) {
        if (valid_ && FloatBits(degrees.x) == angles_[0] && FloatBits(degrees.y) == angles_[1] &&
            FloatBits(degrees.z) == angles_[2])
            return rotation_;
        return Remember(degrees);
    }

  private:
    Quat Remember(Vec3 degrees);

    std::array<std::uint32_t, 3> angles_{};
    Quat rotation_ = kIdentity;
    bool valid_ = false;
};
/// Inverse of Euler: angles in degrees, each in [0, 360).
Vec3 ToEulerAngles(Quat q);
/// Rotation about `axis` (need not be unit length) by `degrees`.
Quat AngleAxis(float degrees, Vec3 axis);
/// The shortest rotation taking direction `from` to direction `to`; identity for a zero vector.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Rotation whose local +z points along `forward` and whose local +y is as close to `up` as
/// possible. Identity for a zero forward; when forward and up are parallel, the shortest
/// rotation from +z to forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
/// Spherical blend along the shorter arc, t clamped to [0, 1]; the result is normalised.
Quat Slerp(Quat a, Quat b, float t);
/// Component-wise blend along the shorter arc, t clamped to [0, 1], then normalised.
Quat Lerp(Quat a, Quat b, float t);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle in degrees between two rotations, 0…180.
float Angle(Quat a, Quat b);

}  // namespace engine::math
