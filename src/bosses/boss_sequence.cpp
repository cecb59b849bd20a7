/*
 * Passes play from one boss to the next and shows bosses on timers. ChangeBoss counts `soBoss`
 * down, removes the beaten boss and schedules either the next one or the final report to the host.
 * The timers look up their boss or host when they fire, so one that has gone by then is skipped.
 */
#include "bosses/boss_sequence.h"

#include "bosses/boss_host.h"
#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "core/play_trace.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shooter/ruby_increase.h"

namespace beadline {

void ShowBoss(engine::Object& boss) {
    boss.SetActive(true);  // its manager's start says so in the trace (bossAppear)
}

void BaConBosss::Start() {
    auto at = [](const engine::Ref<engine::Object>& b) {
        const engine::Vec3 p = b ? b->transform().position() : engine::Vec3(0.0f);
        return fmt::format("({}, {}, {})", p.x, p.y, p.z);
    };
    engine::Log().debug("{} , {} , {}", at(boss1), at(boss2), at(boss3));
}

// The old count selects the boss: at 3 boss1 is beaten and boss2 comes next, at 2 boss3 follows,
// and at 1 the sequence ends.
void BaConBosss::ChangeBoss() {
    const int k = soBoss;
    soBoss = k - 1;
    engine::Ref<engine::Object>* beaten = k == 3   ? &boss1
                                          : k == 2 ? &boss2
                                          : k == 1 ? &boss3
                                                   : nullptr;
    if (beaten == nullptr) return;
    PlayTrace::Emit("handoff", {{"sequence", k}, {"left", soBoss}});
    const MonoUtils* utils = MonoUtils::instance.get();
    // If the beaten object is already gone, only its burst is skipped; the sequence still moves
    // on.
    if (engine::Object* b = beaten->get()) {
        if (utils != nullptr)
            Effects::Spawn(utils->bombExplosion, b->transform().position(), EFFECT_TIME);
        world().Destroy(*b);
    }
    if (k == 1) {
        // Scheduled on the sequence, not on the beaten boss, which has just been destroyed.
        engine::Timer::Schedule(*this, LAST_REPORT_DELAY, [] {
            if (BossHost* host = BossHost::host.get()) host->OnCompletePath(host->NumPaths());
        });
        return;
    }
    engine::Ref<engine::Object> next = k == 3 ? boss2 : boss3;
    // Captures the handle by value because the local is gone when the timer fires.
    engine::Timer::Schedule(*this, NEXT_BOSS_DELAY, [next] {
        if (engine::Object* b = next.get()) ShowBoss(*b);
    });
}

void HienBoss::Start() {
    engine::Timer::Schedule(*this, timeL, [this] {
        if (engine::Object* b = boss.get()) ShowBoss(*b);
    });
}

void HienBoss2Tay::Start() {
    engine::Timer::Schedule(*this, timeL, [this] {
        if (engine::Object* b = boss.get()) ShowBoss(*b);
    });
}

void HienBoss2::Start() {
    engine::Object* b = boss.get();
    if (b == nullptr) return;
    if (!RubyIncrease::flag) {
        b->SetActive(false);
        return;
    }
    engine::Timer::Schedule(*this, timeL, [this] {
        if (engine::Object* shown = boss.get()) ShowBoss(*shown);
    });
    // Both delays count from the start, hence the sum: timeL 5 and timeHide 10 remove the boss at
    // 15 s.
    engine::Timer::Schedule(*this, static_cast<double>(timeL) + static_cast<double>(timeHide),
                            [this] {
                                if (engine::Object* shown = boss.get()) world().Destroy(*shown);
                            });
}

}  // namespace beadline
