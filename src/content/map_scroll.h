#pragma once
// Drags the map's content rectangle up and down with the pointer, within its bounds. A drag
// longer than a few units moves the list; a short press still clicks the button under it. The
// mouse wheel scrolls it too, a notch at a time, unless a dialog is open over the map.
#include "engine/component.h"
#include "engine/types.h"

namespace engine {
class RectTransform;
}

namespace content {

class MapScroll : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewport;
    /// Canvas units one wheel notch moves the content.
    float wheelStep = 120.0f;

    void Update() override;
    /// The lowest and highest anchored y the content may take.
    engine::Vec2 Bounds() const;

  private:
    bool dragging_ = false;
    float lastY_ = 0.0f;
};

}  // namespace content
