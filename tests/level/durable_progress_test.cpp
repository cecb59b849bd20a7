// Progress a player would mind losing is on disk the moment it changes, not when the game
// exits: a crash or a killed process right after a win, a purchase or a booster keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "shell/currency_controller.h"
#include "shell/level_controller.h"
#include "shell/utils.h"
#include "support/temp_dir.h"

namespace {

using namespace beadline;
using Store = platform::SqlitePreferences;

class DurableProgress : public ::testing::Test {
  protected:
    void SetUp() override { world.services().prefs = Store::Open(dir.path()); }

    void StartLevel(int level) {
        world.services().assets =
            std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
        LevelController::SetCurrentLevel(level);
        content::RegisterScenes(world);
        world.LoadSceneNow(content::LEVEL_SCENE);
        world.Step();
    }

    // `read` through the game's own getters, from what the file holds now rather than from
    // this session's memory.
    int OnDisk(const std::function<int()>& read) {
        std::shared_ptr<engine::PreferenceBackend> session = world.services().prefs;
        world.services().prefs = Store::Open(dir.path(), Store::Access::Inspect);
        const int value = read();
        world.services().prefs = session;
        return value;
    }

    testing_support::TempDir dir;
    engine::World world{engine::WorldConfig{5, 1.0 / 60.0}};
};

TEST_F(DurableProgress, EveryChangeThatCountsIsOnDiskAtOnce) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<int()> read;
        int expected;
    };
    const auto attempts = [] { return CPlayerPrefs::GetInt("num_attempt_level_2", 0); };
    const auto rubies = [] { return CurrencyController::GetBalance(); };
    const auto bombs = [] { return Utils::GetBoosterNumber(1); };
    const std::vector<Step> steps = {
        {"a level start counts an attempt", [&] { StartLevel(2); }, attempts, 1},
        {"rubies earned", [] { CurrencyController::CreditBalance(30); }, rubies, 40},
        {"rubies spent", [] { CurrencyController::DebitBalance(6); }, rubies, 34},
        {"a booster bought", [] { Utils::ChangeBoosterNumber(1, 3); }, bombs, 5},
        {"a booster used", [] { Utils::ChangeBoosterNumber(1, -1); }, bombs, 4},
        {"stars", [] { LevelController::SetNumStar(2, 2); },
         [] { return LevelController::GetNumStar(2, 0); }, 2},
        {"an unlock", [] { LevelController::SetUnlockLevel(3); },
         [] { return LevelController::GetUnlockLevel(); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(OnDisk(s.read), s.expected);
    }
}

// The level is won, the game plays on for three seconds (the complete dialog) and is killed.
TEST_F(DurableProgress, AKillAfterAWinKeepsTheWin) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StartLevel(1);
        MainController* driver = MainController::instance.get();
        if (driver == nullptr) _exit(2);
        for (int i = 0; i < driver->numPaths; ++i) driver->OnCompletePath(i);
        world.Run(3 * 60);
        if (!driver->isWin) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
    EXPECT_EQ(OnDisk([] { return LevelController::GetUnlockLevel(); }), 2);
    EXPECT_EQ(OnDisk([] { return LevelController::GetNumStar(1, -1); }), 0);
    EXPECT_EQ(OnDisk([] { return CPlayerPrefs::GetInt("num_attempt_level_1", 0); }), 1);
}

}  // namespace
