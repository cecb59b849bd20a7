// The player's store meets a fault while the real binary plays on it: a full disk, a read-only
// folder, a store another program holds, a truncated file, a file that is not a database. Each
// ends with a message naming what is wrong, and the progress saved before it is still there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/native/sqlite_preferences.h"
#include "support/run_beadline.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

using Result = testing_support::BeadlineResult;
const auto Run = testing_support::RunBeadline;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The body in a child process with a private tmpfs of `kib` KiB mounted on `folder` (as root,
// or as root of a new user namespace). False when this system allows neither.
bool RunOnTmpfs(const fs::path& folder, int kib, const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            _exit(77);
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        const std::string size = "size=" + std::to_string(kib) + "k";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) _exit(77);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part on the tmpfs failed (see its output above)";
    return true;
}

struct Case {
    const char* name;
    enum class Where { Here, Unprivileged, SmallTmpfs } where;
    std::function<void(const fs::path& data)> make;  // the fault, on earlier progress
    std::function<void(const fs::path& data)> undo;  // none: the file stays as the fault left it
    const char* autoplaySays;
    const char* listSays;  // nullptr: the listing still shows the earlier progress
};

// Earlier progress, then the fault: the next level's run and the listing say what is wrong, the
// file is as the fault left it, and once the fault is gone the earlier progress lists as before.
void Check(const Case& c, const fs::path& data) {
    const std::string folder = " --data-dir '" + data.string() + "'";
    const std::string play = std::string("autoplay --seed 1 --continue rubies --assets '") +
                             BEADLINE_SOURCE_ASSETS + "'" + folder;
    ASSERT_EQ(Run(play + " --level 1").exitCode, 0);
    const Result before = Run("prefs list" + folder);
    ASSERT_EQ(before.exitCode, 0);
    ASSERT_NE(before.out.find("num_star_level_1"), std::string::npos) << before.out;

    const fs::path store = data / platform::SqlitePreferences::FILE_NAME;
    c.make(data);
    const std::string faulted = Bytes(store);
    const Result played = Run(play + " --level 2");
    EXPECT_EQ(played.exitCode, 1) << played.out;
    EXPECT_NE(played.out.find(c.autoplaySays), std::string::npos) << played.out;
    EXPECT_NE(played.out.find(data.string()), std::string::npos) << played.out;
    const Result listed = Run("prefs list" + folder);
    if (c.listSays == nullptr) {
        EXPECT_EQ(listed.exitCode, 0) << listed.out;
        EXPECT_EQ(listed.out, before.out);
    } else {
        EXPECT_EQ(listed.exitCode, 1) << listed.out;
        EXPECT_NE(listed.out.find(c.listSays), std::string::npos) << listed.out;
    }
    EXPECT_TRUE(Bytes(store) == faulted) << "the fault's file was written";

    if (c.undo) {
        c.undo(data);
        EXPECT_EQ(Run("prefs list" + folder).out, before.out);
    }
}

TEST(IoFaults, EachFaultIsNamedAndTheEarlierProgressStays) {
    pid_t other = -1;  // the other program holding the store
    const std::vector<Case> cases = {
        {"a full disk", Case::Where::SmallTmpfs,
         [](const fs::path& data) {
             std::ofstream filler(data.parent_path() / "filler", std::ios::binary);
             const std::string block(4096, 'f');
             while (filler.write(block.data(), block.size()) && filler.flush()) {
             }
         },
         [](const fs::path& data) { fs::remove(data.parent_path() / "filler"); },
         "database or disk is full", nullptr},
        {"a read-only folder", Case::Where::Unprivileged,
         [](const fs::path& data) {
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path& data) { fs::permissions(data, fs::perms::owner_all); },
         "attempt to write a readonly database", nullptr},
        {"a store locked by another program", Case::Where::Here,
         [&other](const fs::path& data) {
             other = fork();
             if (other == 0) {  // another program, in the middle of a long write of its own
                 sqlite3* db = nullptr;
                 sqlite3_open((data / platform::SqlitePreferences::FILE_NAME).c_str(), &db);
                 if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
                     _exit(1);
                 std::ofstream(data.parent_path() / "locked");
                 for (;;) pause();
             }
             while (!fs::exists(data.parent_path() / "locked") &&
                    waitpid(other, nullptr, WNOHANG) == 0)
                 usleep(1000);
         },
         [&other](const fs::path&) {
             kill(other, SIGKILL);
             waitpid(other, nullptr, 0);
         },
         "the store is locked by another program", "the store is locked by another program"},
        {"a truncated file", Case::Where::Here,
         [](const fs::path& data) {
             fs::resize_file(data / platform::SqlitePreferences::FILE_NAME, 6000);
         },
         nullptr, "not a readable preference store", "not a readable preference store"},
        {"a file that is not a database", Case::Where::Here,
         [](const fs::path& data) {
             std::ofstream(data / platform::SqlitePreferences::FILE_NAME, std::ios::trunc)
                 << "my notes\n";
         },
         nullptr, "file is not a database", "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path data = dir.path() / "data";
        const auto body = [&] { Check(c, data); };
        switch (c.where) {
            case Case::Where::Here:
                body();
                break;
            case Case::Where::Unprivileged:
                testing_support::RunUnprivileged(dir.path(), body);
                break;
            case Case::Where::SmallTmpfs:
                if (!RunOnTmpfs(dir.path(), 256, body))
                    std::printf("[ SKIPPED  ] %s: cannot mount a tmpfs here\n", c.name);
                break;
        }
    }
}

}  // namespace
