#pragma once
// A polyline drawn as a wide ribbon with smooth joins: the track of a path, with an optional
// sprite at its last point (the hole). Plain data like SpriteRenderer: game code sets the
// fields, the render backend reads them at the render stage and sorts it among the sprites by
// sortingOrder (then creation order).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/types.h"

namespace engine {

class LineRenderer : public Component {
  public:
    /// World-space points (z is ignored), first to last.
    std::vector<Vec3> points;
    /// Ribbon width in world units.
    float width = 0.7f;
    Color color = Color::White();
    /// Cross-section image stretched along the line (its height runs across the ribbon); empty
    /// draws a flat ribbon in `color`.
    std::string sprite;
    /// Drawn centred on the last point, `endSize` world units across; empty for none.
    std::string endSprite;
    float endSize = 1.0f;
    int sortingOrder = 0;
    bool visible = true;
};

}  // namespace engine
