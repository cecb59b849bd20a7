/*
 * Checks how CPlayerPrefs turns values into text, seals them per key and stores them, and how it
 * reads them back. Ints, floats and strings go through an encrypted Base64 record, while doubles
 * stay plain text. The calls are static and work on the store of the fixture's world, through the
 * global crypto provider; a test that replaces either puts a usual one back before its checks. The
 * expected records are built with OpenSSL alone, so that a mistake in the game's own code cannot
 * hide on both sides.
 */
#include "shell/c_player_prefs.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cmath>
#include <locale>

#include "engine/crypto.h"
#include "engine/world.h"
#include "platform/native/mbedtls_crypto.h"
#include "platform/native/sqlite_preferences.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using beadline::CPlayerPrefs;
using testing_support::LogCapture;

namespace {

class CPlayerPrefsTest : public ::testing::Test {
  protected:
    engine::World world;
    // Looks the store up on each call, so it follows a test that puts another one in place. What
    // it returns lies beneath CPlayerPrefs: the stored text, still sealed.
    engine::PreferenceBackend& prefs() { return *world.services().prefs; }
};

// The record format reproduced with OpenSSL calls of its own, not through the game's code.
std::string IndependentRecord(const std::string& key, const std::u16string& text) {
    // The password is the MD5 of the key's name followed by the salt in decimal, written as 32
    // lower-case hex digits.
    const std::string passwordInput = key + std::to_string(CPlayerPrefs::salt);
    unsigned char md5[16];
    unsigned int md5Len = 0;
    EVP_Digest(passwordInput.data(), passwordInput.size(), md5, &md5Len, EVP_md5(), nullptr);
    char password[33];
    for (int i = 0; i < 16; ++i) std::snprintf(password + 2 * i, 3, "%02x", md5[i]);
    // One derivation yields 48 bytes: the first 32 are the AES key and the last 16 the IV. Both
    // depend on the name and fixed salts alone, so equal text under one name gives an equal
    // record.
    unsigned char material[48];
    PKCS5_PBKDF2_HMAC(password, 32, CPlayerPrefs::KDF_SALT.data(), 13, 1000, EVP_sha1(), 48,
                      material);
    // UTF-16 with the low byte first: the character 5 becomes the bytes 0x35 0x00.
    std::string plain;
    for (char16_t c : text) {
        plain.push_back(static_cast<char>(c & 0xFF));
        plain.push_back(static_cast<char>(c >> 8));
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, material, material + 32);
    // The padding adds between 1 and 16 bytes, so one spare block is enough: the 6 bytes of "-42"
    // become 16.
    std::vector<unsigned char> out(plain.size() + 16);
    int n = 0, tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    // Base64 turns each 3 bytes, or part of them, into 4 characters: 16 bytes give 24. The one
    // more is for the zero EVP_EncodeBlock writes at the end, which the resize then cuts off.
    std::string b64(((n + tail) + 2) / 3 * 4 + 1, '\0');
    b64.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), out.data(), n + tail)));
    return b64;
}

TEST_F(CPlayerPrefsTest, RecordMatchesTheFormatBuiltIndependently) {
    CPlayerPrefs::SetInt("coins", -42);
    EXPECT_EQ(prefs().GetString("coins"), IndependentRecord("coins", u"-42"));
    CPlayerPrefs::SetString("name", "\xC3\xA9\xF0\x9F\x8E\xB1");  // é and a ball emoji
    EXPECT_EQ(prefs().GetString("name"), IndependentRecord("name", u"\u00E9\U0001F3B1"));
    // The other direction: a record that CPlayerPrefs did not write must still read, as the format
    // alone decides.
    prefs().SetString("from_elsewhere", IndependentRecord("from_elsewhere", u"12"));
    EXPECT_EQ(CPlayerPrefs::GetInt("from_elsewhere"), 12);
}

