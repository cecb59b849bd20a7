/*
 * Runs a preferences store kept in a SQLite file through normal use, sharing and damage. Setters
 * change the open copy in memory, Flush or closing saves the changes, and a fresh Open of the same
 * folder shows what is really on disk, which is how most checks are made. When the file cannot be
 * used or written, the tests expect the session to go on in memory and the old bytes to stay.
 * Child processes stand in for a second running copy, a full disk and a killed writer.
 */
#include "platform/native/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/log_capture.h"
#include "support/running_copy.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using platform::SqlitePreferences;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Binary mode keeps the bytes exact, so comparing two reads shows whether a file was changed at
// all.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before SQLite opens it. An empty
// string leaves a file of length zero.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The values alone come to 200,000 bytes, so the store spans many pages and its tail can be
// damaged while the first page stays whole. The store is closed on return, before a caller alters
// the file.
void MakeLargeStore(const std::filesystem::path& file) {
    auto p = SqlitePreferences::Open(file.parent_path());
    p->SetInt("first", 1);  // sorts first, so it lands on the first page
    for (int i = 0; i < 2000; ++i) p->SetString("k" + std::to_string(i), std::string(100, 'v'));
    p->Flush();
}

std::filesystem::path StoreFile(const TempDir& dir) {
    return dir.path() / SqlitePreferences::FILE_NAME;
}

TEST(SqlitePreferences, EntriesKeepTheirKindAcrossReopen) {
    TempDir dir;
    {
        auto p = SqlitePreferences::Open(dir.path());
        ASSERT_TRUE(p->persistent());
        p->SetInt("i", -7);
        p->SetFloat("f", 0.1f);
        p->SetString("s", "t\xC3\xA9xt");
        p->SetString("gone", "x");
        // Set and deleted before a flush, so the entry must not reach the file.
        p->DeleteKey("gone");
        // The same name changes kind from text to integer within one flush; the later kind has to
        // replace the earlier one.
        p->SetString("replaced", "text");
        p->SetInt("replaced", 3);
        p->Flush();
    }
    auto p = SqlitePreferences::Open(dir.path());
    EXPECT_EQ(p->GetInt("i"), -7);
    // An exact comparison is right here: widening a float to double and narrowing it back loses
    // nothing.
    EXPECT_EQ(p->GetFloat("f"), 0.1f);
    EXPECT_EQ(p->GetString("s"), "t\xC3\xA9xt");
    EXPECT_FALSE(p->HasKey("gone"));
    EXPECT_EQ(p->GetInt("replaced"), 3);
    EXPECT_EQ(p->GetString("replaced"), std::nullopt);  // a name holds one kind at a time
    // Asking for the wrong kind gives no value; text is not converted to a number.
    EXPECT_EQ(p->GetInt("s"), std::nullopt);
    // Names come back sorted, not in the order of writing, and without the deleted one.
    EXPECT_EQ(p->Names(), (std::vector<std::string>{"f", "i", "replaced", "s"}));
}

TEST(SqlitePreferences, WritesBecomeDurableAtFlushOnly) {
    TempDir dir;
    auto writer = SqlitePreferences::Open(dir.path());
    writer->SetInt("a", 1);
    // The temporary copy reads the disk and closes at the end of the statement. It has no changes
    // of its own, so it saves nothing.
    EXPECT_FALSE(SqlitePreferences::Open(dir.path())->HasKey("a"));
    writer->Flush();
    EXPECT_FALSE(writer->dirty());
    EXPECT_EQ(SqlitePreferences::Open(dir.path())->GetInt("a"), 1);
    // Deletion waits for a flush as well: the copy opened next still finds "a".
    writer->DeleteAll();
    EXPECT_TRUE(SqlitePreferences::Open(dir.path())->HasKey("a"));
    writer->Flush();
    EXPECT_TRUE(SqlitePreferences::Open(dir.path())->Names().empty());
}

TEST(SqlitePreferences, TwoRunningCopiesKeepEachOthersEntries) {
    TempDir dir;
    auto first = SqlitePreferences::Open(dir.path());
    // Both copies open before anything is saved, so neither sees the other's entries. If a flush
    // wrote back its whole view instead of its own changes, the second one would drop
    // "first_only".
    auto second = SqlitePreferences::Open(dir.path());
    first->SetInt("first_only", 1);
    first->SetInt("both", 1);
    second->SetInt("second_only", 2);
    second->SetInt("both", 2);
    first->Flush();
    second->Flush();  // the later flush wins for "both" and reverts nothing else
    auto reader = SqlitePreferences::Open(dir.path());
    EXPECT_EQ(reader->GetInt("first_only"), 1);
    EXPECT_EQ(reader->GetInt("second_only"), 2);
    EXPECT_EQ(reader->GetInt("both"), 2);
}

