#pragma once
// MainController: the level driver of the level scene (static `instance`). It starts a level
// (StartLevel: statics reset, one chain controller per path, play states reset), counts cleared
// paths and fallen balls, offers the continue at the fifth fallen ball and ends the level. It
// owns the level's score (`score`), which the score label and the star bar show.
//
// The chains and the cannon report to it through the interfaces it implements (ChainHost,
// ShooterHost, BossHost): OnCompletePath (once per path), IncreaseFallingHole, SetCompleteTime,
// exploded groups and points, shots; it owns the end tasks of the chains' pause and backward
// pushes. The continue offer reaches it through VideoBack's events.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bosses/boss_host.h"
#include "core/attacks.h"
#include "core/level_score.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/types.h"
#include "engine/ui.h"

namespace beadline {

class SphereController;
class Sphere;
class Compliment;

class MainController : public BossHost {
  public:
    enum class Status { Playing = 0, Completed = 1 };

    static engine::Ref<MainController> instance;
    /// 1 once the continue offer has been open for 2 s. Process-wide: a level start keeps it.
    static int overnomore;

    engine::Ref<engine::Object> sphereControllersObject;
    std::vector<engine::Ref<SphereController>> sphereControllers;
    int numPaths = 1;
    bool isWin = false;
    double lastShootTime = -1.0;
    double lastSuccessShootTime = -2.0;
    Status status = Status::Playing;
    Attacks attacks;
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    int numContinuousExplode = 0;
    double conut = 0.0;
    int numItems = 0;
    double lastItemTime = 0.0;
    int level = 1;
    int numStars = 0;
    double completeTime = 0.0;
    /// Paths already counted as cleared (each path counts once).
    std::vector<bool> completedPaths;

    /// Set by the level scene: at Start, read the current level number, load "Level_<n>" and
    /// start it. Tests leave it off and call StartLevel with a configuration of their own.
    bool loadOnStart = false;
    /// Why the level could not be loaded (empty when it was); the scene then shows an error.
    std::string loadError;

    /// Starts a level on `config`: resets the level statics, creates one chain controller per
    /// path under `sphereControllersObject` (this object when unset).
    void StartLevel(const Attacks& config);
    /// Every static that belongs to one level, back to its start: the chains' and the balls'
    /// shared state and the play states. What the game keeps across levels (`overnomore`, the
    /// colour generator's run) is left alone.
    static void ResetLevelStatics();
    /// The level start of the level scene: loads the current level and runs the start-up steps
    /// (analytics, chains, play states, music after 1 s, the level's guide, the attempt count).
    void LoadAndStart();
    /// The guide a level shows at its start, or none.
    static std::optional<int> GuideForLevel(int level);
    /// The level whose first play shows the aim-and-fire hint, until the player has fired once.
    static constexpr int FIRST_PLAY_LEVEL = 1;

    /// A chain reports its path cleared. Each path counts once; when all have, the level is won
    /// and OnComplete runs after max(0, completeTime − now). Reports after the level's end are
    /// ignored.
    void OnCompletePath(int pathIndex) override;
    void SetCompleteTime(double t) override;
    void IncreaseFallingHole() override;
    void OnPreComplete();
    /// Ends the level: closes the score, shows the level-complete dialog with the score and
    /// stars and records the outcome. A win whose bonuses are still flying ends when the last
    /// one has been credited, so that the dialog, the stored stars and the score label agree.
    void OnComplete() override;
    void OnCannonShoot() override;
    void BreakContinuousExplode() { numContinuousExplode = 0; }
    /// The level's score: reset to the level's full mark at the level start, closed at its end.
    /// The score label and the star bar show it.
    LevelScore score;
    /// The compliment display (set in the scene).
    engine::Ref<Compliment> compliment;
    /// What a timed level shows (set in the scene; a scene without them times the level
    /// unseen): the seconds left, the hurry-up words and the bonus-time pick-up.
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::Text> hurryUpLabel;
    engine::Template bonusTime;

    // --- score, combos and compliments (main_controller_score.cpp) -------------------------
    /// One explosion of `group` (front first): the next combo step with its compliment, sound,
    /// bonus and reward.
    void GiveCompliment(const std::vector<Sphere*>& group);
    /// Bonus points flown from `position` to the score, owed until the tokens arrive. Nothing
    /// once the level has ended.
    void GiveCompliment(engine::Vec3 position, int bonusScore) override;
    /// Gauge points flown from `position` to the ultimate gauge, credited on arrival. Nothing
    /// once the level has ended.
    void GivePluse(engine::Vec3 position, int amount);
    /// The power-up drop chance of an explosion of `group` (front first), by the level's item
    /// settings: a large enough group, a lucky draw, not too many drops and not too soon after
    /// the last one. A drop lands at the group's middle ball when that is well inside the view,
    /// and counts as the period's drop even when it does not land.
    void SpawnRandomItem(const std::vector<Sphere*>& group);
    static constexpr int ITEM_WEIGHTS = 6;
    /// Drop weights of the first six item templates, with one path and with two.
    static constexpr std::array<float, ITEM_WEIGHTS> ONE_PATH_WEIGHTS = {100, 100, 100, 5, 100, 20};
    static constexpr std::array<float, ITEM_WEIGHTS> TWO_PATH_WEIGHTS = {100, 100, 100,
                                                                         10,  100, 20};
    /// The item dropped whenever the chain created last is near its hole.
    static constexpr int NEAR_HOLE_ITEM = 3;
    /// Index i with probability weights[i] / sum (the last index if rounding leaves none).
    static int WeightedDraw(const std::array<float, ITEM_WEIGHTS>& weights, engine::Random& random);

    // --- what the chains and the cannon tell the level (ChainHost, ShooterHost) ----------------
    const std::vector<engine::Ref<SphereController>>& Chains() const override {
        return sphereControllers;
    }
    int NumPaths() const override { return numPaths; }
    void OnChainStart(const Attacks& config) override;
    void OnGroupExploded(const std::vector<Sphere*>& group, int points) override;
    void OnContinued() override { status = Status::Playing; }
    bool IsPlaying() const override { return status == Status::Playing; }
    void SetWin() override { isWin = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Leaving the game mid-level (focus lost, minimised) also opens the pause dialog, so the
    /// player comes back to a paused level.
    void OnApplicationPause(bool paused) override;

  private:
    /// The level timer and its bonus-time spawner of a timed level.
    void StartTimer(const LevelTimer& timer);
    void CreditBonus(int bonusScore);
    void PlaceRewardItem();
    void FlyTokens(engine::Vec3 start, engine::Vec3 target, engine::Vec3 last, int amount,
                   std::function<void()> credit);

    /// A win waits in OnComplete for bonuses still owed to the score.
    bool winAwaitsBonuses_ = false;
};

}  // namespace beadline
