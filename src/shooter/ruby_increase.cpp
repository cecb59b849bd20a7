/*
 * Shows a looping idle animation until a ball touches it; the touch draws an amount, credits it,
 * plays the matching burst and schedules the removal.
 */
#include "shooter/ruby_increase.h"

#include <string>

#include "core/play_trace.h"
#include "engine/object.h"
#include "engine/world.h"
#include "shell/currency_ballance.h"
#include "shell/currency_controller.h"
#include "shell/sound.h"

namespace beadline {

engine::Ref<RubyIncrease> RubyIncrease::instance;

void RubyIncrease::Start() {
    if (engine::SkeletonAnimation* s = skeletoAnimation.get()) s->SetAnimation(0, "idle", true);
    Sound::PlayEffect(Sound::Others::cucruby);
}

void RubyIncrease::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Sphere")) {
        flag = !flag;
        // The upper bound is exclusive, so the draw from 1 to 5 yields 1, 2, 3 or 4.
        x = world().random().Range(MIN_RUBIES, MAX_RUBIES + 1);
        CurrencyController::CreditBalance(x);
        PlayTrace::Emit("ruby", {{"rubies", x}});
        // The amount names the animation: 3 rubies play "bomb3", so the skeleton needs one for
        // each possible amount.
        if (engine::SkeletonAnimation* s = skeletoAnimation.get())
            s->SetAnimation(0, "bomb" + std::to_string(x), false);
        Sound::PlayEffect(Sound::Others::ruby1);
        world().Destroy(object(), REMOVE_TIME);
    }
    if (CurrencyBallance* label = CurrencyBallance::instance.get()) label->UpdateBalance();
}

}  // namespace beadline