// The game's copy holds the folder: a second copy, in another process or this one, is kept out
// and writes nothing; readers that take no lock still see what the first one saved; the lock
// goes with the process that held it, even a killed one.
TEST(SqlitePreferences, ExclusiveStoreKeepsASecondCopyOut) {
    using Access = SqlitePreferences::Access;
    using Fault = SqlitePreferences::Fault;
    TempDir dir;
    testing_support::RunningCopy game(dir.path(), [](SqlitePreferences& p) {
        p.SetInt("coins", 16);
        p.Flush();
    });
    // If the other process did not hold the folder, the refusals below would prove nothing.
    ASSERT_TRUE(game.holding());
    const std::string before = ReadFile(StoreFile(dir));
    {
        auto second = SqlitePreferences::Open(dir.path(), Access::Exclusive);
        EXPECT_EQ(second->fault(), Fault::InUse);
        EXPECT_FALSE(second->persistent());
        EXPECT_NE(second->problem().find(dir.path().string()), std::string::npos)
            << second->problem();
        second->SetInt("coins", 10);  // the stale balance a second copy would write back
        second->Flush();
    }
    // Compared after the second copy has closed, so a save on closing would be noticed as well as
    // one by Flush.
    EXPECT_EQ(ReadFile(StoreFile(dir)), before);
    EXPECT_EQ(SqlitePreferences::Open(dir.path(), Access::Inspect)->GetInt("coins"), 16);

    // The holder must be gone before the next exclusive open can succeed.
    game.End();
    // Stays open to the end of the test, because the last check needs the folder held by this very
    // process.
    auto next = SqlitePreferences::Open(dir.path(), Access::Exclusive);
    EXPECT_TRUE(next->persistent());
    EXPECT_EQ(next->GetInt("coins"), 16);
    // One process, two copies: the same rule.
    EXPECT_EQ(SqlitePreferences::Open(dir.path(), Access::Exclusive)->fault(), Fault::InUse);
}

// Inspecting reads what is on disk and never makes a folder, a file or a table.
TEST(SqlitePreferences, InspectingCreatesNothing) {
    using Access = SqlitePreferences::Access;
    using Fault = SqlitePreferences::Fault;
    TempDir dir;
    const auto absent = dir.path() / "absent";
    EXPECT_EQ(SqlitePreferences::Open(absent, Access::Inspect)->fault(), Fault::Missing);
    EXPECT_FALSE(std::filesystem::exists(absent));

    // SQLite accepts a zero-length file as an empty database. Inspecting must still report the
    // store as missing and write no header or table into it.
    WriteFile(StoreFile(dir), "");
    EXPECT_EQ(SqlitePreferences::Open(dir.path(), Access::Inspect)->fault(), Fault::Missing);
    EXPECT_EQ(ReadFile(StoreFile(dir)), "");

    SqlitePreferences::Open(dir.path())->SetInt("a", 1);  // saved as it closes
    auto p = SqlitePreferences::Open(dir.path(), Access::Inspect);
    EXPECT_EQ(p->fault(), Fault::None);
    EXPECT_EQ(p->GetInt("a"), 1);
}

TEST(SqlitePreferences, LockedFileKeepsChangesForTheNextFlush) {
    TempDir dir;
    auto p = SqlitePreferences::Open(dir.path());
    p->SetInt("a", 1);
    p->Flush();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile(dir).c_str(), &other), SQLITE_OK);
    // A second, plain connection holds the exclusive lock, so the store's own write finds the
    // database busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    p->SetInt("a", 2);
    {
        LogCapture log;
        p->Flush();  // waits out the busy timeout, then keeps the change
        EXPECT_NE(log.text().find("changes not saved"), std::string::npos) << log.text();
    }
    // The failed flush must keep the change marked as unsaved; otherwise the flush after the lock
    // is released would have nothing to write.
    EXPECT_TRUE(p->dirty());
    EXPECT_EQ(p->GetInt("a"), 2);
    // Ends the transaction and so frees the lock. It changed no data, and the next flush succeeds
    // without setting "a" again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    p->Flush();
    EXPECT_FALSE(p->dirty());
    EXPECT_EQ(SqlitePreferences::Open(dir.path())->GetInt("a"), 2);
}

