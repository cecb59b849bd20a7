/*
 * Carries one level run from checked options to a JSON summary. Setup reads every input, opens the
 * trace, builds the world and loads the level scene; it must succeed before Step, Tap or Finished,
 * which use the world it creates. Each Step then releases a held tap, queues the shots that are
 * due, answers an open continue offer and advances the world by one frame, and the caller repeats
 * it until Finished. SaveProgress and CloseTrace report write failures at the end, which the
 * destructor cannot do. Level state is read through static instances such as
 * MainController::instance, so the code checks them for null before use.
 */
#include "headless_run.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "assets.h"
#include "bosses/boss.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "cli.h"
#include "command.h"
#include "content/scenes.h"
#include "core/level_loader.h"
#include "core/play_trace.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "level/main_controller.h"
#include "level_check.h"
#include "platform/native/directory_assets.h"
#include "platform/native/sqlite_preferences.h"
#include "platform/native/text_file.h"
#include "services/admob_controller.h"
#include "shell/currency_controller.h"
#include "shell/level_controller.h"
#include "shell/video_back.h"
#include "shooter/ball_shooter.h"
#include "traced_store.h"

namespace app {
namespace {

using beadline::Boss;
using beadline::BOSS_MANAGER_NAMES;
using beadline::KindName;
using beadline::MainController;
using beadline::PlayTrace;
using beadline::Sphere;
using Json = nlohmann::ordered_json;

// Assets from a folder, with single files laid over it (a level given by path).
class OverlayAssets final : public engine::AssetSource {
  public:
    // The base may be null: ReadText then finds only what was laid on top, and List lists only
    // that.
    OverlayAssets(std::shared_ptr<engine::AssetSource> base) : base_(std::move(base)) {}
    void Set(std::string name, std::string text) { top_.Set(std::move(name), std::move(text)); }
    std::optional<std::string> ReadText(std::string_view name) const override {
        // The top layer is asked first, so a level file given by path wins over a shipped level of
        // the same name, while other names fall through to the folder.
        if (auto t = top_.ReadText(name)) return t;
        return base_ ? base_->ReadText(name) : std::nullopt;
    }
    std::vector<std::string> List(std::string_view folder) const override {
        // With a base present only its listing counts, so a level laid over under a number the
        // folder lacks can be read by name but is not listed.
        return base_ ? base_->List(folder) : top_.List(folder);
    }

