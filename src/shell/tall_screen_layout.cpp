#include "shell/tall_screen_layout.h"

#include <cmath>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace beadline {
namespace {

// A decoration laid out by the interface is placed through its anchored position (its local
// position in the canvas); any other through its transform.
void Place(engine::Component& c, engine::Vec3 p) {
    if (auto* rect = c.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {p.x, p.y};
    } else {
        c.transform().SetLocalPosition(p);
    }
}

}  // namespace

double RoundAspect(double height, double width) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(height / width * 100.0) / 100.0;
}

double RoundedScreenAspect() {
    const engine::Vec2 size = engine::World::Current().input().screenSize();
    return RoundAspect(size.y, size.x);
}

void footerinmain::Start() {
    const double a = RoundedScreenAspect();
    if (a > 2.0) {
        Place(*this, {0.0f, -640.0f, 0.0f});
    } else if (a == 2.0) {
        Place(*this, {0.0f, -595.0f, 0.0f});
    }
}

void Headerinmain::Start() {
    const double a = tile();
    if (a > 2.0) {
        Place(*this, {0.0f, 632.0f, 0.0f});
    } else if (a == 2.0) {
        Place(*this, {0.0f, 580.0f, 0.0f});
    }
}

void homebg::Start() {
    if (RoundedScreenAspect() < 2.0) return;
    engine::Vec3 s = transform().localScale();
    s.y += 0.2f;
    transform().SetLocalScale(s);
}

void logox::Start() {
    if (RoundedScreenAspect() >= 2.0) Place(*this, {0.0f, 420.0f, 0.0f});
}

void MapFooter::Start() {
    if (RoundedScreenAspect() >= 2.0) Place(*this, {-119.0f, 367.0f, 0.0f});
}

void nuthome::Start() {
    if (RoundedScreenAspect() >= 2.0) Place(*this, {-191.0f, -460.0f, 0.0f});
}

}  // namespace beadline
