/*
 * Covers and uncovers the screen through animator triggers, with timers running the follow-up
 * steps after DURATION. GotoScene fades out and then loads; the sceneLoaded listener set in Awake
 * starts the fade in.
 */
#include "shell/screen_fader.h"

#include "engine/object.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/c_utils.h"

namespace beadline {

engine::Ref<ScreenFader> ScreenFader::instance;

void ScreenFader::Awake() {
    instance = this;
    world().sceneLoaded.Add(*this, [this](int) {
        // The state check skips scenes that were loaded without a fade out.
        if (animator && animator->IsInState("ScreenFader_Out")) FadeIn(nullptr);
    });
}

void ScreenFader::OnDestroy() {
    if (instance == this) instance.Reset();
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (animator) animator->SetTrigger("fade_out");
    if (image) image->SetEnabled(true);
    // The image stays on afterwards, so no timer is needed without a callback.
    if (onComplete) engine::Timer::Schedule(*this, DURATION, std::move(onComplete));
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (animator) animator->SetTrigger("fade_in");
    // Scheduled even without a callback, because the image has to be switched off once the fade
    // ends.
    engine::Timer::Schedule(*this, DURATION, [this, done = std::move(onComplete)] {
        if (image) image->SetEnabled(false);
        if (done) done();
    });
}

void ScreenFader::GotoScene(int sceneIndex) {
    FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false); });
}

}  // namespace beadline