TEST_F(CPlayerPrefsTest, ValuesRoundTripByKind) {
    CPlayerPrefs::SetInt("i", std::numeric_limits<int>::min());
    CPlayerPrefs::SetLong("l", std::numeric_limits<std::int64_t>::max());
    CPlayerPrefs::SetFloat("f", 0.1f);
    CPlayerPrefs::SetString("s", "Привет, 世界 \xF0\x9F\x8E\xB1");
    CPlayerPrefs::SetString("empty", "");
    CPlayerPrefs::SetDouble("d", 1726000000.123456);
    EXPECT_EQ(CPlayerPrefs::GetInt("i"), std::numeric_limits<int>::min());
    EXPECT_EQ(CPlayerPrefs::GetLong("l"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(CPlayerPrefs::GetString("s"), "Привет, 世界 \xF0\x9F\x8E\xB1");
    // Stored empty text is a value, not a missing entry, so the default is not used.
    EXPECT_EQ(CPlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d"), 1726000000.123456);
    // Missing entries give the caller's default and create nothing.
    EXPECT_EQ(CPlayerPrefs::GetInt("none", 10), 10);
    EXPECT_EQ(CPlayerPrefs::GetString("none", "x"), "x");
    EXPECT_EQ(CPlayerPrefs::GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(CPlayerPrefs::GetDouble("none", 3.5), 3.5);
    EXPECT_FALSE(CPlayerPrefs::HasKey("none"));
}

TEST_F(CPlayerPrefsTest, BoolsAreTheIntsOneAndZero) {
    CPlayerPrefs::SetBool("on", true);
    CPlayerPrefs::SetBool("off", false);
    CPlayerPrefs::SetInt("two", 2);
    EXPECT_TRUE(CPlayerPrefs::GetBool("on", false));
    EXPECT_FALSE(CPlayerPrefs::GetBool("off", true));
    // A stored 2 is neither true nor unreadable: it gives false, not the caller's default.
    EXPECT_FALSE(CPlayerPrefs::GetBool("two", true));
    EXPECT_TRUE(CPlayerPrefs::GetBool("missing", true));
    EXPECT_EQ(CPlayerPrefs::GetInt("on"), 1);
}

TEST_F(CPlayerPrefsTest, StoredTextIsFixedPerKeyAndReadableByName) {
    CPlayerPrefs::SetInt("coins", 25);
    const std::string first = *prefs().GetString("coins");
    CPlayerPrefs::SetInt("coins", 25);
    EXPECT_EQ(prefs().GetString("coins"), first);
    CPlayerPrefs::SetInt("coins_other", 25);
    EXPECT_NE(prefs().GetString("coins_other"), first);  // each key has its own key and IV
    // Encrypted entries hold Base64; doubles are plain text; both under their readable names.
    EXPECT_TRUE(engine::GetCrypto().Base64Decode(first).has_value());
    CPlayerPrefs::SetDouble("ask_rate_time", 0.1);
    EXPECT_EQ(prefs().GetString("ask_rate_time"), "0.1");
    EXPECT_TRUE(CPlayerPrefs::HasKey("ask_rate_time"));
    // Put in through the store as a platform int, without CPlayerPrefs; HasKey finds it and
    // DeleteAll removes it all the same.
    prefs().SetInt("videoclick", 3);
    EXPECT_TRUE(CPlayerPrefs::HasKey("videoclick"));
    CPlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(CPlayerPrefs::HasKey("coins"));
    CPlayerPrefs::DeleteAll();
    EXPECT_FALSE(CPlayerPrefs::HasKey("videoclick"));
    EXPECT_FALSE(CPlayerPrefs::HasKey("ask_rate_time"));
}

// An entry that cannot be read gives the caller's default, logs one line naming the key, and
// stays as it was.
TEST_F(CPlayerPrefsTest, UnreadableEntryReadsAsMissingAndIsKept) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceBackend&)> store;
    };
    // Each case fails for a different reason: the Base64, the block length ("AAAA" is 3 bytes, not
    // a multiple of 16), the key, the number, its range (2147483648 is one above the largest int),
    // and last the kind of the entry.
    const std::vector<Case> cases = {
        {"not Base64", [](auto& p) { p.SetString("bad", "not base64!"); }},
        {"Base64 of a partial block", [](auto& p) { p.SetString("bad", "AAAA"); }},
        {"record of another key",
         [](auto& p) { p.SetString("bad", CPlayerPrefs::EncryptRecord("other", "5")); }},
        {"text that is no number",
         [](auto& p) { p.SetString("bad", CPlayerPrefs::EncryptRecord("bad", "five")); }},
        {"int out of range",
         [](auto& p) { p.SetString("bad", CPlayerPrefs::EncryptRecord("bad", "2147483648")); }},
        {"a platform int", [](auto& p) { p.SetInt("bad", 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().DeleteAll();
        c.store(prefs());
        // Both kinds are noted before the read, since the entry may be either, and compared after
        // it to show that nothing was rewritten or removed.
        const auto storedInt = prefs().GetInt("bad");
        const auto storedText = prefs().GetString("bad");
        LogCapture log;
        EXPECT_EQ(CPlayerPrefs::GetInt("bad", 10), 10);
        EXPECT_EQ(log.lines(), 1);
        EXPECT_NE(log.text().find("\"bad\""), std::string::npos);
        EXPECT_TRUE(CPlayerPrefs::GetBool("bad", true));
        // 2147483648 is too large for an int but a good float, so that case does not fall back to
        // the default.
        if (std::string_view(c.what) != "int out of range") {
            EXPECT_EQ(CPlayerPrefs::GetFloat("bad", 1.5f), 1.5f);
        }
        EXPECT_EQ(prefs().GetInt("bad"), storedInt);
        EXPECT_EQ(prefs().GetString("bad"), storedText);
    }
    prefs().SetString("d", "1,5");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 2.0), 2.0);
    // An empty double reads as 0 and not as the default, although ParseDouble refuses empty text,
    // so GetDouble treats it apart.
    prefs().SetString("d", "");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 2.0), 0.0);
}

