// The prefs tool, run as players and testers run it, and its records checked against the
// openssl command line: a record the tool writes decrypts there, and a record made there reads
// back through the tool.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "support/running_copy.h"
#include "support/temp_dir.h"

using beadline::CPlayerPrefs;
using testing_support::TempDir;

namespace {

// What a shell command left behind; `exitCode` is -1 when it could not be started or did not exit
// normally.
struct Result {
    int exitCode;
    std::string out;
};

// Runs the command through the shell, so its quotes, pipes and redirections work. The output is
// read to its end before pclose waits, since a child with more output than the pipe holds would
// otherwise never finish.
Result Shell(const std::string& command) {
    Result r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Each test gets a temporary folder of its own, passed to the tool as --data-dir, so tests share
// no store.
class PrefsTool : public ::testing::Test {
  protected:
    TempDir dir;
    // Drops standard error, so `out` can be compared exactly with what the tool prints as its
    // result.
    Result Tool(const std::string& args) {
        return Shell(std::string(BEADLINE_BINARY) + " prefs " + args + " --data-dir '" +
                     dir.path().string() + "' 2>/dev/null");
    }
    // The tool's messages too.
    Result ToolSays(const std::string& args) {
        return Shell(std::string(BEADLINE_BINARY) + " prefs " + args + " --data-dir '" +
                     dir.path().string() + "' 2>&1");
    }
    // Only the path: the file is not there until a test or the tool creates it.
    std::filesystem::path Store() const {
        return dir.path() / platform::SqlitePreferences::FILE_NAME;
    }
};

// Two lowercase digits a byte, leading zero kept, so 16 bytes give 32 characters. The case matters
// in KeyAndIv, where this text itself is the password.
std::string Hex(const unsigned char* p, std::size_t n) {
    std::string s;
    char b[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// Key and IV of a key name as hex, derived with OpenSSL directly.
std::pair<std::string, std::string> KeyAndIv(const std::string& key) {
    // The salt is appended to the key name as decimal text, so each name has its own key and IV.
    const std::string input = key + std::to_string(CPlayerPrefs::salt);
    unsigned char md5[16];
    unsigned int n = 0;
    EVP_Digest(input.data(), input.size(), md5, &n, EVP_md5(), nullptr);
    const std::string password = Hex(md5, 16);
    unsigned char material[48];
    // The password is the 32 hex characters of the digest, not its 16 raw bytes. The 48 derived
    // bytes are then split: the first 32 are the AES-256 key, the last 16 the CBC IV.
    PKCS5_PBKDF2_HMAC(password.data(), 32, CPlayerPrefs::KDF_SALT.data(), 13, 1000, EVP_sha1(), 48,
                      material);
    return {Hex(material, 32), Hex(material + 32, 16)};
}

// Reads the stored text past the tool, so a test sees the record itself and not what the tool
// makes of it. A name without a row gives an empty string.
std::string StoredText(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE name = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string out;
    if (sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Puts text in the store without the tool's checks. It does not create the `prefs` table, so a
// test has to let the tool write something first.
void StoreText(const std::filesystem::path& file, const std::string& name,
               const std::string& text) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(name, value) VALUES(?1, ?2)", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Tests that need the command line skip themselves when this is false, as its absence says nothing
// about the tool.
bool HaveOpensslCli() {
    return Shell("openssl version >/dev/null 2>&1").exitCode == 0;
}

TEST_F(PrefsTool, RecordWrittenByTheToolDecryptsWithOpenssl) {
    if (!HaveOpensslCli()) GTEST_SKIP() << "no openssl command line";
    ASSERT_EQ(Tool("set nick 'Zo\xC3\xAB'").exitCode, 0);
    const std::string record = StoredText(Store(), "nick");
    ASSERT_FALSE(record.empty());
    const auto [key, iv] = KeyAndIv("nick");
    // -K and -iv hand openssl the finished key and IV, so it derives none from a passphrase. -a -A
    // reads the record as base64 on one line.
    const Result plain = Shell("printf '%s\\n' '" + record +
                               "' | openssl enc -d -aes-256-cbc -a -A -K " + key + " -iv " + iv);
    ASSERT_EQ(plain.exitCode, 0);
    // The length is given because the text contains zero bytes. The two UTF-8 bytes C3 AB are the
    // one character U+00EB, stored as EB 00.
    EXPECT_EQ(plain.out, std::string("Z\0o\0\xEB\0", 6));  // UTF-16LE, no byte-order mark
}

TEST_F(PrefsTool, RecordMadeWithOpensslReadsBackThroughTheTool) {
    if (!HaveOpensslCli()) GTEST_SKIP() << "no openssl command line";
    ASSERT_EQ(Tool("set coins 1").exitCode, 0);  // creates the store
    const auto [key, iv] = KeyAndIv("coins");
    // printf's \0NNN escapes: the UTF-16LE bytes of "70".
    const Result record =
        Shell("printf '7\\0000\\000' | openssl enc -e -aes-256-cbc -a -A -K " + key + " -iv " + iv);
    // The shell's printf reads the format as 7, \000, 0, \000, which gives the bytes 37 00 30 00.
    ASSERT_EQ(record.exitCode, 0);
    // Replaces the tool's own record of 1, so reading 70 proves that the openssl record was the
    // one decrypted.
    StoreText(Store(), "coins", record.out);
    EXPECT_EQ(Tool("get coins").out, "70\n");
}

TEST_F(PrefsTool, ListsGetsSetsAndResets) {
    EXPECT_EQ(Tool("get coins").out, "10\n");  // table defaults for a fresh store
    EXPECT_EQ(Tool("get music_enabled").out, "true\n");
    EXPECT_EQ(Tool("get num_star_level_4").exitCode, 1);  // the reader chooses that default
    ASSERT_EQ(Tool("set unlocked_level 7").exitCode, 0);
    ASSERT_EQ(Tool("set sound_enabled false").exitCode, 0);
    ASSERT_EQ(Tool("set ask_rate_time 1726000000.5").exitCode, 0);
    ASSERT_EQ(Tool("set videoclick 3").exitCode, 0);
    // Rows come in name order, not in the order they were set. `coins` and `music_enabled` are
    // missing because the reads above showed defaults without storing them.
    EXPECT_EQ(Tool("list").out,
              "ask_rate_time\tplain double\t1726000000.5\n"
              "sound_enabled\tencrypted bool\tfalse\n"
              "unlocked_level\tencrypted int\t7\n"
              "videoclick\tplatform int\t3\n");
    // A value of the wrong type is a usage error, exit code 2, and leaves the stored 7 alone.
    EXPECT_EQ(Tool("set unlocked_level seven").exitCode, 2);
    EXPECT_EQ(Tool("get unlocked_level").out, "7\n");
    EXPECT_EQ(Tool("frobnicate").exitCode, 2);
    ASSERT_EQ(Tool("reset").exitCode, 0);
    EXPECT_EQ(Tool("list").out, "");
}

// Both writing commands have to fail with exit code 1 and leave the bytes as they were, `reset`
// included, though it would discard the contents anyway.
TEST_F(PrefsTool, RefusesToWriteAForeignFile) {
    {
        std::FILE* f = std::fopen(Store().c_str(), "wb");
        std::fputs("not a preference store", f);
        // Closed before the tool runs, so the text is in the file and not still in the stream's
        // buffer.
        std::fclose(f);
    }
    EXPECT_EQ(Tool("set coins 5").exitCode, 1);
    EXPECT_EQ(Tool("reset").exitCode, 1);
    EXPECT_EQ(Shell("cat '" + Store().string() + "'").out, "not a preference store");
}

// Reading never makes a store: a folder without one says so; a read of one key gives what the
// game would read, the table default; and the folder stays as it was.
TEST_F(PrefsTool, AFolderWithoutAStoreSaysSoAndStaysEmpty) {
    const Result list = ToolSays("list");
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.out.find("no preference store in " + dir.path().string()), std::string::npos)
        << list.out;
    EXPECT_EQ(Tool("get coins").out, "10\n");
    // Checked after both reads, so neither `list` nor `get` may leave a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    const Result absent = Shell(std::string(BEADLINE_BINARY) + " prefs list --data-dir '" +
                                (dir.path() / "absent").string() + "' 2>&1");
    EXPECT_EQ(absent.exitCode, 1);
    // A missing folder is not created by a read either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "absent"));
    // An empty folder name is a usage error, exit code 2, not a request for the default folder.
    EXPECT_EQ(Shell(std::string(BEADLINE_BINARY) + " prefs list --data-dir '' 2>&1").exitCode, 2);
}

// A store the tool cannot use is a failure with the reason, never a list of defaults.
TEST_F(PrefsTool, AnUnusableStoreFailsWithTheReason) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // The two files fail at different stages: the first is no database at all, the second is a
    // valid one holding another program's table. Each has its own reason in the message.
    const std::vector<Case> cases = {
        {"text file", [&] { std::ofstream(Store()) << std::string(4096, 'x'); },
         "not a readable preference store"},
        {"other application's database",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(Store().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(t TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "belongs to another application"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the text file has to go before SQLite can create a
        // database under the same name. On the first pass there is nothing to remove, which is no
        // error.
        std::filesystem::remove(Store());
        c.make();
        // `get coins` is tried as well because it answers with the default 10 when there is no
        // store, and an unusable store must not be taken for a missing one.
        for (const char* command : {"list", "get coins"}) {
            const Result r = ToolSays(command);
            EXPECT_EQ(r.exitCode, 1) << command;
            EXPECT_NE(r.out.find(c.reason), std::string::npos) << command << ": " << r.out;
            EXPECT_EQ(r.out.find("\n10\n"), std::string::npos) << "a default was shown";
        }
    }
}

// Another program holding the store past the wait: said so, and nothing is shown as stored.
TEST_F(PrefsTool, AStoreLockedByAnotherProgramFailsWithTheReason) {
    ASSERT_EQ(Tool("set coins 5").exitCode, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &other), SQLITE_OK);
    // The transaction stays open while the tool runs and is ended only once its result is in hand.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Result r = ToolSays("list");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("locked by another program"), std::string::npos) << r.out;
    // A listed row is the name followed by a tab, so this finds a printed row but not a mere
    // mention of the name.
    EXPECT_EQ(r.out.find("coins\t"), std::string::npos) << r.out;
}

// A value the game would not accept is shown as refused, with why, never as the value.
TEST_F(PrefsTool, ValuesTheGameRefusesAreShownAsRefused) {
    // Creates the table the inserts below need, and gives the listing one good row to show among
    // the refused ones.
    ASSERT_EQ(Tool("set coins 25").exitCode, 0);
    sqlite3* db = nullptr;
    sqlite3_open(Store().c_str(), &db);
    // Written with plain SQL, since the tool would not store such values itself. The three rows
    // are a bare number where a record belongs, a word where a number belongs, and text that is
    // not a record.
    sqlite3_exec(db,
                 "INSERT INTO prefs VALUES('unlocked_level', 7);"
                 "INSERT INTO prefs VALUES('ask_rate_time', 'soon');"
                 "INSERT INTO prefs VALUES('levelCanon', 'bm90IGEgcmVjb3Jk');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Properly encrypted under its own key name, so decryption succeeds and the refusal comes from
    // the decrypted text "3*" not being an integer.
    StoreText(Store(), "num_star_level_2", CPlayerPrefs::EncryptRecord("num_star_level_2", "3*"));
    EXPECT_EQ(Tool("list").out,
              "ask_rate_time\tplain double\t<refused: \"soon\" is not a number>\n"
              "coins\tencrypted int\t25\n"
              "levelCanon\tencrypted int\t<refused: not a record the game can decrypt>\n"
              "num_star_level_2\tencrypted int\t<refused: decrypts to \"3*\", not an integer>\n"
              "unlocked_level\tencrypted int\t<refused: a plain number where an encrypted "
              "record belongs>\n");
    // Reading a single refused key fails, and the message tells what the game uses instead: 1, not
    // the 7 in the row.
    const Result get = ToolSays("get unlocked_level");
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_NE(get.out.find("it reads as 1"), std::string::npos) << get.out;
}

// Without --data-dir the tool opens the folder the game saves in.
TEST_F(PrefsTool, FindsTheGamesFolderByItself) {
    // HOME is removed so that only XDG_DATA_HOME can lead to the folder, which keeps the test out
    // of the real user's saves.
    const std::string env = "env -u HOME XDG_DATA_HOME='" + dir.path().string() + "' ";
    ASSERT_EQ(Shell(env + BEADLINE_BINARY + " prefs set coins 12 2>&1").exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Beadline" / "beadline" /
                                        platform::SqlitePreferences::FILE_NAME));
    EXPECT_EQ(Shell(env + BEADLINE_BINARY + " prefs get coins").out, "12\n");
    // With neither variable set there is no folder to find, and the tool has to fail rather than
    // pick one.
    EXPECT_NE(
        Shell("env -u HOME -u XDG_DATA_HOME " + std::string(BEADLINE_BINARY) + " prefs list 2>&1")
            .exitCode,
        0);
}

// A running game holds its folder: a headless run and the tool's writes are refused with the
// folder named and the store unchanged, while reads still show what the game saved. Once the
// game is gone the folder is free again.
TEST_F(PrefsTool, ASecondCopyOnTheFolderIsRefused) {
    ASSERT_EQ(Tool("set coins 40").exitCode, 0);
    testing_support::RunningCopy game(dir.path());
    // Stops the test here if the folder is not held, because the commands below would then really
    // change the store.
    ASSERT_TRUE(game.holding());
    const std::string folder = "--data-dir '" + dir.path().string() + "'";
    const std::string assets = std::string(" --assets '") + BEADLINE_SOURCE_ASSETS + "'";
    // Each of these would write to the store: two through the tool, one by playing a level.
    for (const std::string& command :
         {"prefs set coins 99 " + folder, "prefs reset " + folder,
          "autoplay --level 1 --seed 1 --continue rubies " + folder + assets}) {
        SCOPED_TRACE(command);
        const Result r = Shell(std::string(BEADLINE_BINARY) + " " + command + " 2>&1");
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("another copy of the game is using " + dir.path().string()),
                  std::string::npos)
            << r.out;
    }
    // 40 rules out both writes: the set would have left 99, and the reset would give the default
    // 10.
    EXPECT_EQ(Tool("get coins").out, "40\n");
    game.End();
    // The same kind of write that was refused above now succeeds, so the hold ended with the game
    // and left nothing that blocks the folder.
    EXPECT_EQ(Tool("set coins 41").exitCode, 0);
    EXPECT_EQ(Tool("get coins").out, "41\n");
}

}  // namespace
