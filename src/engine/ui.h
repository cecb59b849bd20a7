#pragma once
// Interface widgets in a canvas of the portrait reference resolution 540 × 960 units.
//
// Canvas coordinates: origin at the bottom-left corner, y up. The canvas covers the whole screen:
// it is the reference resolution scaled to the screen size (blending the width and height
// ratios as `UiSystem::matchWidthOrHeight` says), so its size in canvas units can differ from
// 540 × 960 on screens of another shape.
//
// A RectTransform places its object's rectangle relative to the rectangle of the nearest
// ancestor with a RectTransform (or the canvas): anchors as fractions of the parent rectangle,
// a size added to the anchored span, a pivot, and the pivot's offset from the anchors.
// Image, Text, Button and Toggle are plain data for the renderer apart from the clicks; Button
// and Toggle (the interactive controls) need a RectTransform on their object.
//
// The UI stage (see world.h) runs right after input is latched: it decides whether the pointer
// is over an active control (Input::pointerOverControl) and delivers clicks. A click is a press
// and a release both over the same interactable control; onClick (or the toggle's flip) runs in
// the UI stage of the release frame, before any Update.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/types.h"

namespace engine {

class World;

struct Rect {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchor point(s)
    Vec2 sizeDelta{100.0f, 100.0f};     // size beyond the anchored span
    /// Drawing layer of this object and its subtree: the ordinary interface is 0, drawn in
    /// hierarchy order; a subtree of a higher layer draws over every lower one, wherever it
    /// stands in the hierarchy (the persistent toast and screen fader over any scene).
    int sortingOrder = 0;

    /// The rectangle in canvas coordinates.
    Rect CanvasRect() const;
    /// Width and height in canvas units.
    Vec2 size() const { return CanvasRect().size(); }
    /// Sets the size along one axis (0: x, 1: y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

  private:
    friend class UiSystem;
    Rect ParentRect() const;
    /// The nearest RectTransform above this one, or nullptr under the canvas itself.
    const RectTransform* ParentRectTransform() const;
    /// The rectangle this one takes inside its parent's.
    Rect CanvasRectIn(Rect parent) const;

    // The rectangle the UI stage's hit test numbered hitTest_ worked out (0: none yet).
    mutable std::uint64_t hitTest_ = 0;
    mutable Rect hitRect_;
};

/// A picture: sprite name, colour, and how much of it is shown.
class Image final : public Component {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1.0f;  // 0…1
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom
    bool fillClockwise = true;
    bool filled = false;  // false: fillAmount is ignored and the whole picture shows
};

/// A text label.
class Text final : public Component {
  public:
    enum class Alignment { Left, Center, Right };
    std::string text;
    float fontSize = 32.0f;
    Color color = Color::White();
    Alignment alignment = Alignment::Center;
};

/// Base of the interactive controls. A subclass that overrides OnEnable calls this one's, which
/// registers the control with the UI stage.
class Selectable : public Component {
  public:
    /// A control that is not interactable still counts as "under the pointer" but never clicks.
    bool interactable = true;
    void OnEnable() override;

  protected:
    friend class UiSystem;
    virtual void Click() = 0;
};

class Button : public Selectable {
  public:
    Event<> onClick;

  protected:
    void Click() override { onClick.Invoke(); }
};

class Toggle : public Selectable {
  public:
    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes, unless notify is false.
    void SetIsOn(bool on, bool notify = true);
    Event<bool> onValueChanged;

  protected:
    void Click() override { SetIsOn(!isOn_); }

  private:
    bool isOn_ = false;
};

/// The UI stage of a World.
class UiSystem {
  public:
    explicit UiSystem(World& world) : world_(&world) {}

    Vec2 referenceResolution{540.0f, 960.0f};
    /// 0: the canvas width follows the screen width; 1: the height follows; between: blended.
    float matchWidthOrHeight = 0.0f;

    /// Canvas size for the current screen, canvas units.
    Vec2 CanvasSize() const;
    /// Canvas units per screen pixel are 1 / ScaleFactor().
    float ScaleFactor() const;
    /// Screen pixels (origin top-left, y down) to canvas coordinates, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    /// The topmost active control at a canvas point, or nullptr: the one in the highest drawing
    /// layer (RectTransform::sortingOrder), and within a layer the one enabled last.
    Selectable* HitTest(Vec2 canvasPoint) const;

    /// UI stage: hit test, pointer-over-control flag and clicks.
    void Step();

  private:
    friend class Selectable;
    void Register(Selectable& s);
    /// RectTransform::CanvasRect, taking each rectangle above from this hit test's ones once
    /// worked out.
    Rect CanvasRectOnce(const RectTransform& rt, Rect canvas) const;

    World* world_;
    std::vector<Ref<Selectable>> controls_;  // in the order they were last enabled
    Ref<Selectable> pressed_;
    // The number of the hit test under way: a RectTransform stamped with it keeps the rectangle
    // this test worked out, where the controls share their ancestors. Nothing moves during the
    // test, so each comes out as CanvasRect would give it.
    mutable std::uint64_t hitTest_ = 0;
};

}  // namespace engine