// A global locale with a decimal comma changes nothing: the text is the same on every machine.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would write 1234567 as 1.234.567 and 1.5
    // as 1,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(CPlayerPrefsTest, NumberTextIgnoresTheLocale) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    CPlayerPrefs::SetFloat("f", 1.5f);
    CPlayerPrefs::SetDouble("d", 1234.25);
    CPlayerPrefs::SetInt("i", 1234567);
    // Read while the comma locale is still in force, so parsing is tested as well as writing. The
    // old locale returns before the checks, so their messages and later tests are not affected.
    const std::string floatText = CPlayerPrefs::GetString("f");
    const std::string intText = CPlayerPrefs::GetString("i");
    const float f = CPlayerPrefs::GetFloat("f");
    const double d = CPlayerPrefs::GetDouble("d");
    std::locale::global(previous);
    EXPECT_EQ(floatText, "1.5");
    EXPECT_EQ(intText, "1234567");
    EXPECT_EQ(prefs().GetString("d"), "1234.25");
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 1234.25);
}

TEST(CPlayerPrefsText, RealsRoundTripThroughTheirShortestText) {
    // Hard cases: negative zero, the smallest subnormal, values near the ends of the range and an
    // integer above 2^53, where not every whole number has a double of its own.
    for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, 1e300, 5e-324, -2.2250738585072014e-308,
                     1726000000.5, 123456789012345678.0}) {
        const std::string text = CPlayerPrefs::DoubleText(v);
        const auto back = CPlayerPrefs::ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
        // -0.0 == 0.0 is true, so the sign needs its own check.
        EXPECT_EQ(std::signbit(*back), std::signbit(v)) << text;
    }
    for (float v : {0.1f, 3.4028235e38f, 1e-45f, -7.25f, 16777217.0f}) {
        const auto back = CPlayerPrefs::ParseFloat(CPlayerPrefs::FloatText(v));
        ASSERT_TRUE(back.has_value()) << CPlayerPrefs::FloatText(v);
        EXPECT_EQ(*back, v);
    }
    EXPECT_EQ(CPlayerPrefs::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*CPlayerPrefs::ParseFloat("NaN")));
    EXPECT_EQ(CPlayerPrefs::ParseDouble("1E+20"), 1e20);
    // Overflow is refused, not turned into infinity: 1e999 fails while the word "-Infinity" above
    // is read.
    for (const char* bad : {"", " 1", "1 ", "1,5", "++1", "0x10", "1e999", "abc", "1.5.2"})
        EXPECT_FALSE(CPlayerPrefs::ParseDouble(bad).has_value()) << bad;
    for (const char* bad : {"", "+1", " 1", "1.0", "2147483648", "12a"})
        EXPECT_FALSE(CPlayerPrefs::ParseInt(bad).has_value()) << bad;
    EXPECT_EQ(CPlayerPrefs::ParseInt("-2147483648"), std::numeric_limits<int>::min());
}

