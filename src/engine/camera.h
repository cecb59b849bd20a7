#pragma once
// The play camera: orthographic, portrait, looking down −z at the x–y plane from its object's
// position. It shows `orthographicSize` (5) world units above and below its centre; the visible
// width follows the screen's aspect ratio (Input::screenSize of its world).
// Screen coordinates are pixels with the origin at the top-left corner and y down.
#include "engine/component.h"
#include "engine/types.h"

namespace engine {

class Camera : public Component {
  public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;

    /// The first active camera of the current world, or nullptr.
    static Camera* Main();

    /// Screen width / height.
    float aspect() const;
    /// Half the visible width and height in world units.
    Vec2 HalfExtents() const;
    /// The world point under a screen point, on the plane z = 0.
    Vec3 ScreenToWorld(Vec2 screen) const;
    /// The screen point (pixels) of a world point; z is ignored.
    Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace engine
