#include "shell/dialog.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/sound.h"

namespace beadline {

namespace {
AdmobController* Ads() {
    return AdmobController::instance.get();
}
}  // namespace

void Dialog::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Dialog::Start() {
    onDialogCompleteClosed.Add([this] { OnDialogCompleteClosed(); });
}

void Dialog::Update() {
    OpenInputWhenShown();
    // The level-complete dialog and the continue offer wait for an answer from their buttons.
    if (world().input().backPressed() && dialogType != DialogType::Complete &&
        dialogType != DialogType::PromoteQuit)
        Close();
}

// The cover is the last control registered, so it is the topmost under the pointer; it never
// clicks. A press on it followed by a release over a button is no click either.
void Dialog::GuardInput() {
    if (engine::Object* old = inputGuard_.get()) world().Destroy(*old);
    engine::Object& cover = world().CreateObject("input guard", &transform());
    auto& rect = cover.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    cover.AddComponent<engine::Button>().interactable = false;
    inputGuard_ = &cover;
    shownAt_ = -1.0;
}

void Dialog::OpenInputWhenShown() {
    engine::Object* cover = inputGuard_.get();
    if (cover == nullptr) return;
    if (!IsIdle() || anim->IsTriggerSet("show")) return;  // the show clip is still to play
    if (shownAt_ < 0.0) shownAt_ = world().time();
    if (world().time() < shownAt_ + inputDelay) return;
    world().Destroy(*cover);
    inputGuard_.Reset();
}

bool Dialog::IsIdle() const {
    return anim && anim->IsInState("Idle");
}

void Dialog::Show() {
    object().SetActive(true);
    if (IsIdle()) {
        isShowing = true;
        anim->SetTrigger("show");
        GuardInput();
        onDialogOpened.Invoke(*this);
    }
    if (auto* ads = Ads()) ads->ShowBanner();
}

void Dialog::Close() {
    if (!isShowing) return;
    isShowing = false;
    if (IsIdle() && !hidingAnimation.empty()) {
        anim->SetTrigger("hide");
        engine::Timer::Schedule(object(), anim->StateLength(hidingAnimation),
                                [this] { DoClose(); });
    } else {
        DoClose();
    }
    if (auto* ads = Ads()) {
        ads->HideBanner();
        ads->HideBannerBig();
    }
}

void Dialog::DoClose() {
    onDialogClosed.Invoke(*this);
    world().Destroy(object());
    onDialogCompleteClosed.Invoke();
}

void Dialog::Hide() {
    object().SetActive(false);
    isShowing = false;
}

void PlayButtonSound() {
    if (Sound* sound = Sound::instance) sound->PlayButton(Sound::Button::Default);
}

}  // namespace beadline