// Counts key derivations so the cache can be seen working.
class CountingCrypto final : public engine::Crypto {
  public:
    std::shared_ptr<engine::Crypto> inner = platform::MakeMbedTlsCrypto();
    mutable int derivations = 0;
    std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> d) const override {
        return inner->Md5(d);
    }
    engine::Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> p, std::span<const std::uint8_t> s,
                                 int it, std::size_t n) const override {
        // The one call that is counted; the real result is still passed on, so records come out as
        // usual.
        ++derivations;
        return inner->Pbkdf2HmacSha1(p, s, it, n);
    }
    std::unique_ptr<engine::BlockCipher> MakeAes256Cbc(
        std::span<const std::uint8_t, AES_KEY_SIZE> k,
        std::span<const std::uint8_t, AES_IV_SIZE> iv) const override {
        return inner->MakeAes256Cbc(k, iv);
    }
    std::string Base64Encode(std::span<const std::uint8_t> d) const override {
        return inner->Base64Encode(d);
    }
    std::optional<engine::Bytes> Base64Decode(std::string_view t) const override {
        return inner->Base64Decode(t);
    }
};

// The in-memory store keeps what the game writes unsealed until its stored text is asked for;
// then each name costs one derivation, whatever is written or read after.
TEST_F(CPlayerPrefsTest, KeyDerivationRunsOncePerKeyAndOnlyWhenTheTextIsNeeded) {
    auto counting = std::make_shared<CountingCrypto>();
    engine::SetCrypto(counting);
    // No other test here uses these two names, so a key derived earlier cannot lower the count.
    CPlayerPrefs::SetInt("derive_once_a", 1);
    CPlayerPrefs::SetInt("derive_once_a", 2);
    const int readBack = CPlayerPrefs::GetInt("derive_once_a");
    CPlayerPrefs::GetInt("derive_once_b");  // missing: nothing to decrypt, nothing derived
    CPlayerPrefs::SetString("derive_once_b", "x");
    const std::string textBack = CPlayerPrefs::GetString("derive_once_b");
    const int beforeTheText = counting->derivations;
    const std::optional<std::string> a = prefs().GetString("derive_once_a");
    const std::optional<std::string> b = prefs().GetString("derive_once_b");
    // The key of this name is already known, so new text under it is sealed without a third
    // derivation. The count is 0 before the texts are asked for, 1 after a, 2 after b, and stays
    // at 2.
    CPlayerPrefs::SetInt("derive_once_a", 3);
    const std::optional<std::string> a3 = prefs().GetString("derive_once_a");
    const int fourReadsLater = CPlayerPrefs::GetInt("derive_once_a");
    const int derivations = counting->derivations;
    platform::InstallMbedTlsCrypto();
    EXPECT_EQ(readBack, 2);
    EXPECT_EQ(textBack, "x");
    EXPECT_EQ(beforeTheText, 0);
    EXPECT_EQ(derivations, 2);
    EXPECT_EQ(a, IndependentRecord("derive_once_a", u"2"));
    EXPECT_EQ(b, IndependentRecord("derive_once_b", u"x"));
    EXPECT_EQ(a3, IndependentRecord("derive_once_a", u"3"));
    EXPECT_EQ(fourReadsLater, 3);
}

// A store on disk gets the record at the write: nothing waits in memory for a crash to lose.
// Its keys can be derived ahead, at load, so that the frame of the write does not pay for it.
TEST_F(CPlayerPrefsTest, StoreOnDiskGetsTheSealedRecordAtTheWrite) {
    testing_support::TempDir dir;
    std::shared_ptr<platform::SqlitePreferences> store =
        platform::SqlitePreferences::Open(dir.path());
    world.services().prefs = store;
    auto counting = std::make_shared<CountingCrypto>();
    engine::SetCrypto(counting);
    CPlayerPrefs::Prepare("sealed_now");  // derived ahead: the write then derives nothing
    // One derivation by now; the same 1 after the write shows that the write found its key ready.
    const int prepared = counting->derivations;
    CPlayerPrefs::SetString("sealed_now", "\xC3\xA9");
    const int afterTheWrite = counting->derivations;
    world.services().prefs = engine::MakeMemoryPreferences();
    CPlayerPrefs::Prepare("kept_unsealed");  // an in-memory store may never need it
    const int inMemory = counting->derivations - afterTheWrite;
    // Store and crypto both go back before the checks, so that the last line reads from disk again
    // and not from the in-memory store.
    world.services().prefs = store;
    platform::InstallMbedTlsCrypto();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(afterTheWrite, 1);
    EXPECT_EQ(inMemory, 0);
    EXPECT_EQ(store->GetString("sealed_now"), IndependentRecord("sealed_now", u"\u00E9"));
    EXPECT_EQ(CPlayerPrefs::GetString("sealed_now"), "\xC3\xA9");
}

}  // namespace