  private:
    std::shared_ptr<engine::AssetSource> base_;
    engine::MemoryAssetSource top_;
};

// "Level_12", "12" → 12; anything else → nothing.
std::optional<int> LevelNumber(std::string_view name) {
    // The prefix is optional and removed once, so "Level_12" and "12" take the same path below.
    if (name.rfind("Level_", 0) == 0) name.remove_prefix(6);
    // Six digits at most keep the value at 999999 or less, so the sum below cannot overflow an
    // int.
    if (name.empty() || name.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12" n goes 0, 1, 12. Leading zeros are accepted here, so "007" gives 7.
        n = n * 10 + (c - '0');
    }
    // Zero is no level: "0" and "Level_0" give nothing, and Setup then treats the text as a file
    // path.
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// How long the scripted player looks at the continue offer before answering it.
constexpr double OFFER_ANSWER_DELAY = 1.0;

}  // namespace

// Advertisements for --continue video: every unit is loaded at once, and a rewarded video,
// once shown, is watched to the end on the next frame.
class HeadlessRun::ScriptedAds final : public engine::AdsSdk {
  public:
    void Initialize() override {}
    void Load(Unit, std::string_view) override {}
    bool IsLoaded(Unit) const override { return true; }
    // Does not call back into the game from inside Show. It only raises rewardPending, and
    // AnswerContinueOffer delivers the reward and the close at the start of a later Step, so the
    // game sees them arrive after its own call has returned, as with a real video.
    void Show(Unit unit) override {
        PlayTrace::Emit("ad", {{"kind", unit == Unit::Rewarded ? "rewarded" : "other"}});
        if (unit == Unit::Rewarded) rewardPending = true;
    }
    void Hide(Unit) override {}
    bool rewardPending = false;
};

// Works line by line and stops at the first bad one, so the caller gets either the whole script or
// an error. The line "2.5 1 -3 # left" loses its comment and becomes a tap at (1, -3) at 2.5 s.
// Times must be in order because Step walks the list with one forward index and never looks back.
std::optional<std::vector<ScriptedShot>> ReadShots(const std::string& file, std::string& error) {
    const std::optional<std::string> text = platform::ReadTextFile(file, MAX_SHOTS_BYTES, error);
    if (!text) {
        error = fmt::format("{}: cannot read: {}", file, error);
        return std::nullopt;
    }
    std::istringstream in(*text);
    std::vector<ScriptedShot> shots;
    std::string line;
    // The number counts blank and comment lines too, so it matches what an editor shows for the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        // The classic locale keeps the decimal point a dot, whatever locale the process runs in.
        words.imbue(std::locale::classic());
        std::string first, second, third, extra;
        if (!(words >> first)) continue;
        // A missing word stays empty and fails its check below; a fourth word lands in extra and
        // makes the line an error instead of being dropped.
        words >> second >> third >> extra;
        ScriptedShot shot;
        // The whole word must be a number: eof() holds only when nothing is left over, so "1.5"
        // passes and "1.5s" fails. An empty word fails as well, and both bounds are inclusive.
        auto number_of = [](const std::string& w, double& out, double lo, double hi) {
            std::istringstream s(w);
            s.imbue(std::locale::classic());
            return static_cast<bool>(s >> out) && s.eof() && out >= lo && out <= hi;
        };
        double x = 0, y = 0;
        bool ok = number_of(first, shot.t, 0.0, MAX_RUN_SECONDS) && extra.empty();
        if (ok && second == "swap" && third.empty()) {
            shot.swap = true;
        } else if (ok && number_of(second, x, -MAX_SHOT_COORDINATE, MAX_SHOT_COORDINATE) &&
                   number_of(third, y, -MAX_SHOT_COORDINATE, MAX_SHOT_COORDINATE)) {
            shot.at = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            error = fmt::format(
                "{}:{}: expected \"TIME X Y\" or \"TIME swap\" (TIME 0 to {} s, "
                "X and Y -{} to {}), got \"{}\"",
                file, number, MAX_RUN_SECONDS, MAX_SHOT_COORDINATE, MAX_SHOT_COORDINATE,
                Excerpt(line));
            return std::nullopt;
        }
        // Equal times are allowed; such shots are queued in file order within the same frame.
        if (!shots.empty() && shot.t < shots.back().t) {
            error = fmt::format("{}:{}: times must not go backwards", file, number);
            return std::nullopt;
        }
        shots.push_back(shot);
    }
    return shots;
}

HeadlessRun::HeadlessRun() = default;

// The sink goes first because it captures this object and writes to trace_. The world is torn down
// next, so whatever it emits while closing reaches no sink, and the file is closed last. After
// CloseTrace trace_ is null, which prevents a second fclose.
HeadlessRun::~HeadlessRun() {
    PlayTrace::SetSink({});
    world_.reset();
    if (trace_) std::fclose(trace_);
}

// Both the flush and the close can be where a full disk first shows, so both are checked. The
// earliest error is kept, since it names the cause, and EIO stands in when the library left errno
// at zero. Without a trace there is nothing to fail.
bool HeadlessRun::CloseTrace(std::string& error) {
    if (trace_ == nullptr) return true;
    PlayTrace::SetSink({});
    if (std::fflush(trace_) != 0 && traceErrno_ == 0) traceErrno_ = errno != 0 ? errno : EIO;
    if (std::fclose(trace_) != 0 && traceErrno_ == 0) traceErrno_ = errno != 0 ? errno : EIO;
    // fclose ends the stream even when it reports an error, so the pointer is dropped in either
    // case.
    trace_ = nullptr;
    if (traceErrno_ == 0) return true;
    error = fmt::format("{}: cannot write: {}", options_.traceFile, std::strerror(traceErrno_));
    return false;
}

// Everything that can be wrong with the options, the shots and the level is checked before the
// trace is opened, because opening it with "w" empties an existing file. The sink is in place
// before the world is built, so events of the scene load are traced too, and the services are set
// before the scene loads so that it starts with them.
bool HeadlessRun::Setup(const RunOptions& options, std::string& error) {
    options_ = options;
    // AnswerContinueOffer relies on this check: its last branch takes whatever is left as "video".
    if (options.continueMode != "wait" && options.continueMode != "giveup" &&
        options.continueMode != "rubies" && options.continueMode != "video" &&
        options.continueMode != "player") {
        error =
            fmt::format("--continue: expected wait, giveup, rubies, video or player, got \"{}\"",
                        options.continueMode);
        return false;
    }
    if (!options.shotsFile.empty()) {
        auto shots = ReadShots(options.shotsFile, error);
        if (!shots) return false;
        shots_ = std::move(*shots);
    }
    const AssetsDir dir = FindAssets(options.assets);
    if (!dir.dir) {
        error = dir.error;
        return false;
    }
    auto assets =
        std::make_shared<OverlayAssets>(std::make_shared<platform::DirectoryAssetSource>(*dir.dir));

    // A level by name or number, or a file laid over the shipped levels under its own number
    // (Level_1 for a file of any other name). Either is checked first, so that a level that
    // cannot play fails early with every problem named, under the file's own name.
    int level = 0;
    beadline::LevelLoad load;
    // A name that reads as a number is never looked up as a file. To play a file called "3", give
    // it as "./3": the dot stops the number match, and the stem then still yields level 3.
    if (auto n = LevelNumber(options.level)) {
        level = *n;
        load = beadline::LevelLoader::Load(*assets, beadline::LevelLoader::LevelName(level));
    } else {
        const std::filesystem::path file(options.level);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            error = fmt::format("{}: no such level name or file", Excerpt(options.level));
            return false;
        }
        std::string text;
        load = LoadLevelFile(options.level, &text);
        // "drafts/Level_12.json" has the stem "Level_12" and plays as level 12; "draft.json" has
        // no number and plays as level 1.
        level = LevelNumber(file.stem().string()).value_or(1);
        assets->Set(beadline::LevelLoader::AssetName(beadline::LevelLoader::LevelName(level)),
                    std::move(text));
    }
    if (!load.ok()) {
        // All problems go into one message, one per line, with the line break placed only between
        // them.
        for (const auto& p : load.problems) error += (error.empty() ? "" : "\n") + p.ToString();
        return false;
    }

