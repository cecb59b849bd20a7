#include "level/main_controller.h"

#include <algorithm>

#include "chain/sphere_controller.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "level/game_state.h"
#include "level/driver_calls.h"
#include "level/level_loader.h"
#include "level/play_trace.h"
#include "engine/log.h"
#include "engine/services.h"
#include "shooter/c_progress.h"

namespace beadline {

engine::Ref<MainController> MainController::instance;
int MainController::overnomore = 0;

void MainController::Awake() {
    instance = this;
}

void MainController::Start() {
    if (loadOnStart) LoadAndStart();
}

std::optional<int> MainController::GuideForLevel(int lv) {
    struct Row {
        std::initializer_list<int> levels;
        int guide;
    };
    static const Row rows[] = {
        {{2, 4}, 1},           {{5, 7, 34444}, 2},    {{310, 320, 330}, 3},
        {{10, 20, 30}, 4},     {{12, 23}, 7},         {{2500, 3500, 7000}, 8},
        {{210, 220, 230}, 9},  {{19}, 10},            {{120, 130, 140}, 11},
        {{35, 38, 69, 83}, 12},
    };
    for (const Row& r : rows)
        for (int l : r.levels)
            if (l == lv) return r.guide;
    return std::nullopt;
}

void MainController::LoadAndStart() {
    engine::Services& services = world().services();
    if (services.app) services.app->KeepScreenAwake(true);
    level = DriverCalls::CurrentLevel();
    const std::string name = LevelLoader::LevelName(level);
    LevelLoad load = services.assets ? LevelLoader::Load(*services.assets, name) : LevelLoad{};
    if (!load.ok() || !load.attacks) {
        loadError = load.problems.empty() ? name + ": no level assets are installed"
                                          : load.problems.front().ToString();
        engine::Log().error("cannot start level {}: {}", level, loadError);
        PlayTrace::Emit("levelError", {{"level", level}, {"error", loadError}});
        status = Status::Completed;  // nothing to play; the scene shows the error
        return;
    }
    PlayTrace::Emit("levelStart", {{"level", level}, {"paths", load.attacks->numPaths}});
    DriverCalls::LogLevelStart(level);
    StartLevel(*load.attacks);
    DriverCalls::OnLevelStarted(*this);
}

void MainController::Update() {
    if (status == Status::Playing && world().input().backPressed())
        DriverCalls::ShowPauseDialog();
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
    PlayTrace::Emit("pathComplete", {{"path", pathIndex}, {"count", numCompletePaths}});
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
    PlayTrace::Emit("fall", {{"count", numBallFallHoles}});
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
    PlayTrace::Emit("continueOffer", {{"fallen", numBallFallHoles}});
    DriverCalls::ShowContinueOffer();
}

void MainController::OnComplete() {
    if (status == Status::Completed) return;
    status = Status::Completed;
    const int stars = DriverCalls::ReachedStars();
    const int score = DriverCalls::CurrentScore();
    PlayTrace::Emit("complete", {{"isWin", isWin}, {"stars", stars}, {"score", score}, {"fallen", numBallFallHoles}});
    DriverCalls::ShowCompleteDialog(stars, score, isWin);
    if (isWin) {
        numStars = stars;
        DriverCalls::RecordWin(level, numStars);
        DriverCalls::PlayEffect("Win", 0.5f);
    } else {
        DriverCalls::PlayEffect("Fail", 0.5f);
        DriverCalls::ShowInterstitial();
    }
}

void MainController::OnCannonShoot() {
    if (lastSuccessShootTime < lastShootTime || lastShootTime != conut) numContinuousExplode = 0;
    lastShootTime = world().time();
}

}  // namespace beadline
