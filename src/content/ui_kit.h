#pragma once
// Small builders for interface objects, so scene and dialog code reads as layout. Positions and
// sizes are canvas units (540 × 960 reference, y up); `anchor` is where in the parent the
// object's centre is pinned, as fractions of the parent rectangle.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/types.h"
#include "engine/ui.h"

namespace content {

/// A rectangle pinned at `anchor` of the parent, `size` big, its centre `offset` away.
engine::Object& UiRect(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size);
/// A rectangle covering its parent, inset by `inset` on every side.
engine::Object& UiFill(engine::Transform& parent, std::string name, float inset = 0.0f);

engine::Image& AddImage(engine::Object& o, std::string_view sprite,
                        engine::Color color = engine::Color::White());
engine::Text& AddText(engine::Object& o, std::string text, float fontSize,
                      engine::Color color = engine::Color::White());

/// Text of several lines ("\n" between them) in `o`: one label per line, stacked and centred.
void AddLines(engine::Object& o, std::string_view text, float fontSize,
              engine::Color color = engine::Color::White());

/// A labelled button with a sprite background; `onClick` runs on click.
engine::Button& UiButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                         engine::Vec2 offset, engine::Vec2 size, std::string_view sprite,
                         std::string label, std::function<void()> onClick, float fontSize = 30.0f);
/// An icon button: a sprite background with an icon picture on it.
engine::Button& UiIconButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, float size, std::string_view icon,
                             std::function<void()> onClick);

// The game's interface palette.
inline constexpr engine::Color INK{0.24f, 0.16f, 0.36f, 1.0f};        // text on light panels
inline constexpr engine::Color CREAM{1.0f, 0.97f, 0.9f, 1.0f};        // text on dark buttons
inline constexpr engine::Color GOLD{1.0f, 0.83f, 0.3f, 1.0f};         // titles, highlights
inline constexpr engine::Color SHADE{0.05f, 0.03f, 0.12f, 0.62f};     // dim behind dialogs
inline constexpr engine::Color TITLE_BAND{0.55f, 0.3f, 0.85f, 1.0f};  // dialog title ribbon

}  // namespace content
