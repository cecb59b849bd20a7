/*
 * Builds a world that steps at 60 Hz, starts one level in it and reports how the level stands. The
 * caller steps the world and asks Finished and Summary. Both find the controller through its
 * static instance, not through the world, so they describe whichever level is current.
 */
#include "headless_level.h"

#include <fmt/format.h>

#include "chain/mono_utils.h"
#include "content/ball_templates.h"
#include "content/shooter_scene.h"
#include "level/main_controller.h"
#include "shooter/score_number.h"

namespace app {

std::string RunSummary::ToString() const {
    return fmt::format("{} seed {}: {} in {:.1f} s, score {}, {} stars, {} shots, {} fallen", level,
                       seed, result, seconds, score, stars, shots, fallen);
}

HeadlessLevel::HeadlessLevel(const beadline::Attacks& attacks, std::string name,
                             std::uint64_t seed)
    : world(engine::WorldConfig{seed, 1.0 / 60.0}), name_(std::move(name)), seed_(seed) {
    // The order matters: the shooter scene needs both the template holder and the controller, and
    // the level starts once all three exist.
    beadline::MonoUtils& utils = beadline::CreateTemplateHolder(world);
    auto& driver = world.CreateObject("MainController").AddComponent<beadline::MainController>();
    beadline::ShooterScene::Create(world, utils, driver);
    driver.StartLevel(attacks);
}

bool HeadlessLevel::Finished() const {
    const auto* driver = beadline::MainController::instance.get();
    // A missing controller counts as finished, so a loop waiting on this ends.
    return driver == nullptr || driver->status == beadline::MainController::Status::Completed;
}

RunSummary HeadlessLevel::Summary(int shots) const {
    RunSummary s;
    s.level = name_;
    s.seed = seed_;
    s.seconds = world.time();
    s.shots = shots;
    if (const auto* driver = beadline::MainController::instance.get()) {
        s.fallen = driver->numBallFallHoles;
        const bool over = driver->status == beadline::MainController::Status::Completed;
        // isWin is consulted after completion alone; until then the result is "running".
        s.result = !over ? "running" : driver->isWin ? "won" : "lost";
        if (const auto* bar = driver->progress.get()) s.stars = bar->GetReachedTarget();
    }
    if (const auto* score = beadline::ScoreNumber::instance.get()) s.score = score->Number();
    return s;
}

}  // namespace app
