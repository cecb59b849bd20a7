#pragma once
// BonusText: a floating "+N" made of two text layers (found among its children when it starts).
// Whoever creates it sets `text` and fades it; it removes itself after LIFETIME.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace beadline {

class BonusText : public engine::Component {
  public:
    static constexpr double LIFETIME = 1.0;

    std::vector<engine::Ref<engine::Text>> textMeshs;
    std::string text;

    /// Sets the alpha of both layers, keeping their colours.
    void SetAlpha(float alpha);

    void Start() override;
    void Update() override;
};

}  // namespace beadline
