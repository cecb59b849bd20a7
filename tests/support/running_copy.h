#pragma once
// Another running copy of the game, as far as its data folder can tell: a child process that
// opens the store in `folder` the way the game does (holding the folder), runs `work` on it and
// then waits until this object ends it with SIGKILL, the least graceful exit there is.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/native/sqlite_preferences.h"

namespace testing_support {

class RunningCopy {
  public:
    explicit RunningCopy(const std::filesystem::path& folder,
                         const std::function<void(platform::SqlitePreferences&)>& work = {}) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            auto store = platform::SqlitePreferences::Open(
                folder, platform::SqlitePreferences::Access::Exclusive);
            if (work) work(*store);
            const char b = store->persistent() ? 'y' : 'n';
            if (write(ready[1], &b, 1) != 1) _exit(2);
            for (;;) pause();
        }
        close(ready[1]);
        char b = 0;
        holding_ = pid_ > 0 && read(ready[0], &b, 1) == 1 && b == 'y';
        close(ready[0]);
    }
    ~RunningCopy() { End(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    /// The child holds the folder and its store is on disk.
    bool holding() const { return holding_; }
    /// Kills the child and waits for it; the folder is free afterwards.
    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        holding_ = false;
    }

  private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

}  // namespace testing_support
