/*
 * Converts between screen pixels and world units through 0…1 fractions of the screen, with the
 * camera's position at the middle.
 */
#include "engine/camera.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Camera* Camera::Main() {
    World* w = World::CurrentOrNull();
    return w ? w->FindObjectOfType<Camera>() : nullptr;
}

float Camera::aspect() const {
    const Vec2 s = world().input().screenSize();
    // A screen without height counts as square, which avoids dividing by zero.
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

Vec2 Camera::HalfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec2 size = world().input().screenSize();
    const Vec2 half = HalfExtents();
    const Vec3 c = transform().position();
    // Without a screen size, the fraction 0.5 yields the camera's centre.
    const float nx = size.x > 0.0f ? screen.x / size.x : 0.5f;  // 0…1 left to right
    const float ny = size.y > 0.0f ? screen.y / size.y : 0.5f;  // 0…1 top to bottom
    // Screen y runs down and world y up, hence the reversed sign: ny = 0.25 with half.y = 5 lands
    // 2.5 above the centre.
    return {c.x + (nx * 2.0f - 1.0f) * half.x, c.y + (1.0f - ny * 2.0f) * half.y, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 p) const {
    const Vec2 size = world().input().screenSize();
    const Vec2 half = HalfExtents();
    const Vec3 c = transform().position();
    const float nx = ((p.x - c.x) / half.x + 1.0f) * 0.5f;
    const float ny = (1.0f - (p.y - c.y) / half.y) * 0.5f;
    return {nx * size.x, ny * size.y};
}

}  // namespace engine
