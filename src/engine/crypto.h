#pragma once
// Cryptographic primitives and the text encoding the preference store is built on. The engine
// declares them; a platform backend implements them, so game code never includes a crypto
// library. A front end installs its implementation once at start-up with SetCrypto() (the
// native one: platform::InstallMbedTlsCrypto()); game code reaches it through GetCrypto().
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// AES-256 in CBC mode with PKCS#7 padding, with its key and IV fixed at creation: key schedule
/// done once, so each call costs only the blocks it encrypts. Not thread-safe (one thread).
class BlockCipher {
  public:
    virtual ~BlockCipher() = default;
    virtual Bytes Encrypt(std::span<const std::uint8_t> plain) = 0;
    /// None when the input is not a whole number of blocks or its padding is wrong.
    virtual std::optional<Bytes> Decrypt(std::span<const std::uint8_t> cipherText) = 0;
};

class Crypto {
  public:
    static constexpr std::size_t AES_KEY_SIZE = 32;
    static constexpr std::size_t AES_IV_SIZE = 16;

    virtual ~Crypto() = default;
    virtual std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) const = 0;
    /// PBKDF2 (RFC 2898) with HMAC-SHA1; returns `length` bytes.
    virtual Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                 std::span<const std::uint8_t> salt, int iterations,
                                 std::size_t length) const = 0;
    virtual std::unique_ptr<BlockCipher> MakeAes256Cbc(
        std::span<const std::uint8_t, AES_KEY_SIZE> key,
        std::span<const std::uint8_t, AES_IV_SIZE> iv) const = 0;
    /// Standard alphabet, "=" padding, no line breaks.
    virtual std::string Base64Encode(std::span<const std::uint8_t> data) const = 0;
    /// Strict: none for any character outside the alphabet, a length that is not a multiple
    /// of 4, or padding anywhere but the end.
    virtual std::optional<Bytes> Base64Decode(std::string_view text) const = 0;
};

/// Installs the process-wide primitives (replacing any earlier ones).
void SetCrypto(std::shared_ptr<Crypto> crypto);
/// The installed primitives; a failed check when none was installed.
Crypto& GetCrypto();
bool HasCrypto();

/// UTF-8 to UTF-16 little-endian without a byte-order mark. Malformed UTF-8 sequences become
/// U+FFFD, as a string type holding UTF-16 would have them.
Bytes Utf8ToUtf16Le(std::string_view utf8);
/// None for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> utf16);

}  // namespace engine
