#pragma once
// Runs a test body where file permissions hold. Under root (CI containers), permissions do not
// stop writes, so the body runs in a forked child that owns `folder` and drops to an ordinary
// user; gtest failures inside the child are reported through its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace testing_support {

inline void RunUnprivileged(const std::filesystem::path& folder,
                            const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        constexpr uid_t NOBODY = 65534;
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
            if (chown(e.path().c_str(), NOBODY, NOBODY) != 0) _exit(3);
        if (chown(folder.c_str(), NOBODY, NOBODY) != 0) _exit(3);
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see its output above)";
}

}  // namespace testing_support
