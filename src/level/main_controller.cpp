#include "level/main_controller.h"

#include <algorithm>

#include "chain/sphere_controller.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "level/game_state.h"
#include "shooter/c_progress.h"

namespace beadline {

engine::Ref<MainController> MainController::instance;
int MainController::overnomore = 0;

void MainController::Awake() {
    instance = this;
}

void MainController::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void MainController::StartLevel(const Attacks& config) {
    SphereController::ResetStatics();
    overnomore = 0;
    attacks = config;
    numPaths = attacks.numPaths;
    SphereController::attacks = attacks;
    engine::Object& holder = sphereControllersObject ? *sphereControllersObject : object();
    sphereControllers.clear();
    for (int i = 0; i < numPaths; ++i) {
        auto& chain = holder.AddComponent<SphereController>();
        chain.index = i;
        sphereControllers.emplace_back(chain);
    }
    completedPaths.assign(static_cast<std::size_t>(std::max(numPaths, 0)), false);
    if (CProgress* bar = progress.get()) bar->maxProgress = static_cast<float>(attacks.score);
    GameState::Init();
    GameState::pauseGame = false;
}

void MainController::OnCompletePath(int pathIndex) {
    // A path counts once; reports from outside the chains (a boss's index) always count.
    if (pathIndex >= 0 && pathIndex < static_cast<int>(completedPaths.size())) {
        if (completedPaths[static_cast<std::size_t>(pathIndex)]) return;
        completedPaths[static_cast<std::size_t>(pathIndex)] = true;
    }
    ++numCompletePaths;
    if (numCompletePaths == numPaths) {
        isWin = true;
        const double delay = std::max(0.0, completeTime - world().time());
        Invoke(delay, [this] { OnComplete(); });
    }
}

void MainController::SetCompleteTime(double t) {
    completeTime = std::max(completeTime, t);
}

void MainController::IncreaseFallingHole() {
    ++numBallFallHoles;
    if (numBallFallHoles == 5 && !isWin) {
        OnPreComplete();
        engine::Timer::Schedule(*this, 2.0, [] { overnomore = 1; });
    }
    // At or after the eighth: falls in quick succession must not skip the end.
    if (numBallFallHoles >= 8 && overnomore == 1) {
        OnComplete();
        isWin = false;
        overnomore = 0;
    }
}

void MainController::OnPreComplete() {
    if (status == Status::Completed) return;
    status = Status::Playing;
    // The continue offer dialog is shown here by the dialog code.
}

void MainController::OnComplete() {
    if (status == Status::Completed) return;
    status = Status::Completed;
    // The level-complete dialog, stars and sounds are added by the level driver's own change.
}

void MainController::OnCannonShoot() {
    if (lastSuccessShootTime < lastShootTime || lastShootTime != conut) numContinuousExplode = 0;
    lastShootTime = world().time();
}

}  // namespace beadline
