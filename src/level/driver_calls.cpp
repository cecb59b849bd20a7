/*
 * Keeps the current level number and turns the level driver's calls into play-trace events, each
 * with a kind such as "dialog" or "sound" and its values as named pairs. The three dialog calls
 * share one kind and are told apart by their "type". Recording a win leaves the level number
 * alone; only SetCurrentLevel writes it.
 */
#include "level/driver_calls.h"

#include "engine/timer.h"
#include "level/main_controller.h"
#include "level/play_trace.h"

namespace beadline {
namespace {
// One value for the whole process, 1 until SetCurrentLevel stores another; it is stored without a
// range check.
int g_level = 1;
}

int DriverCalls::CurrentLevel() { return g_level; }
void DriverCalls::SetCurrentLevel(int level) { g_level = level; }
void DriverCalls::PressCannon() {}

void DriverCalls::LogLevelStart(int level) {
    PlayTrace::Emit("analytics", {{"name", "select_content"}, {"content_type", "Level:" + std::to_string(level)}});
}

void DriverCalls::OnLevelStarted(MainController& driver) {
    engine::Timer::Schedule(driver, 1.0, [] { PlayTrace::Emit("music", {{"track", "Main"}}); });
    // The guide is traced at once, ahead of the music event that waits 1 s; a level without a
    // guide adds no event.
    if (auto guide = MainController::GuideForLevel(driver.level))
        PlayTrace::Emit("guide", {{"type", *guide}});
}

void DriverCalls::ShowPauseDialog() {
    PlayTrace::Emit("dialog", {{"type", "Pause"}, {"show", "REPLACE_CURRENT"}});
}

void DriverCalls::ShowContinueOffer() {
    PlayTrace::Emit("dialog", {{"type", "PromoteQuit"}, {"show", "REPLACE_CURRENT"}});
}

void DriverCalls::ShowCompleteDialog(int stars, int score, bool isWin) {
    PlayTrace::Emit("dialog", {{"type", "Complete"}, {"show", "REPLACE_CURRENT"}, {"numStars", stars},
                               {"score", score}, {"isWin", isWin}});
}

int DriverCalls::ReachedStars() { return 0; }
int DriverCalls::CurrentScore() { return 0; }

void DriverCalls::RecordWin(int level, int stars) {
    PlayTrace::Emit("progress", {{"level", level}, {"stars", stars}});
}

void DriverCalls::PlayEffect(std::string_view effect, float volume) {
    PlayTrace::Emit("sound", {{"effect", effect}, {"volume", volume}});
}

void DriverCalls::ShowInterstitial() { PlayTrace::Emit("ad", {{"kind", "interstitial"}}); }

}  // namespace beadline
