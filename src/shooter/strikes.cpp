/*
 * Runs two timed attacks on the chains and defines what a strike does to a ball. StartRain and
 * StartHammer launch routines that choose a spot with Target and instantiate a striker there.
 * Damage arrives separately, through contacts: Install registers the handler for the strikers'
 * tag, which calls OnStrike, so it has to run before any strike can count. StrikeBurst limits a
 * striker that carries it to a short active window.
 */
#include "shooter/strikes.h"

#include "chain/effects.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/level_score.h"
#include "core/play_trace.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shooter/shooter_host.h"
#include "shooter/sphere_impact.h"

namespace beadline {

namespace {

constexpr int TARGET_DRAWS = 10;
constexpr int NEAR_FRONT_DRAWS = 6;  // of TARGET_DRAWS: aim at the 5th or 6th ball
constexpr double STRIKE_EFFECT_TIME = 1.0;

// A rain falls only while play is calm, and stops for good once the level has ended.
bool Calm() {
    return GameState::IsNormal() && !GameState::pauseGame;
}
bool LevelOn() {
    ShooterHost* host = ShooterHost::host.get();
    // Without a host the level counts as running, so a rain can also fall where no level driver
    // exists.
    return host == nullptr || host->IsPlaying();
}

}  // namespace

std::optional<engine::Vec3> Strikes::Target(const std::vector<engine::Vec3>& positions,
                                            engine::Random& random) {
    if (positions.empty()) return std::nullopt;
    const int r = random.Range(0, TARGET_DRAWS);
    // Draws 0 to 5 out of 0 to 9 aim here, a 60% chance, and then index 4 or 5 is taken with equal
    // odds. With five positions or fewer, such a draw falls through to the general choice.
    if (r < NEAR_FRONT_DRAWS && positions.size() > 5)
        return positions[static_cast<std::size_t>(4 + random.Range(0, 2))];
    // One or two positions always give the first; with four, the draw below picks index 0, 1 or 2.
    if (positions.size() <= 2) return positions.front();
    // The rear ball is left out: it may be leaving the field through the hole.
    return positions[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(positions.size()) - 1))];
}

void Strikes::StartRain() {
    // The routine runs on MonoUtils, not on the item that asked for it, so it continues after that
    // item has been removed.
    if (MonoUtils* utils = MonoUtils::instance.get()) utils->StartRoutine(RainBomb(*utils));
}

void Strikes::StartHammer() {
    if (MonoUtils* utils = MonoUtils::instance.get()) utils->StartRoutine(Hammer(*utils));
}

engine::Routine Strikes::RainBomb(MonoUtils& utils) {
    ++utils.numDroppingBomb;
    // Set one gap in the past so that the first bomb need not wait for RAIN_GAP.
    double lastDrop = -RAIN_GAP;
    int drops = 0;
    for (;;) {
        // Checked on each step, so the rain stops early when no balls remain or the level ends,
        // while a pause in calm play only delays it.
        if (MonoUtils::GetTotalBalls() == 0 || !LevelOn()) break;
        engine::World& w = utils.world();
        // The small tolerance keeps rounding in the summed step times from pushing a due drop to
        // the next step.
        if (Calm() && w.time() - lastDrop >= RAIN_GAP - 1e-9) {
            const auto target = Target(MonoUtils::GetPositions(), w.random());
            if (target) {
                engine::Object& bomb = w.Instantiate(utils.rainBomb, *target + RAIN_FROM);
                w.tweens().MoveTo(bomb, *target, RAIN_FALL_TIME);
                Sound::PlayEffect(Sound::Others::FireBall);
                PlayTrace::Emit("rain", {{"drop", drops + 1}, {"x", target->x}, {"y", target->y}});
            }
            lastDrop = w.time();
            // A turn without a target counts as well, so the rain takes at most RAIN_BOMBS turns.
            if (++drops == RAIN_BOMBS) break;
        }
        co_await engine::Wait(RAIN_STEP);
    }
    // Every way out of the loop passes here, so numDroppingBomb stays raised for one more gap and
    // is then lowered exactly once per rain.
    co_await engine::Wait(RAIN_GAP);
    --utils.numDroppingBomb;
}

