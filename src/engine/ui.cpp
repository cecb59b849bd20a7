/*
 * Turns anchored rectangles into canvas coordinates and uses them to decide which control the
 * pointer is over. Controls join the list when enabled, and each UI stage converts the pointer
 * position to canvas units, hit tests that list and turns a press and release into a click. The
 * pressed control is the state carried from one stage to the next.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

const RectTransform* RectTransform::ParentRectTransform() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (const auto* rt = t->object().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* rt = ParentRectTransform()) return rt->CanvasRect();
    return {Vec2(0.0f), world().ui().CanvasSize()};
}

Rect RectTransform::CanvasRect() const {
    return CanvasRectIn(ParentRect());
}

// Equal anchors give a span of zero, so sizeDelta is then the whole size: in a 540 × 960 parent
// the default values give (220, 430) to (320, 530).
Rect RectTransform::CanvasRectIn(Rect parent) const {
    const Vec2 lo = parent.min + anchorMin * parent.size();
    const Vec2 hi = parent.min + anchorMax * parent.size();
    const Vec2 size = hi - lo + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - pivot * size;
    return {min, min + size};
}

// Solves the size formula of CanvasRectIn for sizeDelta: a width of 500 with anchors 0 and 1 in a
// 540 wide parent stores -40.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    const auto a = static_cast<glm::length_t>(axis);
    sizeDelta[a] = size - (anchorMax[a] - anchorMin[a]) * parent.size()[a];
}

void Selectable::OnEnable() {
    world().ui().Register(*this);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the event, so a listener that sets the same value again returns above instead
    // of recursing.
    isOn_ = on;
    if (notify) onValueChanged.Invoke(isOn_);
}

float UiSystem::ScaleFactor() const {
    const Vec2 screen = world_->input().screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at a match of 0.5 give 1, not
    // 1.25.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Vec2 UiSystem::CanvasSize() const {
    return world_->input().screenSize() / ScaleFactor();
}

Vec2 UiSystem::ScreenToCanvas(Vec2 screen) const {
    const float s = ScaleFactor();
    return {screen.x / s, (world_->input().screenSize().y - screen.y) / s};
}

Vec2 UiSystem::CanvasToScreen(Vec2 canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, world_->input().screenSize().y - canvas.y * s};
}

void UiSystem::Register(Selectable& s) {
    // Enabling a control again moves it to the end without a duplicate; HitTest relies on that
    // order.
    std::erase_if(controls_, [&](const Ref<Selectable>& r) { return !r || r.get() == &s; });
    controls_.emplace_back(&s);
}

namespace {

// The drawing layer a control is drawn in: that of its outermost ancestor with a layer, as the
// renderer draws it.
int DrawingLayer(const Component& c) {
    int layer = 0;
    // A sortingOrder of zero or below leaves the layer found so far.
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent())
        if (const auto* rt = t->object().GetComponent<RectTransform>(); rt && rt->sortingOrder > 0)
            layer = rt->sortingOrder;
    return layer;
}

}  // namespace

Rect UiSystem::CanvasRectOnce(const RectTransform& rt, Rect canvas) const {
    if (rt.hitTest_ == hitTest_) return rt.hitRect_;
    const RectTransform* parent = rt.ParentRectTransform();
    rt.hitRect_ = rt.CanvasRectIn(parent ? CanvasRectOnce(*parent, canvas) : canvas);
    rt.hitTest_ = hitTest_;
    return rt.hitRect_;
}

Selectable* UiSystem::HitTest(Vec2 canvasPoint) const {
    Selectable* best = nullptr;
    int bestLayer = 0;
    // Raised before use, so the initial stamp 0 of a RectTransform never matches a test.
    ++hitTest_;
    const Rect canvas{Vec2(0.0f), CanvasSize()};
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Selectable* s = it->get();
        if (s == nullptr || !s->isActiveAndEnabled()) continue;
        const auto* rt = s->GetComponent<RectTransform>();
        if (rt == nullptr || !CanvasRectOnce(*rt, canvas).Contains(canvasPoint)) continue;
        const int layer = DrawingLayer(*s);
        // Strictly greater, so on a tie the control enabled later, met first here, stays.
        if (best == nullptr || layer > bestLayer) {
            best = s;
            bestLayer = layer;
        }
    }
    return best;
}

void UiSystem::Step() {
    std::erase_if(controls_, [](const Ref<Selectable>& r) { return !r; });
    Input& in = world_->input();
    Selectable* hit = HitTest(ScreenToCanvas(in.pointerScreen()));
    in.SetPointerOverControl(hit != nullptr);
    // Handled before the release, so both in one frame can still click; a press over nothing
    // clears it.
    if (in.pointerPressed()) pressed_ = hit;
    if (in.pointerReleased()) {
        Selectable* pressed = pressed_.get();
        // Cleared before Click runs its callbacks, and even when no click follows.
        pressed_.Reset();
        if (pressed != nullptr && pressed == hit && hit->interactable) hit->Click();
    }
}

}  // namespace engine
