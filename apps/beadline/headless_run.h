#pragma once
// A level played headless at the fixed step: the runner behind `beadline simulate` and
// `beadline autoplay`. It builds the level scene in a seeded World, feeds scripted input through
// the same engine input path a person uses, writes the play trace and prints the summary.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/types.h"
#include "engine/world.h"

namespace app {

/// The longest run, in game seconds: a day (shipped levels end within minutes).
constexpr double MAX_RUN_SECONDS = 86400.0;
/// The largest shot script read, and how far from the centre a scripted tap may be.
constexpr std::size_t MAX_SHOTS_BYTES = 1 << 20;
constexpr double MAX_SHOT_COORDINATE = 100.0;

struct RunOptions {
    std::string level;  // "Level_3", "3" or a path to a level file
    std::uint64_t seed = 1;
    double seconds = 600.0;
    std::string shotsFile;
    std::string traceFile;
    int snapshotEvery = 0;
    std::string continueMode = "wait";  // wait | giveup | rubies | video | player
    std::string dataDir;
    std::string assets;
    int boosters = -1;  // every booster's stock at the start; −1: the store's
};

/// One scripted input: at game time `t`, a tap at world point `at`, a press of the cannon, of
/// a footer booster's button or of the hammer's.
struct ScriptedShot {
    double t = 0.0;
    bool swap = false;
    bool hammer = false;
    int booster = -1;  // the footer button of this booster id
    engine::Vec2 at{0.0f};
};

/// Reads "time x y" / "time swap" / "time booster ID" / "time hammer" lines (blank lines and
/// #-comments skipped). On a bad line or a file that cannot be read (a folder, a device, more than
/// MAX_SHOTS_BYTES), returns nothing and sets `error` to "FILE:LINE: …" or "FILE: …".
std::optional<std::vector<ScriptedShot>> ReadShots(const std::string& file, std::string& error);

/// The interface control a scripted press of a booster or the hammer meant, and the point on
/// the screen at its centre; none for other shots, or when the level screen lacks it.
std::optional<engine::Vec2> ScriptedControlPoint(const ScriptedShot& shot, engine::World& world);

class TracedStore;

class HeadlessRun {
  public:
    HeadlessRun();
    ~HeadlessRun();
    /// Prepares the world and the level; false with `error` set when it cannot.
    bool Setup(const RunOptions& options, std::string& error);
    /// Queues a tap at a world point for the next frame (held one frame, released the next).
    void Tap(engine::Vec2 worldPoint);
    /// One frame, with the scripted shots due in it.
    void Step();
    /// The level ended and its end has settled, or the time is up.
    bool Finished() const;
    nlohmann::ordered_json Summary() const;
    /// Writes out and closes the trace; false with `error` naming the file when any of it could
    /// not be written (a full disk, say). A run stops early once a write has failed.
    bool CloseTrace(std::string& error);
    engine::World& world() { return *world_; }
    bool completed() const;
    /// Saves what the run left buffered; false with `error` set when the store cannot take it
    /// (a full disk, a read-only folder), so a run that lost progress does not pass for one
    /// that kept it.
    bool SaveProgress(std::string& error);

  private:
    class ScriptedAds;
    void Snapshot();
    void AnswerContinueOffer();
    RunOptions options_;
    std::unique_ptr<engine::World> world_;
    std::vector<ScriptedShot> shots_;
    std::size_t nextShot_ = 0;
    int releaseIn_ = -1;  // frames until a held tap is released
    std::FILE* trace_ = nullptr;
    int traceErrno_ = 0;  // the reason of the first failed trace write
    std::optional<double> completedAt_;
    std::optional<double> offerSeenAt_;  // when the open continue offer was first seen
    std::shared_ptr<ScriptedAds> ads_;
    std::shared_ptr<TracedStore> store_;
};

/// How a careful player answers the continue offer: pays rubies when it has enough and the level
/// is worth them (it has not been won yet, so only a win moves the player on), else gives up.
/// Returns "rubies" or "giveup".
const char* CarefulContinueAnswer(int rubies, bool wonBefore);

/// Options shared by simulate and autoplay; returns an exit code when the command must stop.
std::optional<int> ParseRunOptions(const std::string& command, std::vector<std::string> args,
                                   RunOptions& options, bool withShots);

}  // namespace app