engine::Routine Strikes::Hammer(MonoUtils& utils) {
    engine::World& w = utils.world();
    if (const auto target = Target(MonoUtils::GetPositions(), w.random())) {
        w.Destroy(w.Instantiate(utils.hammer, *target), HAMMER_TIME);
        // The impact reuses this stored point after the delay, even if the chain has moved on by
        // then.
        const engine::Vec3 at = *target;
        engine::Timer::Schedule(utils, HAMMER_IMPACT_DELAY, [&utils, at] {
            engine::World& world = utils.world();
            world.Destroy(world.Instantiate(utils.cubehammer, at), HAMMER_IMPACT_TIME);
        });
        PlayTrace::Emit("hammer", {{"x", at.x}, {"y", at.y}});
    }
    Sound::PlayEffect(Sound::Others::FireBall);
    co_await engine::Wait(0.1);
}

void Strikes::Install() {
    SphereImpact::SetTagHandler("bua", [](Sphere& ball, engine::Object& striker) {
        const auto* burst = striker.GetComponent<StrikeBurst>();
        // A striker without a StrikeBurst hits on any contact; one that has it hits only while
        // bursting.
        if (burst == nullptr || burst->bursting()) OnStrike(ball);
    });
}

void Strikes::OnStrike(Sphere& ball) {
    using T = Sphere::Type;
    if (ball.status != Sphere::Status::Moving || ball.type == T::Pusher || ball.type == T::Stone ||
        ball.type == T::Trace)
        return;
    // Kept in a local because the chain is rearranged after the ball has been destroyed.
    SphereController* chain = ball.controller.get();
    if (chain != nullptr && chain->IndexOf(ball) == 0) {
        // The last ball of its wave: the pusher behind has nothing left to push.
        Sphere* behind = ball.GetPrevious();
        if (behind != nullptr && behind->type == T::Pusher) {
            behind->Explode2(*behind);
            LevelScore::Award(LevelScore::PUSHER_BONUS);
        }
    }
    // Ice gives no protection from a strike: all layers go at once, together with the cover
    // object.
    ball.iceLayer = 0;
    if (engine::Object* ice = ball.iceCover.get()) ice->world().Destroy(*ice);
    ball.iceCover.Reset();
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Follow(utils->colorExplosion, ball.object(), STRIKE_EFFECT_TIME);
    PlayTrace::Emit("strike", {{"kind", Sphere::TypeName(ball.type)}});
    ball.MyDestroy();
    if (chain != nullptr) chain->ArrangeSpheres(true);
    Sound::PlayEffect(Sound::Others::ChangeColor);
}

void StrikeBurst::Awake() {
    // Off until it goes off: a falling bomb strikes nothing on its way down.
    if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void StrikeBurst::Start() {
    engine::Ref<StrikeBurst> self(this);
    engine::Timer::Schedule(object(), delay, [self] {
        if (StrikeBurst* b = self.get()) b->GoOff();
    });
}

void StrikeBurst::GoOff() {
    // Raised before the volume is enabled, so contacts reported from then on already find the
    // burst active.
    bursting_ = true;
    if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(true);
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Spawn(utils->bombExplosion, transform().position() + Effects::OFFSET,
                       MonoUtils::EFFECT_TIME);
    Sound::PlayEffect(Sound::Others::Explosion);
    engine::Ref<StrikeBurst> self(this);
    engine::Timer::Schedule(object(), ACTIVE_TIME, [self] {
        StrikeBurst* b = self.get();
        if (b == nullptr) return;
        b->bursting_ = false;
        // The volume is switched off again even when the object stays, so a striker without
        // removeAfter does no further harm.
        if (auto* volume = b->GetComponent<engine::Collider>()) volume->SetEnabled(false);
        if (b->removeAfter) b->world().Destroy(b->object());
    });
}

}  // namespace beadline
