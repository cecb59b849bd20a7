#include "content/screen_fader_object.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/screen_fader.h"

namespace beadline {

engine::Object& CreateScreenFader(engine::World& world, engine::Transform* parent) {
    engine::Object& o = world.CreateObject("ScreenFader", parent);
    if (parent == nullptr) world.DontDestroyOnLoad(o);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& image = o.AddComponent<engine::Image>();
    image.color = engine::Color::Black();
    image.SetEnabled(false);
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddState("ScreenFader_In");
    animator.AddState("ScreenFader_Out");
    animator.AddTriggerTransition(engine::Animator::ANY_STATE, "fade_out", "ScreenFader_Out");
    animator.AddTriggerTransition(engine::Animator::ANY_STATE, "fade_in", "ScreenFader_In");
    auto& fader = o.AddComponent<ScreenFader>();
    fader.animator = animator;
    fader.image = image;
    return o;
}

}  // namespace beadline