    if (!options.traceFile.empty()) {
        trace_ = std::fopen(options.traceFile.c_str(), "w");
        if (!trace_) {
            error = fmt::format("{}: cannot write: {}", options.traceFile, std::strerror(errno));
            return false;
        }
        // Line by line, so a killed run keeps every line it wrote (scripts/killtest reads them).
        PlayTrace::SetSink([this](const nlohmann::ordered_json& line) {
            // After the first failed write nothing more is written, so errno's reason is not
            // replaced by a later one, and Finished ends the run.
            if (traceErrno_ != 0) return;
            std::fputs(line.dump().c_str(), trace_);
            std::fputc('\n', trace_);
            std::fflush(trace_);
            if (std::ferror(trace_)) traceErrno_ = errno != 0 ? errno : EIO;
        });
    }

    world_ = std::make_unique<engine::World>(engine::WorldConfig{options.seed, 1.0 / 60.0});
    world_->services().assets = assets;
    if (options.continueMode == "video") {
        // The run keeps its own reference next to the world's, as it has to see rewardPending.
        ads_ = std::make_shared<ScriptedAds>();
        world_->services().ads = ads_;
    }
    if (!options.dataDir.empty()) {
        // Exclusive: a second run on the same folder would write back a stale ruby balance.
        auto store = platform::SqlitePreferences::Open(
            options.dataDir, platform::SqlitePreferences::Access::Exclusive);
        if (!store->persistent()) {
            error = fmt::format("--data-dir {}: the preference store cannot be used: {}",
                                options.dataDir, store->problem());
            return false;
        }
        // Kept as a member so that SaveProgress can flush it and ask whether anything is still
        // unsaved.
        store_ = std::make_shared<TracedStore>(std::move(store));
        world_->services().prefs = store_;
    }
    beadline::LevelController::SetCurrentLevel(level);
    content::RegisterScenes(*world_);
    world_->LoadSceneNow(content::LEVEL_SCENE);
    return true;
}

// Goes through the camera so that the game receives screen coordinates, as from a real pointer.
// Without a main camera nothing is queued and no release is scheduled.
void HeadlessRun::Tap(engine::Vec2 worldPoint) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vec2 screen = camera->WorldToScreen(engine::Vec3(worldPoint, 0.0f));
    world_->input().QueuePointer({engine::PointerEvent::Kind::Down, screen});
    // A tap queued between steps is down for the next Step, which counts 1 to 0, and the Step
    // after that queues the release. A tap queued by a shot inside Step comes after that step's
    // countdown, so its release follows one step later.
    releaseIn_ = 1;
}

bool HeadlessRun::completed() const {
    MainController* driver = MainController::instance.get();
    return driver != nullptr && driver->status == MainController::Status::Completed;
}

