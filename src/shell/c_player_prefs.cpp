/*
 * Turns typed values into locale-independent text and keeps them in the preference backend,
 * encrypted except for doubles. The int, bool, long, float and string setters meet in SetString,
 * which hands the backend both the UTF-16LE bytes and a callback that can produce the encrypted
 * record. Their getters meet in ReadText, which undoes those steps and returns nothing on failure,
 * after which a strict parser has the last word. Doubles bypass this path and go to the backend as
 * plain text. The ciphers, cached by password, are the only state held here.
 */
#include "shell/c_player_prefs.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <sstream>

#include "engine/check.h"
#include "engine/crypto.h"
#include "engine/log.h"
#include "engine/world.h"

#ifndef BEADLINE_PREFS_SALT
#error "BEADLINE_PREFS_SALT (decimal) must be set by the build"
#endif
#ifndef BEADLINE_PREFS_KDF_SALT
#error "BEADLINE_PREFS_KDF_SALT (26 hex digits) must be set by the build"
#endif

namespace beadline {
namespace {

// Checked on the macro itself, because initialising the int `salt` from a wider literal could
// otherwise change its value and with it every password.
static_assert(BEADLINE_PREFS_SALT >= std::numeric_limits<int>::min() &&
                  BEADLINE_PREFS_SALT <= std::numeric_limits<int>::max(),
              "BEADLINE_PREFS_SALT must be a 32-bit signed integer");

// Gives 0 to 15, or -1 for any other character; 'b' gives 1 + 10 = 11.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Guards ParseKdfSalt, which checks neither length nor digits. Two digits for each of the 13 salt
// bytes make 26.
constexpr bool IsKdfSaltText(std::string_view hex) {
    if (hex.size() != 26) return false;
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    return true;
}
static_assert(IsKdfSaltText(BEADLINE_PREFS_KDF_SALT),
              "BEADLINE_PREFS_KDF_SALT must be exactly 26 hexadecimal digits");

// Precondition: IsKdfSaltText(hex). Each byte takes two digits, high half first, so "1f" becomes 1
// * 16 + 15 = 31.
constexpr std::array<std::uint8_t, 13> ParseKdfSalt(std::string_view hex) {
    std::array<std::uint8_t, 13> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    return out;
}

// The span borrows the characters, so the string behind `s` must outlive its use.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Password P of a key: MD5 over the key's UTF-8 bytes and the salt's decimal text, as 32
// lowercase hex digits.
std::string Password(std::string_view key) {
    // The two parts join without a separator: key "coins" with a salt of 7 hashes "coins7".
    // Changing this text or the salt makes existing records unreadable.
    const std::string input = fmt::format("{}{}", key, CPlayerPrefs::salt);
    const auto digest = engine::GetCrypto().Md5(AsBytes(input));
    std::string hex;
    hex.reserve(32);
    for (std::uint8_t b : digest) fmt::format_to(std::back_inserter(hex), "{:02x}", b);
    return hex;
}

// The cipher cache: filled on first use of each password and kept for the process.
engine::BlockCipher& CipherFor(std::string_view key) {
    static std::map<std::string, std::unique_ptr<engine::BlockCipher>, std::less<>> cache;
    // The MD5 runs on every call; only the slow PBKDF2 step below is saved by the cache.
    const std::string password = Password(key);
    auto it = cache.find(password);
    if (it == cache.end()) {
        engine::Crypto& crypto = engine::GetCrypto();
        // One derivation yields both secrets: the first AES_KEY_SIZE bytes are the key and the
        // AES_IV_SIZE bytes after them the IV. Changing the order, sizes or iteration count breaks
        // reading of stored records.
        const engine::Bytes material = crypto.Pbkdf2HmacSha1(
            AsBytes(password), CPlayerPrefs::KDF_SALT, CPlayerPrefs::KDF_ITERATIONS,
            engine::Crypto::AES_KEY_SIZE + engine::Crypto::AES_IV_SIZE);
        auto cipher = crypto.MakeAes256Cbc(
            std::span<const std::uint8_t, engine::Crypto::AES_KEY_SIZE>(
                material.data(), engine::Crypto::AES_KEY_SIZE),
            std::span<const std::uint8_t, engine::Crypto::AES_IV_SIZE>(
                material.data() + engine::Crypto::AES_KEY_SIZE, engine::Crypto::AES_IV_SIZE));
        it = cache.emplace(password, std::move(cipher)).first;
    }
    // The reference stays valid because entries are never erased and the cipher sits behind a
    // unique_ptr.
    return *it->second;
}

void LogUnreadable(std::string_view key, std::string_view why) {
    engine::Log().warn("preferences: entry \"{}\" {}; it reads as missing", key, why);
}

// Folds ASCII capitals in `a` only, so `b` must already be lowercase.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Reads a real with "C" rules whatever the global locale. The standard library's from_chars
// for floating point is not available everywhere the game builds, so the classic-locale stream
// does the conversion; infinities and NaN, which that stream does not read, are spelled out.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view body = text;
    bool negative = false;
    if (body[0] == '-' || body[0] == '+') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // fmt writes infinities as "inf" and "-inf", so these branches let stored values of that kind
    // read back. The sign of a NaN is dropped.
    if (EqualsNoCase(body, "inf") || EqualsNoCase(body, "infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsNoCase(body, "nan")) return std::numeric_limits<T>::quiet_NaN();
    // A lone sign leaves an empty body, which becomes '\0' here and is rejected by the next test.
    const char c = body.empty() ? '\0' : body[0];
    if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;  // no blanks, no "++1"
    // The stream gets the full text, sign included; `body` served only for the checks above.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // Rejects overflow, such as "1e999", through fail(), and trailing characters, such as the "x"
    // of "1.5x", through the end-of-text test.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts no blanks or leading '+'. "12a" stops before the
    // end and "2147483648" is out of range for an int, so both give nullopt.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// Both salts have constant initialisers, so they are set before any dynamic initialisation that
// might use preferences.
const int CPlayerPrefs::salt = BEADLINE_PREFS_SALT;
const std::array<std::uint8_t, 13> CPlayerPrefs::KDF_SALT = ParseKdfSalt(BEADLINE_PREFS_KDF_SALT);

// Looked up on every call rather than kept, so the store always belongs to the current World.
engine::PreferenceBackend& CPlayerPrefs::Backend() {
    auto& prefs = engine::World::Current().services().prefs;
    BL_CHECK(prefs != nullptr);
    return *prefs;
}

// ReadText reverses these steps in the opposite order; the two must change together.
std::string CPlayerPrefs::EncryptRecord(std::string_view key, std::string_view text) {
    return engine::GetCrypto().Base64Encode(CipherFor(key).Encrypt(engine::Utf8ToUtf16Le(text)));
}

std::optional<std::string> CPlayerPrefs::ReadText(std::string_view key) {
    engine::PreferenceBackend& prefs = Backend();
    // An absent key is an ordinary case and returns before anything can be logged.
    if (!prefs.HasKey(key)) return std::nullopt;
    // A backend that still holds the plain bytes answers here, which avoids deriving a cipher.
    if (std::optional<engine::Bytes> plain = prefs.UnsealedRecord(key))
        return engine::Utf16LeToUtf8(*plain);  // what decrypting its record would give
    // The key exists, so a missing string means the entry has another type.
    const std::optional<std::string> stored = prefs.GetString(key);
    if (!stored) {
        LogUnreadable(key, "is not an encrypted record (it holds a number)");
        return std::nullopt;
    }
    const std::optional<engine::Bytes> cipherText = engine::GetCrypto().Base64Decode(*stored);
    if (!cipherText) {
        LogUnreadable(key, "is not valid Base64");
        return std::nullopt;
    }
    // The cipher depends on the entry's name, so a record copied under a different key is not
    // expected to decrypt.
    const std::optional<engine::Bytes> plain = CipherFor(key).Decrypt(*cipherText);
    if (!plain) {
        LogUnreadable(key, "does not decrypt (wrong key, length or padding)");
        return std::nullopt;
    }
    std::optional<std::string> text = engine::Utf16LeToUtf8(*plain);
    if (!text) LogUnreadable(key, "does not decode as UTF-16LE text");
    return text;
}

void CPlayerPrefs::SetInt(std::string_view key, int val) {
    SetString(key, fmt::format("{}", val));
}

// The text must fit an int: 3000000000 stored by SetLong is logged here and gives defaultValue,
// while GetLong reads it.
int CPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const std::optional<std::string> text = ReadText(key);
    if (!text) return defaultValue;
    const std::optional<int> v = ParseInt(*text);
    if (!v) LogUnreadable(key, "does not hold a 32-bit integer");
    return v.value_or(defaultValue);
}

// Stored as the integer text "1" or "0", so GetInt can read the entry too.
void CPlayerPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool CPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // An unreadable entry gives the caller's default rather than false, like every other read.
    const std::optional<std::string> text = ReadText(key);
    if (!text) return defaultValue;
    const std::optional<int> v = ParseInt(*text);
    if (!v) {
        LogUnreadable(key, "does not hold a 32-bit integer");
        return defaultValue;
    }
    // Any other integer counts as false, even when defaultValue is true: a stored 2 gives false.
    return *v == 1;
}

// The callback may run after this call returns, so it captures its own copies of the key and text
// instead of the caller's views.
void CPlayerPrefs::SetString(std::string_view key, std::string_view val) {
    // The key is derived only when a record's text is needed: at once for a store on disk,
    // perhaps never for one in memory.
    Backend().SetRecord(
        key, engine::Utf8ToUtf16Le(val),
        [name = std::string(key), text = std::string(val)] { return EncryptRecord(name, text); });
}

std::string CPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> text = ReadText(key);
    // An empty text that was read successfully is a value, so it is returned instead of the
    // default.
    return text ? std::move(*text) : std::string(defaultValue);
}

void CPlayerPrefs::SetLong(std::string_view key, std::int64_t val) {
    SetString(key, fmt::format("{}", val));
}

// Entries written by SetInt or SetBool read correctly here as well, since they hold the same kind
// of decimal text.
std::int64_t CPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    const std::optional<std::string> text = ReadText(key);
    if (!text) return defaultValue;
    const std::optional<std::int64_t> v = ParseLong(*text);
    if (!v) LogUnreadable(key, "does not hold a 64-bit integer");
    return v.value_or(defaultValue);
}

