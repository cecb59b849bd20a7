#pragma once
// CPlayerPrefs: the static front through which the game keeps everything that survives a
// restart. Values go to the platform preference store (the current World's services().prefs)
// under their own key names:
//   - ints, bools, longs, floats and strings as an encrypted record: the value's text, as
//     UTF-16LE, encrypted with AES-256-CBC/PKCS#7 under a key and IV derived from the key name
//     (MD5 of the name and `salt` as the password, PBKDF2-HMAC-SHA1 with 1000 rounds and
//     KDF_SALT), then Base64. Each name has a fixed key and IV, so the same value written twice
//     gives the same stored text;
//   - doubles (SetDouble) as plain text, the shortest that reads back to the same double.
// Numbers are written and read with the same rules on every machine, whatever its locale.
//
// A stored entry that is not Base64, does not decrypt, is not UTF-16LE text or does not parse
// as the number asked for reads as missing: the caller's default comes back and the
// development log gets one line naming the key. Reads never write, so such an entry stays as
// it is until the game writes that key again.
//
// Writes become durable at Save() (or when the platform store is flushed otherwise).
// The cipher cache (password -> ready cipher) lives for the process: key derivation runs once
// per key name, and only when a record's text is first needed (the store decides: one on disk
// at the write, the in-memory one of headless runs when its text is read, often never).
// Main thread only. Needs engine::GetCrypto() installed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceBackend;
}

namespace beadline {

class CPlayerPrefs {
  public:
    /// Mixed into every record's password; a build setting (BEADLINE_PREFS_SALT).
    static const int salt;
    /// The key-derivation salt; a build setting (BEADLINE_PREFS_KDF_SALT, 26 hex digits).
    static const std::array<std::uint8_t, 13> KDF_SALT;
    static constexpr int KDF_ITERATIONS = 1000;

    static void SetInt(std::string_view key, int val);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetBool(std::string_view key, bool value);
    /// True only for a stored 1; a missing or unreadable entry gives defaultValue.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetString(std::string_view key, std::string_view val);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetLong(std::string_view key, std::int64_t val);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static void SetFloat(std::string_view key, float val);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    /// An entry of any kind (plain doubles and platform ints included).
    /// Derives `key`'s cipher now if the store would derive it at the key's first write: called
    /// at load for what play writes later, so that no frame pays for a derivation.
    static void Prepare(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Deletes every entry of the platform store, plain ones included.
    static void DeleteAll();
    /// Flushes the platform store.
    static void Save();

    // For tools and tests.
    /// The decrypted text of the encrypted record under `key`; none when there is no entry or
    /// it cannot be read (logged as for a read).
    static std::optional<std::string> ReadText(std::string_view key);
    /// The record text that SetString(key, text) stores.
    static std::string EncryptRecord(std::string_view key, std::string_view text);
    /// The decimal texts the store writes, independent of the locale.
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    /// Strict, locale-independent parsers: the whole text must be the number.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

  private:
    static engine::PreferenceBackend& Backend();
};

}  // namespace beadline
