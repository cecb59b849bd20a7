/*
 * Looks guides up by kind and forwards Show and Done to the first match; an absent kind is
 * ignored.
 */
#include "shell/guide_controller.h"

#include "engine/world.h"

namespace beadline {

engine::Ref<GuideController> GuideController::instance;

void GuideController::Awake() {
    instance = this;
}

void GuideController::OnDestroy() {
    // Clears the reference just when it is still this object, so a controller that registered
    // later keeps its place.
    if (instance == this) instance.Reset();
}

void GuideController::Refresh() {
    guides.clear();
    for (Guide* g : world().FindObjectsOfType<Guide>()) guides.emplace_back(g);
}

Guide* GuideController::First(Guide::Type type) const {
    // The list may be older than the guides in it, so references that have become empty are
    // skipped.
    for (const auto& g : guides)
        if (g && g->type == type) return g.get();
    return nullptr;
}

void GuideController::Show(Guide::Type type) {
    Refresh();
    if (Guide* g = First(type)) g->Show();
}

bool GuideController::IsShowing(Guide::Type type) const {
    const Guide* g = First(type);
    return g != nullptr && g->content && g->content->activeSelf();
}

void GuideController::Done(Guide::Type type) {
    Refresh();
    if (Guide* g = First(type)) g->Done();
}

}  // namespace beadline
