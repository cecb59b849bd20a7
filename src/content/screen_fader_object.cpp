/*
 * Builds one black image stretched over its parent and fades it by changing its alpha. A trigger
 * moves the animator to its in or out state, and FaderMotion then turns the time spent in that
 * state into alpha. ScreenFader and FaderMotion sit on the same object and share its animator and
 * image through the references set here.
 */
#include "content/screen_fader_object.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/screen_fader.h"

namespace beadline {
namespace {

// The look of the fade: the black darkens over the fade-out and clears over the fade-in.
class FaderMotion : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> image;

    void LateUpdate() override {
        if (!animator || !image) return;
        const float t = std::clamp(
            animator->stateTime() / static_cast<float>(ScreenFader::DURATION), 0.0f, 1.0f);
        // Only the out state darkens. A quarter of the way through DURATION alpha is 0.25 going
        // out and 0.75 coming in; the clamp holds the end value afterwards.
        image->color.a = animator->IsInState("ScreenFader_Out") ? t : 1.0f - t;
    }
};

}  // namespace

engine::Object& CreateScreenFader(engine::World& world, engine::Transform* parent) {
    engine::Object& o = world.CreateObject("ScreenFader", parent);
    if (parent == nullptr) world.DontDestroyOnLoad(o);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.sortingOrder = SCREEN_FADER_LAYER;
    auto& image = o.AddComponent<engine::Image>();
    image.color = engine::Color::Black();
    // Starts disabled, so the opaque black just set does not cover the opening scene.
    image.SetEnabled(false);
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddState("ScreenFader_In");
    animator.AddState("ScreenFader_Out");
    animator.AddTriggerTransition(engine::Animator::ANY_STATE, "fade_out", "ScreenFader_Out");
    animator.AddTriggerTransition(engine::Animator::ANY_STATE, "fade_in", "ScreenFader_In");
    auto& fader = o.AddComponent<ScreenFader>();
    fader.animator = animator;
    fader.image = image;
    auto& motion = o.AddComponent<FaderMotion>();
    motion.animator = animator;
    motion.image = image;
    return o;
}

}  // namespace beadline