// The release is queued before new shots so that a tap ending in this frame comes ahead of one
// starting in it. Input and the answer to the offer must both precede world_->Step(), which is the
// frame that acts on them.
void HeadlessRun::Step() {
    engine::Input& input = world_->input();
    if (releaseIn_ == 0)
        input.QueuePointer({engine::PointerEvent::Kind::Up, input.pointerScreen()});
    if (releaseIn_ >= 0) --releaseIn_;
    const double now = world_->time();
    // The tolerance lets a shot at 0.5 s fire in the step that starts at 0.5 even when the
    // floating-point clock lands a hair below it. Each shot is used once, as the index only moves
    // forward.
    while (nextShot_ < shots_.size() && shots_[nextShot_].t <= now + 1e-9) {
        const ScriptedShot& shot = shots_[nextShot_++];
        if (shot.swap) {
            // The input line is emitted even when no cannon exists to be tapped.
            PlayTrace::Emit("input", {{"swap", true}});
            if (auto* cannon = beadline::BallShooter::instance.get())
                Tap(engine::Vec2(cannon->transform().position()));
        } else {
            PlayTrace::Emit("input", {{"x", shot.at.x}, {"y", shot.at.y}});
            Tap(shot.at);
        }
    }
    AnswerContinueOffer();
    world_->Step();
    // Recorded once, at the first completed frame, because Finished counts its settling second
    // from here.
    if (completed() && !completedAt_) completedAt_ = world_->time();
    if (options_.snapshotEvery > 0 &&
        world_->frameCount() % static_cast<std::uint64_t>(options_.snapshotEvery) == 0)
        Snapshot();
}

// First delivers a reward left by an earlier Show, then deals with the offer on screen. An offer
// first seen at 10.0 s is answered in the first step at or after 11.0 s, and offerSeenAt_ is
// cleared whenever no offer shows, so the next one gets its own full delay.
void HeadlessRun::AnswerContinueOffer() {
    if (ads_ && ads_->rewardPending) {
        // Lowered before the callbacks, so a video shown from within them would raise it again and
        // not be lost.
        ads_->rewardPending = false;
        if (auto* admob = beadline::AdmobController::instance.get()) {
            admob->HandleUserEarnedReward();
            admob->HandleRewardedAdClosed();
        }
    }
    beadline::VideoBack* offer = beadline::VideoBack::instance.get();
    if (offer == nullptr || !offer->IsShowing() || options_.continueMode == "wait") {
        offerSeenAt_.reset();
        return;
    }
    const double now = world_->time();
    if (!offerSeenAt_) offerSeenAt_ = now;
    if (now < *offerSeenAt_ + OFFER_ANSWER_DELAY) return;
    offerSeenAt_.reset();
    std::string answer = options_.continueMode;
    if (answer == "player") {
        const MainController* driver = MainController::instance.get();
        const int level = driver != nullptr ? driver->level : 0;
        // "Player" is turned into a concrete answer here, with any star stored for the level
        // counting as an earlier win.
        answer = CarefulContinueAnswer(beadline::CurrencyController::GetBalance(),
                                       beadline::LevelController::GetNumStar(level, 0) > 0);
    }
    if (answer == "rubies" &&
        beadline::CurrencyController::GetBalance() < beadline::VideoBack::CONTINUE_PRICE)
        answer = "giveup";  // a player without rubies gives up rather than shop
    PlayTrace::Emit("continueAnswer", {{"answer", answer}});
    if (answer == "giveup")
        offer->DongOver();
    else if (answer == "rubies")
        offer->RubiesClick();
    else
        offer->WatchVideo();
}

// Holding exactly the price is enough to pay; one ruby less gives up, and so does any balance on a
// level already won.
const char* CarefulContinueAnswer(int rubies, bool wonBefore) {
    return rubies >= beadline::VideoBack::CONTINUE_PRICE && !wonBefore ? "rubies" : "giveup";
}

// Success is judged by what is still dirty after the flush. A run without a data folder has
// nothing to keep and succeeds.
bool HeadlessRun::SaveProgress(std::string& error) {
    if (!store_) return true;
    store_->Flush();
    if (!store_->store().dirty()) return true;
    error = fmt::format("--data-dir {}: this run's progress could not be saved (see above)",
                        options_.dataDir);
    return false;
}

bool HeadlessRun::Finished() const {
    if (traceErrno_ != 0) return true;  // nothing more can be written; the run has failed
    // A level's end settles for a second (its dialog and sounds) before the run stops.
    if (completedAt_ && world_->time() >= *completedAt_ + 1.0) return true;
    // The small margin stops the run on the intended frame when summed steps end just short of the
    // limit, instead of playing one more.
    return world_->time() >= options_.seconds - 1e-9;
}

