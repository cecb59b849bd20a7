/*
 * Drives one level from loading to its result. Start can lead through LoadAndStart to StartLevel,
 * which resets the shared statics and then builds the chains, the field and an optional timer.
 * From there the level is driven by reports: cleared paths lead to a win in OnCompletePath, fallen
 * balls to a continue offer and then a loss in IncreaseFallingHole, and a declined offer straight
 * to OnComplete. These endings meet in OnComplete, where `status` turns Completed once and later
 * reports are refused. A win may pass through OnComplete twice, because it first waits for bonus
 * points still in flight.
 */
#include "level/main_controller.h"

#include <algorithm>

#include "bosses/attack_builder.h"
#include "bosses/boss.h"
#include "bosses/field_builder.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/level_loader.h"
#include "core/play_trace.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/services.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "services/c_firebase.h"
#include "shell/base_controller.h"
#include "shell/c_player_prefs.h"
#include "shell/c_utils.h"
#include "shell/complete_dialog.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/guide.h"
#include "shell/guide_controller.h"
#include "shell/level_controller.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/video_back.h"
#include "shooter/c_progress.h"
#include "shooter/hien_timer_ball.h"
#include "shooter/item.h"
#include "shooter/timer_countdown.h"

namespace beadline {

engine::Ref<MainController> MainController::instance;
int MainController::overnomore = 0;

// Publishes this controller and its score before Start runs, then subscribes to the two answers to
// the continue offer. A paid continue pushes the chains back and play goes on; giving up ends the
// level through OnComplete, which counts as a loss as long as `isWin` is unset.
void MainController::Awake() {
    BossHost::Awake();
    instance = this;
    LevelScore::instance = &score;
    VideoBack::onContinuePaid.Add(*this, [] { SphereController::BackwardAds(); });
    VideoBack::onGaveUp.Add(*this, [this] { OnComplete(); });
}

void MainController::Start() {
    if (engine::AppHost* app = world().services().app.get()) app->KeepScreenAwake(true);
    BaseController::Start();
    if (loadOnStart) LoadAndStart();
}

// Scans the table and returns the number of the row that lists the level: 7 is in the second row
// and gives guide 2, while 8 is in no row and gives nullopt. The caller casts the number to
// Guide::Type, so the numbers must stay in step with that enum.
std::optional<int> MainController::GuideForLevel(int lv) {
    struct Row {
        std::initializer_list<int> levels;
        int guide;
    };
    static const Row rows[] = {
        {{2, 4}, 1},           {{5, 7, 34444}, 2},      {{310, 320, 330}, 3}, {{10, 20, 30}, 4},
        {{12, 23}, 7},         {{2500, 3500, 7000}, 8}, {{210, 220, 230}, 9}, {{19}, 10},
        {{120, 130, 140}, 11}, {{35, 38, 69, 83}, 12},
    };
    for (const Row& r : rows)
        for (int l : r.levels)
            if (l == lv) return r.guide;
    return std::nullopt;
}

// Nothing of the level is built until the load has succeeded. A failed load returns early, so it
// starts no chains, music or guide and adds nothing to the attempt count.
void MainController::LoadAndStart() {
    engine::Services& services = world().services();
    level = LevelController::GetCurrentLevel();
    const std::string name = LevelLoader::LevelName(level);
    // Without an asset service the load stays empty and carries no problem text, which is why the
    // error below has a general wording to fall back on.
    LevelLoad load = services.assets ? LevelLoader::Load(*services.assets, name) : LevelLoad{};
    if (!load.ok() || !load.attacks) {
        loadError = load.problems.empty() ? name + ": no level assets are installed"
                                          : load.problems.front().ToString();
        engine::Log().error("cannot start level {}: {}", level, loadError);
        PlayTrace::Emit("levelError", {{"level", level}, {"error", loadError}});
        status = Status::Completed;  // nothing to play: say why and lead back to the map
        if (DialogController* dialogs = DialogController::instance.get())
            dialogs->ShowOkDialog(
                "Level " + std::to_string(level), "This level cannot be loaded: " + loadError,
                [] { CUtils::LoadScene(CUtils::MAP_SCENE, true); }, DialogShow::REPLACE_CURRENT);
        return;
    }
    PlayTrace::Emit("levelStart", {{"level", level}, {"paths", load.attacks->numPaths}});
    CFirebase::LogEvent(level);
    StartLevel(*load.attacks);

    // The pick is added to Main1 as a number, so the tracks it can reach must stay consecutive in
    // Music::Type. The trace is written even when there is no Music instance to play the track.
    engine::Timer::Schedule(*this, 1.0, [this] {
        const int pick = world().random().Range(0, 4);
        const auto track = static_cast<Music::Type>(static_cast<int>(Music::Type::Main1) + pick);
        PlayTrace::Emit("music", {{"track", Music::TypeName(track)}});
        if (Music* m = Music::instance.get()) m->Play(track);
    });
    if (const auto guide = GuideForLevel(level)) {
        PlayTrace::Emit("guide", {{"type", Guide::TypeName(static_cast<Guide::Type>(*guide))}});
        if (GuideController* guides = GuideController::instance.get())
            guides->Show(static_cast<Guide::Type>(*guide));
        CPlayerPrefs::SetBool("show_tip_level_" + std::to_string(level), true);
    }
    // Level 1 has no row in GuideForLevel, so this hint does not compete with a guide shown just
    // above.
    if (level == FIRST_PLAY_LEVEL && !Guide::IsDone(Guide::Type::AimAndFire)) {
        PlayTrace::Emit("guide", {{"type", Guide::TypeName(Guide::Type::AimAndFire)}});
        if (GuideController* guides = GuideController::instance.get())
            guides->Show(Guide::Type::AimAndFire);
    }
    // A missing key reads as 0, so the first start of level 7 stores 1 under
    // "num_attempt_level_7".
    const std::string attempts = "num_attempt_level_" + std::to_string(level);
    CPlayerPrefs::SetInt(attempts, CPlayerPrefs::GetInt(attempts, 0) + 1);
    // What the level's end and a paid continue write, derived now rather than in their frame.
    for (const std::string& key :
         {LevelController::NumStarKey(level), std::string(LevelController::UNLOCKED_LEVEL_KEY),
          std::string(CurrencyController::CURRENCY)})
        CPlayerPrefs::Prepare(key);
    CPlayerPrefs::Save();  // the scene start saved before this level began
    GameState::pauseGame = false;
}

namespace {

// The trace entry records the request, even when no dialog controller exists to show it.
void ShowDialog(DialogType type) {
    PlayTrace::Emit("dialog", {{"type", DialogTypeName(type)}});
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

void PlayEffect(Sound::Others effect, float volume) {
    if (Sound* sound = Sound::instance.get()) sound->Play(effect, volume);
}

}  // namespace

void MainController::Update() {
    // An open dialog answers the back key itself: replacing it with the pause dialog would
    // throw away a continue offer or a purchase in progress.
    const DialogController* dialogs = DialogController::instance.get();
    // Once the level is Completed the back key opens nothing here, so the pause dialog cannot
    // replace the result.
    if (status == Status::Playing && world().input().backPressed() &&
        !(dialogs && dialogs->IsDialogShowing()))
        ShowDialog(DialogType::Pause);
}

void MainController::OnApplicationPause(bool paused) {
    BaseController::OnApplicationPause(paused);
    const DialogController* dialogs = DialogController::instance.get();
    // Coming back to the game (`paused` false) opens and closes nothing; the dialog opened on
    // leaving is still there for the player to answer.
    if (paused && status == Status::Playing && dialogs != nullptr && !dialogs->IsDialogShowing())
        ShowDialog(DialogType::Pause);
}

// Both statics are cleared only if they still point at this controller. If another controller has
// run Awake in the meantime, it has put itself and its own score there, and those must survive
// this one's end.
void MainController::OnDestroy() {
    if (instance.get() == this) instance.Reset();
    if (LevelScore::instance.get() == &score) LevelScore::instance.Reset();
}

void MainController::ResetLevelStatics() {
    SphereController::ResetStatics();
    Sphere::ResetStatics();
    Boss::ResetStatics();
    Item::numCollected = 0;
    GameState::Init();
    GameState::pauseGame = false;
}

// Builds the level in dependency order: clean statics, shared configuration, chains, score, then
// field and attacks. It does not itself reset `isWin`, `status`, `numCompletePaths` or
// `numBallFallHoles`, so it relies on a controller that still has their initial values.
void MainController::StartLevel(const Attacks& config) {
    // Must come first: the steps below fill shared state again, starting with
    // SphereController::attacks, and a later reset could wipe it.
    ResetLevelStatics();
    attacks = config;
    numPaths = attacks.numPaths;
    // Shared with the chains before the first of them is added below, so a new chain finds this
    // level's configuration and not the previous one's.
    SphereController::attacks = attacks;
    engine::Object& holder = sphereControllersObject ? *sphereControllersObject : object();
    sphereControllers.clear();
    for (int i = 0; i < numPaths; ++i) {
        auto& chain = holder.AddComponent<SphereController>();
        chain.index = i;
        sphereControllers.emplace_back(chain);
    }
    // The max matters for a negative path count: cast directly to size_t, −1 would become an
    // enormous size. With zero or fewer paths the loop above creates no chain and this list is
    // empty.
    completedPaths.assign(static_cast<std::size_t>(std::max(numPaths, 0)), false);
    score.Reset(static_cast<float>(attacks.score));
    winAwaitsBonuses_ = false;
    FieldBuilder::Build(world(), attacks.field);
    AttackBuilder::Build(world(), attacks.field);
    if (attacks.timer) StartTimer(*attacks.timer);
}

// Puts the clock on an object of its own. The labels may be unset, in which case the countdown
// still runs, but unseen.
void MainController::StartTimer(const LevelTimer& timer) {
    engine::Object& o = world().CreateObject("LevelTimer");
    auto& clock = o.AddComponent<TimerCountdown>();
    clock.timed = timer.seconds;
    clock._winOrLose = timer.winWhenUp;
    clock.timerCountdown = timerLabel;
    clock.hurryUp = hurryUpLabel;
    // The caption is written before the label is activated, so the full time shows at once instead
    // of whatever text the label held.
    if (engine::Text* label = timerLabel.get()) {
        label->text = TimerCountdown::Caption(timer.seconds);
        label->object().SetActive(true);
    }
    // A `bonusEvery` of zero or less means a timed level without bonus-time pick-ups.
    if (timer.bonusEvery > 0.0f) {
        auto& bonus = o.AddComponent<HienTimerBall>();
        bonus.BallTime = bonusTime;
        bonus.time = timer.bonusEvery;
        bonus.point = timer.bonusPlaces;
    }
}

// Counts cleared paths up to the win. With two paths, the reports 0, 0, 1 count as 1, ignored, 2,
// and the third wins the level.
void MainController::OnCompletePath(int pathIndex) {
    // A lost level still drains behind its dialog; an emptied path must not turn it into a win.
    if (status == Status::Completed) return;
    // A path counts once; reports from outside the chains (a boss's index) always count.
    if (pathIndex >= 0 && pathIndex < static_cast<int>(completedPaths.size())) {
        if (completedPaths[static_cast<std::size_t>(pathIndex)]) return;
        completedPaths[static_cast<std::size_t>(pathIndex)] = true;
    }
    ++numCompletePaths;
    PlayTrace::Emit("pathComplete", {{"path", pathIndex}, {"count", numCompletePaths}});
    if (numCompletePaths == numPaths) {
        // Set at once, although the level ends only after the delay: IncreaseFallingHole checks
        // it, so balls that drop in between cannot turn the win into a loss.
        isWin = true;
        // With completeTime 12.5 and the clock at 10 the end comes 2.5 s later; a completeTime
        // already past gives 0.
        const double delay = std::max(0.0, completeTime - world().time());
        Invoke(delay, [this] { OnComplete(); });
    }
}

// The time can only move later, so the longest-running effect decides. It is read when the last
// path is cleared; raising it after that does not move an end already scheduled.
void MainController::SetCompleteTime(double t) {
    completeTime = std::max(completeTime, t);
}

// The fifth ball brings the offer, and two seconds later `overnomore` arms the loss. If the fifth
// falls at 10 s and the eighth at 11 s, the level goes on; a ninth at 12.5 s ends it.
void MainController::IncreaseFallingHole() {
    ++numBallFallHoles;
    PlayTrace::Emit("fall", {{"count", numBallFallHoles}});
    if (numBallFallHoles == 5 && !isWin) {
        OnPreComplete();
        engine::Timer::Schedule(*this, 2.0, [] { overnomore = 1; });
    }
    // At or after the eighth: falls in quick succession must not skip the end. A path counts as
    // cleared with one ball left on it, so balls can still fall after the level is won; they
    // do not turn the win into a loss.
    if (numBallFallHoles >= 8 && overnomore == 1 && !isWin) {
        OnComplete();
        isWin = false;
        // Disarmed again because the flag outlives the level: left at 1, it would let the next
        // level's eighth ball end it without waiting for the two seconds.
        overnomore = 0;
    }
}

// A finished level makes no offer. The player's answer does not return here but through the
// VideoBack events subscribed in Awake.
void MainController::OnPreComplete() {
    if (status == Status::Completed) return;
    status = Status::Playing;
    PlayTrace::Emit("continueOffer", {{"fallen", numBallFallHoles}});
    ShowDialog(DialogType::PromoteQuit);
}

// Several routes lead here: the delayed win, giving up, the fallen balls and the last credited
// bonus. The `status` check makes the ending happen once, whichever comes first.
void MainController::OnComplete() {
    if (status == Status::Completed) return;
    // The path-cleared bonus raises completeTime by less than its last tokens take to land.
    winAwaitsBonuses_ = isWin && score.OwedBonuses() > 0;
    // Leaves `status` at Playing, so the level is not over yet. CreditBonus calls OnComplete again
    // when the owed count reaches zero.
    if (winAwaitsBonuses_) return;
    // Set before the score closes and the dialog opens, so reports and new bonuses arriving from
    // now on are turned away.
    status = Status::Completed;
    score.Close();
    const int stars = score.StarsReached();
    PlayTrace::Emit("complete", {{"isWin", isWin},
                                 {"stars", stars},
                                 {"score", score.Points()},
                                 {"fallen", numBallFallHoles}});
    DialogController* dialogs = DialogController::instance.get();
    // The result is filled in before the dialog is shown. If the dialog is missing or of another
    // type, only the display is skipped; the outcome below is still recorded.
    if (auto* d = dialogs ? dynamic_cast<CompleteDialog*>(dialogs->GetDialog(DialogType::Complete))
                          : nullptr) {
        d->numStars = stars;
        d->score = score.Points();
        d->isWin = isWin;
        dialogs->ShowDialog(*d, DialogShow::REPLACE_CURRENT);
    }
    // Losses are recorded too; RecordOutcome receives `isWin` along with the stars, which may be
    // above zero even in a lost level.
    LevelController::RecordOutcome(level, isWin, stars);
    if (isWin) {
        numStars = stars;
        PlayEffect(Sound::Others::Win, 0.5f);
    } else {
        PlayEffect(Sound::Others::Fail, 0.5f);
        PlayTrace::Emit("ad", {{"kind", "interstitial"}});
        if (AdmobController* ads = AdmobController::instance.get()) ads->ShowInterstitial();
    }
}

void MainController::OnCannonShoot() {
    if (lastSuccessShootTime < lastShootTime || lastShootTime != conut) numContinuousExplode = 0;
    lastShootTime = world().time();
    // The first shot has shown the player how to aim: the hint goes, for good.
    if (GuideController* guides = GuideController::instance.get())
        if (guides->IsShowing(Guide::Type::AimAndFire)) guides->Done(Guide::Type::AimAndFire);
}

}  // namespace beadline
