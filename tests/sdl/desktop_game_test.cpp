// What the desktop game keeps between runs and what it runs on: the data folder it shares with
// the prefs tool, its hold on that folder, the saved level choice and the calendar clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/native/sqlite_preferences.h"
#include "sdl/sdl_fixture.h"
#include "support/run_beadline.h"
#include "support/running_copy.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunBeadline;
using testing_support::TempDir;

// Sets an environment variable (or clears it) for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Players' stores were saved where SDL puts per-user files; the game and the prefs tool must
// go on finding them there.
TEST(DataFolder, IsTheFolderSdlNamesForTheGame) {
    TempDir dir;
    const std::string xdg = (dir.path() / "xdg").string();
    const std::string home = (dir.path() / "home").string();
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
    };
    for (const Case& c : {Case{"XDG_DATA_HOME set", xdg}, Case{"only HOME set", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        ScopedEnv homeEnv("HOME", home);
        char* sdl = SDL_GetPrefPath("Beadline", "beadline");
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        const std::filesystem::path expected = std::filesystem::path(sdl).parent_path();
        SDL_free(sdl);
        EXPECT_EQ(platform::DefaultDataFolder(), expected);
    }
}

// The window's rules that span sessions see the real date; a fixed date is for headless runs.
TEST(DesktopGame, RunsOnTheSystemCalendar) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    engine::World world;
    const double fixed = world.services().clock->LocalSeconds();
    desktop->Attach(world, nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
    EXPECT_NEAR(world.services().clock->LocalSeconds(), expected, 5.0);
    EXPECT_GT(std::abs(world.services().clock->LocalSeconds() - fixed), 60.0)
        << "the test machine's date equals the fixed one";
}

// Only an explicit --level changes the level the map offers next.
TEST(DesktopGame, KeepsTheSavedLevelUnlessOneIsAskedFor) {
    TempDir dir;
    const std::string common = "--exit-after-first-frame --software --data-dir '" +
                               dir.path().string() + "' --assets '" + BEADLINE_SOURCE_ASSETS + "'";
    const std::string prefs = "prefs --data-dir '" + dir.path().string() + "' ";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(RunBeadline(prefs + "set current_level 4").exitCode, 0);
    for (const char* start : {"", "--scene map", "--scene home"}) {
        SCOPED_TRACE(start);
        const auto run = RunBeadline(std::string("play ") + start + " " + common);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(RunBeadline(prefs + "get current_level").out, "4\n");
    }
    ASSERT_EQ(RunBeadline("play --scene map --level 3 " + common).exitCode, 0);
    EXPECT_EQ(RunBeadline(prefs + "get current_level").out, "3\n");
}

// A second window on the folder a running game holds is refused before it opens.
TEST(DesktopGame, ASecondCopyOnTheFolderIsRefused) {
    TempDir dir;
    testing_support::RunningCopy game(dir.path());
    ASSERT_TRUE(game.holding());
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto run =
        RunBeadline("play --exit-after-first-frame --software --data-dir '" + dir.path().string() +
                    "' --assets '" + BEADLINE_SOURCE_ASSETS + "'");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("another copy of the game is using " + dir.path().string()),
              std::string::npos)
        << run.out;
}

// The advertisement setting: the command line wins over the environment, and a bad value of
// either stops the game before a window opens, naming where it came from.
TEST(DesktopGame, ABadAdvertisementSettingIsRefusedByName) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string play = "play --exit-after-first-frame --software --assets '" +
                             std::string(BEADLINE_SOURCE_ASSETS) + "'";
    struct Case {
        std::optional<std::string> env;
        std::string option, named;  // named: empty when the game starts
    };
    const Case cases[] = {
        {std::nullopt, "--ads sometimes",
         "--ads: expected fill, nofill, failshow or instant, "
         "got \"sometimes\""},
        {"never", "", "BEADLINE_ADS: expected fill, nofill, failshow or instant, got \"never\""},
        {"never", "--ads nofill", ""},
        {"instant", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " / " + c.env.value_or("(unset)"));
        ScopedEnv env("BEADLINE_ADS", c.env);
        const auto run = RunBeadline(play + " " + c.option);
        if (c.named.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.out;
        } else {
            EXPECT_EQ(run.exitCode, 2) << run.out;
            EXPECT_NE(run.out.find(c.named), std::string::npos) << run.out;
        }
    }
}

}  // namespace
