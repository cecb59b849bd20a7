// The prefs tool, run as players and testers run it, and its records checked against the
// openssl command line: a record the tool writes decrypts there, and a record made there reads
// back through the tool.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "support/temp_dir.h"

using beadline::CPlayerPrefs;
using testing_support::TempDir;

namespace {

struct Result {
    int exitCode;
    std::string out;
};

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

class PrefsTool : public ::testing::Test {
  protected:
    TempDir dir;
    Result Tool(const std::string& args) {
        return Shell(std::string(BEADLINE_BINARY) + " prefs " + args + " --data-dir '" +
                     dir.path().string() + "' 2>/dev/null");
    }
    std::filesystem::path Store() const {
        return dir.path() / platform::SqlitePreferences::FILE_NAME;
    }
};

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
    const std::string input = key + std::to_string(CPlayerPrefs::salt);
    unsigned char md5[16];
    unsigned int n = 0;
    EVP_Digest(input.data(), input.size(), md5, &n, EVP_md5(), nullptr);
    const std::string password = Hex(md5, 16);
    unsigned char material[48];
    PKCS5_PBKDF2_HMAC(password.data(), 32, CPlayerPrefs::KDF_SALT.data(), 13, 1000, EVP_sha1(), 48,
                      material);
    return {Hex(material, 32), Hex(material + 32, 16)};
}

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

bool HaveOpensslCli() {
    return Shell("openssl version >/dev/null 2>&1").exitCode == 0;
}

TEST_F(PrefsTool, RecordWrittenByTheToolDecryptsWithOpenssl) {
    if (!HaveOpensslCli()) GTEST_SKIP() << "no openssl command line";
    ASSERT_EQ(Tool("set nick 'Zo\xC3\xAB'").exitCode, 0);
    const std::string record = StoredText(Store(), "nick");
    ASSERT_FALSE(record.empty());
    const auto [key, iv] = KeyAndIv("nick");
    const Result plain = Shell("printf '%s\\n' '" + record +
                               "' | openssl enc -d -aes-256-cbc -a -A -K " + key + " -iv " + iv);
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, std::string("Z\0o\0\xEB\0", 6));  // UTF-16LE, no byte-order mark
}

TEST_F(PrefsTool, RecordMadeWithOpensslReadsBackThroughTheTool) {
    if (!HaveOpensslCli()) GTEST_SKIP() << "no openssl command line";
    ASSERT_EQ(Tool("set coins 1").exitCode, 0);  // creates the store
    const auto [key, iv] = KeyAndIv("coins");
    // printf's \0NNN escapes: the UTF-16LE bytes of "70".
    const Result record =
        Shell("printf '7\\0000\\000' | openssl enc -e -aes-256-cbc -a -A -K " + key + " -iv " + iv);
    ASSERT_EQ(record.exitCode, 0);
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
    EXPECT_EQ(Tool("list").out,
              "ask_rate_time\tplain double\t1726000000.5\n"
              "sound_enabled\tencrypted bool\tfalse\n"
              "unlocked_level\tencrypted int\t7\n"
              "videoclick\tplatform int\t3\n");
    EXPECT_EQ(Tool("set unlocked_level seven").exitCode, 2);
    EXPECT_EQ(Tool("get unlocked_level").out, "7\n");
    EXPECT_EQ(Tool("frobnicate").exitCode, 2);
    ASSERT_EQ(Tool("reset").exitCode, 0);
    EXPECT_EQ(Tool("list").out, "");
}

TEST_F(PrefsTool, RefusesToWriteAForeignFile) {
    {
        std::FILE* f = std::fopen(Store().c_str(), "wb");
        std::fputs("not a preference store", f);
        std::fclose(f);
    }
    EXPECT_EQ(Tool("set coins 5").exitCode, 1);
    EXPECT_EQ(Tool("reset").exitCode, 1);
    EXPECT_EQ(Shell("cat '" + Store().string() + "'").out, "not a preference store");
}

}  // namespace
