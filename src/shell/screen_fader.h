#pragma once
// ScreenFader: the persistent full-screen fade between scenes. Its animator has the triggers
// "fade_out" and "fade_in" and the state "ScreenFader_Out" (screen covered); its image covers the
// screen while enabled. When a scene has loaded while the screen is covered, it fades in.
#include <functional>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace beadline {

class ScreenFader : public engine::Component {
  public:
    static constexpr double DURATION = 0.37;
    static engine::Ref<ScreenFader> instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> image;

    /// "fade_out" and the image on; onComplete (if any) DURATION later.
    void FadeOut(std::function<void()> onComplete);
    /// "fade_in"; DURATION later the image off and onComplete (if any).
    void FadeIn(std::function<void()> onComplete);
    /// FadeOut, then the scene change without a fade.
    void GotoScene(int sceneIndex);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace beadline
