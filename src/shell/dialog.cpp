#include "shell/dialog.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/timer.h"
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
    if (world().input().backPressed() && dialogType != DialogType::Complete) Close();
}

bool Dialog::IsIdle() const {
    return anim && anim->IsInState("Idle");
}

void Dialog::Show() {
    object().SetActive(true);
    if (IsIdle()) {
        isShowing = true;
        anim->SetTrigger("show");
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
    if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace beadline
