/*
 * Collecting runs through DoTask, which counts and traces the pick-up, schedules the removal and
 * then calls the kind's Act. Kinds that load a ball ask the current cannon for it and do nothing
 * when there is none; the others act on the chains, the rain or the token spawner.
 */
#include "shooter/item.h"

#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shooter/ball_shooter.h"
#include "shooter/spawn_and_move_objects.h"
#include "shooter/strikes.h"

namespace beadline {

namespace {

BallShooter* Cannon() {
    return BallShooter::instance.get();
}

}  // namespace

void Item::Start() {
    // The timer holds a Ref, so it finds null and does nothing if the item was collected and
    // removed earlier.
    engine::Ref<Item> self(this);
    engine::Timer::Schedule(object(), LIFETIME, [self] {
        if (Item* item = self.get()) item->MyDestroy();
    });
}

void Item::MyDestroy() {
    world().Destroy(object());
}

void Item::DoTask(Sphere& ball) {
    if (collected_) return;
    // Set before Act, because the item stays in the field for COLLECTED_TIME and other balls can
    // still touch it.
    collected_ = true;
    flyingSphere = &ball;
    ++numCollected;
    PlayTrace::Emit("pickup", {{"kind", std::string(Kind())}});
    engine::Ref<Item> self(this);
    engine::Timer::Schedule(object(), COLLECTED_TIME, [self] {
        if (Item* item = self.get()) item->MyDestroy();
    });
    Act();
}

void ItemArrow::Act() {
    if (BallShooter* c = Cannon()) c->CreateArrow();
}
void ItemLaser::Act() {
    if (BallShooter* c = Cannon()) c->CreateLaser();
}
void ItemBomb::Act() {
    if (BallShooter* c = Cannon()) c->CreateBomb();
}
void ItemColor::Act() {
    if (BallShooter* c = Cannon()) c->CreateColor();
}
void ItemMultiColor::Act() {
    if (BallShooter* c = Cannon()) c->CreateMultiColors();
}
void ItemBackward::Act() {
    SphereController::Backward();
}
void ItemPause::Act() {
    SphereController::Pause();
}
void ItemRainBomb::Act() {
    Strikes::StartRain();
}

void ItemCoin::Act() {
    MonoUtils* utils = MonoUtils::instance.get();
    auto* spawner = world().FindObjectOfType<SpawnAndMoveObjects>();
    if (utils == nullptr || spawner == nullptr || !utils->coinMoveTarget) return;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = utils->coinMoveTarget->transform().position();
    const engine::Vec3 lift{0.0f, 0.0f, 1.0f};
    // All three waypoints are lowered by 1 in z, so the whole curve keeps the same distance from
    // the line between item and target.
    spawner->Run({from - lift, SpawnAndMoveObjects::ControlPoint(from, to) - lift, to - lift});
}

}  // namespace beadline
