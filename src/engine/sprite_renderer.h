#pragma once
// What a renderer needs to draw a sprite at its object's transform. Plain data: game code sets
// the fields, the render backend reads them at the render stage.
#include <string>

#include "engine/component.h"
#include "engine/types.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    std::string sprite;  // sprite name, looked up by the renderer
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws over lower
    bool flipX = false;
    bool flipY = false;
    bool visible = true;
};

}  // namespace engine