// Does no work when nobody listens to the trace. A null chain still adds an empty array, so
// positions in "chains" match the driver's list, while dead sphere references are left out.
void HeadlessRun::Snapshot() {
    if (!PlayTrace::enabled()) return;
    Json chains = Json::array();
    if (MainController* driver = MainController::instance.get())
        for (auto& chain : driver->sphereControllers) {
            Json balls = Json::array();
            if (chain)
                for (auto& ref : chain->spheres)
                    if (Sphere* s = ref.get()) {
                        const engine::Vec3 p = s->position();
                        balls.push_back(Json{{"kind", Sphere::TypeName(s->type)},
                                             {"status", Sphere::StatusName(s->status)},
                                             {"x", std::round(p.x * 1e4) / 1e4},
                                             {"y", std::round(p.y * 1e4) / 1e4},
                                             {"pathIndex", s->pathIndex},
                                             {"speed", std::round(s->speed * 1e4) / 1e4},
                                             {"direction", s->direction()},
                                             {"leader", s->leader() != nullptr}});
                    }
            chains.push_back(std::move(balls));
        }
    PlayTrace::Emit("snapshot", {{"frame", world_->frameCount()}, {"chains", chains}});
}

// Without a driver the level fields are zero or false and the status reads "Playing". The "bosses"
// key appears only when the roster has entries, so readers must treat it as optional.
nlohmann::ordered_json HeadlessRun::Summary() const {
    Json out;
    MainController* driver = MainController::instance.get();
    out["level"] = driver ? driver->level : 0;
    out["seed"] = options_.seed;
    out["status"] = completed() ? "Completed" : "Playing";
    out["isWin"] = driver ? driver->isWin : false;
    out["numBallFallHoles"] = driver ? driver->numBallFallHoles : 0;
    out["score"] = driver ? driver->score.Points() : 0;
    out["stars"] = driver ? driver->score.StarsReached() : 0;
    out["gameTime"] = std::round(world_->time() * 1e4) / 1e4;
    out["frames"] = world_->frameCount();
    Json chains = Json::array();
    if (driver)
        for (auto& chain : driver->sphereControllers)
            chains.push_back(Json{{"balls", chain ? chain->spheres.size() : 0},
                                  {"completeSpawning", chain ? chain->completeSpawning : false}});
    out["chains"] = chains;
    if (!Boss::Roster().empty()) {
        Json bosses = Json::array();
        for (const Boss::Record& b : Boss::Roster())
            bosses.push_back(Json{{"name", b.name},
                                  {"kind", KindName(BOSS_MANAGER_NAMES, static_cast<int>(b.kind))},
                                  {"lives", b.lives},
                                  {"maxlife", b.maxlife},
                                  {"beaten", b.beaten}});
        out["bosses"] = bosses;
    }
    return out;
}

// The values already in o are the defaults, so a caller may set its own continueMode beforehand
// and the help text will show it. The mode itself is not checked here but in Setup.
std::optional<int> ParseRunOptions(const std::string& command, std::vector<std::string> args,
                                   RunOptions& o, bool withShots) {
    CLI::App cli{"Plays a level headless at the fixed 1/60 s step and prints a JSON summary.",
                 command};
    cli.add_option("--level", o.level, "Level name (Level_3), number, or a level file")->required();
    cli.add_option("--seed", o.seed, "Seed of the random source")
        ->required()
        ->check(WholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--seconds", o.seconds, "Game seconds to run at most")
        ->check(PositiveUpTo(MAX_RUN_SECONDS));
    if (withShots)
        cli.add_option("--shots", o.shotsFile,
                       "Scripted input: lines \"TIME X Y\" or \"TIME swap\"");
    cli.add_option("--trace", o.traceFile, "Write the play trace as JSON lines");
    cli.add_option("--snapshot-every", o.snapshotEvery,
                   "With --trace: a snapshot line every N frames")
        ->check(WholeNumberUpTo(1'000'000));
    cli.add_option("--continue", o.continueMode,
                   "Answer to the continue offer: wait, giveup, rubies, video, or player (as a "
                   "careful player: rubies when there are enough and the level is not won yet, "
                   "else give up). Default: " +
                       o.continueMode);
    cli.add_option("--data-dir", o.dataDir,
                   "Preference store folder (default: a fresh one in memory)")
        ->check(kNotEmpty);
    cli.add_option("--assets", o.assets, "Assets folder (holds levels/)");
    return ParseArgs(cli, std::move(args));
}

}  // namespace app
