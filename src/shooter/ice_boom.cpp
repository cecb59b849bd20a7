/*
 * Runs the ice bomb through its stages: Start hides the parts and schedules Show, Update counts
 * down once it shows, and Blow ends it. Defuse only marks the bomb, so the countdown still runs
 * out but Blow then makes no blast. TimerNo reads the countdown through the static `instance`.
 */
#include "shooter/ice_boom.h"

#include <algorithm>

#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "core/play_trace.h"
#include "engine/timer.h"
#include "engine/world.h"

namespace beadline {

engine::Ref<UltimateIceBoom> UltimateIceBoom::instance;

namespace {

void Show(engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->SetActive(on);
}

}  // namespace

void UltimateIceBoom::Awake() {
    instance = this;
}

void UltimateIceBoom::OnDestroy() {
    // Clears the static only if it still points here, so a newer bomb's registration survives.
    if (instance.get() == this) instance.Reset();
}

void UltimateIceBoom::Start() {
    time = timeH;
    // The qualifier is needed because the member Show() hides the free function of the same name.
    beadline::Show(boss, false);
    beadline::Show(plane, false);
    beadline::Show(explosion, false);
    // The Ref turns the callback into a no-op if the component is gone by then.
    engine::Timer::Schedule(*this, timeL, [self = engine::Ref<UltimateIceBoom>(this)] {
        if (self) self->Show();
    });
}

void UltimateIceBoom::Show() {
    showing_ = true;
    beadline::Show(boss, true);
    beadline::Show(plane, true);
    beadline::Show(explosion, true);
    const engine::Object* b = boss.get();
    PlayTrace::Emit("iceBoom", {{"state", "shown"},
                                {"x", b != nullptr ? b->transform().position().x : 0.0f},
                                {"y", b != nullptr ? b->transform().position().y : 0.0f},
                                {"seconds", timeH}});
}

void UltimateIceBoom::Update() {
    if (!showing_ || blown_) return;
    if (time >= 0.0f) time -= world().deltaTime();
    // With 0.01 s left, a 0.02 s frame gives -0.01 and blows at once; exactly 0 waits one more
    // frame.
    if (time < 0.0f) Blow();
}

void UltimateIceBoom::Blow() {
    blown_ = true;
    engine::Object* b = boss.get();
    const engine::Vec3 at = b != nullptr ? b->transform().position() : transform().position();
    beadline::Show(boss, false);
    beadline::Show(plane, false);
    beadline::Show(explosion, false);
    if (defused_) return;  // nothing left to go off
    Effects::Spawn(blast, at, BLAST_TIME);
    Effects::Spawn(flash, at, BLAST_TIME);
    PlayTrace::Emit("iceBoom", {{"state", "blast"}, {"x", at.x}, {"y", at.y}});
}

void UltimateIceBoom::Defuse(engine::Object& bomb) {
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Spawn(utils->bombExplosion, bomb.transform().position(), DEFUSE_EFFECT_TIME);
    bomb.SetActive(false);
    beadline::Show(plane, false);
    beadline::Show(explosion, false);
    // Tested before the flag is set, so a second strike adds no second event.
    if (!defused_ && !blown_) PlayTrace::Emit("iceBoom", {{"state", "defused"}, {"left", time}});
    defused_ = true;
}

void TimerNo::Update() {
    const UltimateIceBoom* boom = UltimateIceBoom::instance.get();
    // Guards the division below; the bar keeps its last fill.
    if (boom == nullptr || boom->timeH <= 0.0f) return;
    // The countdown ends slightly below 0, which the clamp turns into an empty bar.
    fill = std::clamp(boom->time / boom->timeH, 0.0f, 1.0f);
    if (engine::Image* bar = timeBar.get()) bar->fillAmount = fill;
}

}  // namespace beadline
