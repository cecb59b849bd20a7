/*
 * Runs the countdown as one routine. Each pass checks for a removed ball before it checks for a
 * count of 0, so a ball already out of play does not end the level.
 */
#include "shooter/bomb_time.h"

#include <string>

#include "chain/sphere.h"
#include "engine/world.h"
#include "shooter/shooter_host.h"

namespace beadline {

void BombTime::Start() {
    a = world().random().Range(START_MIN, START_MAX + 1);
    StartRoutine(Count());
}

bool BombTime::BallRemoved() const {
    // An exploding ball lingers while it shrinks; it is out of play already.
    const auto* ball = GetComponent<Sphere>();
    return ball != nullptr &&
           (ball->status == Sphere::Status::Exploding || ball->status == Sphere::Status::Destroyed);
}

engine::Routine BombTime::Count() {
    for (;;) {
        if (BallRemoved()) co_return;
        if (a == 0) {
            if (ShooterHost* host = ShooterHost::host.get()) host->OnComplete();
            co_return;
        }
        --a;
        if (engine::Text* t = label.get()) t->text = std::to_string(a);
        if (engine::SpriteRenderer* d = display.get())
            if (static_cast<std::size_t>(a) < so.size())
                d->sprite = so[static_cast<std::size_t>(a)];
        // The count was lowered before this wait: a start of 8 waits 7, 6, and so on down to 0, 28
        // seconds in all. A ball removed meanwhile is noticed only when the wait ends.
        co_await engine::Wait(a);
    }
}

}  // namespace beadline