// A file the store cannot use: the session runs in memory, the log names the file, and the
// file's bytes are the same after the session wrote and flushed.
TEST(SqlitePreferences, UnusableFileIsLeftUntouched) {
    struct Case {
        const char* name;
        // Receives the path of the store in an empty folder and leaves an unusable file there.
        std::function<void(const std::filesystem::path&)> make;
        std::optional<int> salvaged;  // an entry still readable from the damaged file
    };
    const std::vector<Case> cases = {
        {"text file", [](const auto& f) { WriteFile(f, std::string(4096, 'x')); }, std::nullopt},
        {"other application's database",
         [](const auto& f) {
             // This is a valid SQLite database, so it has to be refused for what it contains, not
             // for its file format.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         std::nullopt},
        {"truncated store",
         [](const auto& f) {
             MakeLargeStore(f);
             // Half of the pages are gone while the header at the start of the file is still
             // intact.
             const std::string bytes = ReadFile(f);
             WriteFile(f, bytes.substr(0, bytes.size() / 2));
         },
         std::nullopt},
        {"store with a damaged tail",  // what can still be read serves this session
         [](const auto& f) {
             MakeLargeStore(f);
             std::string bytes = ReadFile(f);
             // Overwrites the last quarter and keeps the length: in a file of 400,000 bytes,
             // everything from byte 300,000 on. The first page, with the entry "first", is not
             // touched.
             std::fill(bytes.begin() + static_cast<long>(bytes.size() * 3 / 4), bytes.end(),
                       '\x5a');
             WriteFile(f, bytes);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(StoreFile(dir));
        // Taken after the damage and before Open, so that a repair or rewrite by Open itself would
        // show as a difference.
        const std::string before = ReadFile(StoreFile(dir));
        LogCapture log;
        {
            // The inner scope ends the session before the file is compared, which covers saving on
            // close too.
            auto p = SqlitePreferences::Open(dir.path());
            EXPECT_FALSE(p->persistent());
            EXPECT_EQ(p->fault(), SqlitePreferences::Fault::Unusable);
            EXPECT_NE(p->problem().find(StoreFile(dir).string()), std::string::npos);
            if (c.salvaged) {
                EXPECT_EQ(p->GetInt("first"), c.salvaged);
            }
            p->SetInt("coins", 99);  // the session still works, in memory
            EXPECT_EQ(p->GetInt("coins"), 99);
            p->Flush();
        }
        EXPECT_NE(log.text().find(StoreFile(dir).string()), std::string::npos) << log.text();
        EXPECT_EQ(ReadFile(StoreFile(dir)), before);
        // Counts the entries in the folder: the damaged file alone gives 1, and a backup copy or a
        // journal left behind would raise it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);  // nothing moved aside, nothing added
    }
}

TEST(SqlitePreferences, EmptyFileBecomesANewStore) {
    TempDir dir;
    // Unlike the text file above, an empty file holds nothing that could be lost, so the store may
    // take it over.
    WriteFile(StoreFile(dir), "");
    auto p = SqlitePreferences::Open(dir.path());
    EXPECT_TRUE(p->persistent());
}

TEST(SqlitePreferences, ReadOnlyFolderKeepsTheStoreAndTheSession) {
    TempDir dir;
    {
        auto p = SqlitePreferences::Open(dir.path());
        p->SetInt("a", 1);
        p->Flush();
    }
    testing_support::RunUnprivileged(dir.path(), [&] {
        // The old file can still be read, but no new file can be made beside it, such as the
        // journal SQLite by default creates for a write.
        std::filesystem::permissions(
            dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        LogCapture log;
        auto p = SqlitePreferences::Open(dir.path());
        EXPECT_EQ(p->GetInt("a"), 1);
        p->SetInt("a", 2);
        p->Flush();
        EXPECT_TRUE(p->dirty());
        EXPECT_EQ(p->GetInt("a"), 2);
        EXPECT_NE(log.text().find("changes not saved"), std::string::npos) << log.text();
        // A fresh copy reads the disk and gets 1, while the open session goes on answering 2.
        EXPECT_EQ(SqlitePreferences::Open(dir.path())->GetInt("a"), 1);
    });
}

TEST(SqlitePreferences, ReadOnlyFolderWithoutStoreRunsInMemory) {
    TempDir dir;
    testing_support::RunUnprivileged(dir.path(), [&] {
        std::filesystem::permissions(
            dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        LogCapture log;
        auto p = SqlitePreferences::Open(dir.path());
        // With no file to read and no right to create one, the store has to say that it will not
        // last.
        EXPECT_FALSE(p->persistent());
        p->SetInt("a", 2);
        EXPECT_EQ(p->GetInt("a"), 2);
        EXPECT_NE(log.text().find("in memory"), std::string::npos) << log.text();
    });
}

TEST(SqlitePreferences, FullDiskFailsTheFlushAndKeepsTheFile) {
    TempDir dir;
    {
        auto p = SqlitePreferences::Open(dir.path());
        p->SetInt("a", 1);
        p->Flush();
    }
    // The block above has closed its store, so no open SQLite connection is carried into the
    // child, which SQLite does not allow.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file-size limit stands in for a full disk: writes past it fail.
        signal(SIGXFSZ, SIG_IGN);
        // 64 KiB against at least 400,000 bytes of values, so the flush is bound to hit the limit.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto p = SqlitePreferences::Open(dir.path());
        // Goes into the same flush as the big entries. The parent later finds the old 1, which
        // shows that the flush failed as a whole.
        p->SetInt("a", 2);
        for (int i = 0; i < 2000; ++i)
            p->SetString("big" + std::to_string(i), std::string(200, 'z'));
        p->Flush();
        // Success for the child means the changes are still unsaved. _exit skips the store's
        // destructor, which would try to save again.
        _exit(p->dirty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the flush should have failed";
    auto p = SqlitePreferences::Open(dir.path());
    EXPECT_TRUE(p->persistent());
    EXPECT_EQ(p->GetInt("a"), 1);
    EXPECT_FALSE(p->HasKey("big0"));
}

// A child writes batches of entries, flushing each, and is killed while it works on one: the
// store opens afterwards and holds every flushed batch whole, then nothing of a later one.
TEST(SqlitePreferences, KilledWriterLeavesEveryFlushedBatch) {
    constexpr int BATCH = 500;
    // 0 kills the child at its first batch, when the store may still be empty; 1 and 3 leave
    // earlier batches that must survive.
    for (int killAt : {0, 1, 3}) {
        SCOPED_TRACE(killAt);
        TempDir dir;
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFd[0]);
            auto p = SqlitePreferences::Open(dir.path());
            // Has no end of its own: the child leaves by the kill, or with code 2 if the pipe
            // fails.
            for (int batch = 0;; ++batch) {
                for (int i = 0; i < BATCH; ++i)
                    p->SetString("b" + std::to_string(batch) + "_" + std::to_string(i),
                                 std::string(64, static_cast<char>('a' + batch % 26)));
                // Saved in the same flush as the batch, so the number and the entries it vouches
                // for arrive together or not at all.
                p->SetInt("last_batch", batch);
                const char b = static_cast<char>(batch);
                // Sent before the flush, so announcing batch 3 means that the flushes of 0, 1 and
                // 2 have returned.
                if (write(pipeFd[1], &b, 1) != 1) _exit(2);  // about to flush `batch`
                p->Flush();
            }
        }
        // While the parent held its own write end, read would not report the end of the pipe, and
        // a child that died early would leave the loop waiting for ever.
        close(pipeFd[1]);
        char b = 0;
        int announced = -1;
        while (announced < killAt && read(pipeFd[0], &b, 1) == 1) announced = b;
        ASSERT_EQ(announced, killAt);
        kill(pid, SIGKILL);  // lands in that batch's flush or just after it
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Tells the kill from a child that left by itself through _exit(2).
        EXPECT_TRUE(WIFSIGNALED(status));
        // Closed after the child is gone; without a reader, its next announcement would raise
        // SIGPIPE.
        close(pipeFd[0]);

        auto p = SqlitePreferences::Open(dir.path());
        ASSERT_TRUE(p->persistent());
        // -1 stands for no batch at all, which is allowed when killAt is 0, since the bound below
        // is then -1 as well.
        const int last = p->GetInt("last_batch").value_or(-1);
        EXPECT_GE(last, killAt - 1);  // every batch flushed before the announcement is there
        // Goes one batch past the last: with last = 2, batches 0 to 2 must have 500 entries each
        // and batch 3 none, so a half-written batch fails either way.
        for (int batch = 0; batch <= last + 1; ++batch) {
            int present = 0;
            for (int i = 0; i < BATCH; ++i)
                present += p->HasKey("b" + std::to_string(batch) + "_" + std::to_string(i));
            EXPECT_EQ(present, batch <= last ? BATCH : 0) << "batch " << batch;
        }
    }
}

}  // namespace