void CPlayerPrefs::SetFloat(std::string_view key, float val) {
    SetString(key, FloatText(val));
}

float CPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<std::string> text = ReadText(key);
    if (!text) return defaultValue;
    // Parsed directly as a float, without a detour through double, which could round twice.
    const std::optional<float> v = ParseFloat(*text);
    if (!v) LogUnreadable(key, "does not hold a number");
    return v.value_or(defaultValue);
}

// Skips SetString, so the entry is no encrypted record and must be read with GetDouble, not with
// the getters that use ReadText.
void CPlayerPrefs::SetDouble(std::string_view key, double value) {
    Backend().SetString(key, DoubleText(value));
}

double CPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    engine::PreferenceBackend& prefs = Backend();
    if (!prefs.HasKey(key)) return defaultValue;
    const std::optional<std::string> text = prefs.GetString(key);
    if (!text) {
        LogUnreadable(key, "is not a text entry (it holds a number)");
        return defaultValue;
    }
    // An empty entry counts as zero, not as missing. It has to be caught here because ParseDouble
    // rejects empty text.
    if (text->empty()) return 0.0;
    const std::optional<double> v = ParseDouble(*text);
    if (!v) LogUnreadable(key, "does not hold a number");
    return v.value_or(defaultValue);
}

void CPlayerPrefs::Prepare(std::string_view key) {
    // Called only for its effect of filling the cache; the returned cipher is not needed.
    if (Backend().sealsAtOnce()) CipherFor(key);
}

bool CPlayerPrefs::HasKey(std::string_view key) {
    // Tests presence only: an entry that the getters would report as unreadable still counts.
    return Backend().HasKey(key);
}
void CPlayerPrefs::DeleteKey(std::string_view key) {
    Backend().DeleteKey(key);
}
void CPlayerPrefs::DeleteAll() {
    Backend().DeleteAll();
}
void CPlayerPrefs::Save() {
    Backend().Flush();
}

// fmt's "{}" gives the shortest text that reads back to the same value, always with '.'.
std::string CPlayerPrefs::FloatText(float value) {
    return fmt::format("{}", value);
}
std::string CPlayerPrefs::DoubleText(double value) {
    return fmt::format("{}", value);
}

std::optional<int> CPlayerPrefs::ParseInt(std::string_view text) {
    // Unlike the real-number parsers, this refuses a leading '+'.
    return ParseInteger<int>(text);
}
std::optional<std::int64_t> CPlayerPrefs::ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<float> CPlayerPrefs::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> CPlayerPrefs::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

}  // namespace beadline
