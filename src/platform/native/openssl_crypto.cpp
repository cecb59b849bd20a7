/*
 * Implements the engine's MD5, PBKDF2, AES-256-CBC and Base64 primitives on OpenSSL. Ciphers, MD5
 * and Base64 go through the EVP interface, while the key derivation copies plain SHA_CTX states to
 * avoid hashing the key pads again. Each cipher object keeps one keyed context per direction and
 * rewinds it at the start of a call. Setup failures go to BL_CHECK; cipher text or Base64 that
 * does not decode gives nullopt.
 */
#include "platform/native/openssl_crypto.h"

// PBKDF2 below keeps SHA-1 states by value, which only the digest's own functions allow; they
// are still exported by OpenSSL 3, only marked as superseded by the EVP interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>

#include "engine/check.h"

namespace platform {
namespace {

// Lets a unique_ptr own an OpenSSL context, so the cipher class needs no destructor and cannot be
// copied by accident.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// AES-256 in CBC mode with the library's default PKCS#7 padding. A call changes the state of its
// context, so one object must not run two calls of the same direction at once.
class OpenSslAesCbc final : public engine::BlockCipher {
  public:
    OpenSslAesCbc(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv)
        : enc_(EVP_CIPHER_CTX_new()), dec_(EVP_CIPHER_CTX_new()) {
        std::copy(iv.begin(), iv.end(), iv_.begin());
        // Allocation can fail and yield null, so both contexts are checked before they are keyed.
        BL_CHECK(enc_ && dec_);
        // The key schedule is expanded here once; each call only resets the IV.
        BL_CHECK(EVP_EncryptInit_ex(enc_.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    iv_.data()) == 1);
        // A context is set up for one direction at a time; a second one avoids keying again
        // whenever the direction changes.
        BL_CHECK(EVP_DecryptInit_ex(dec_.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    iv_.data()) == 1);
    }

    engine::Bytes Encrypt(std::span<const std::uint8_t> plain) override {
        // Padding adds 1 to 16 bytes, so 16 spare ones are enough. Twenty bytes get a buffer of
        // 36: Update writes 16, Final another 16, and the result is cut to 32.
        engine::Bytes out(plain.size() + 16);
        int n = 0, tail = 0;
        // Null cipher and key arguments keep those already set. The call restores the IV and drops
        // any partial block; without it this text would continue from the previous one.
        BL_CHECK(EVP_EncryptInit_ex(enc_.get(), nullptr, nullptr, nullptr, iv_.data()) == 1);
        BL_CHECK(EVP_EncryptUpdate(enc_.get(), out.data(), &n, plain.data(),
                                   static_cast<int>(plain.size())) == 1);
        // Writes the padded last block right behind the n bytes of Update, so it has to come after
        // it.
        BL_CHECK(EVP_EncryptFinal_ex(enc_.get(), out.data() + n, &tail) == 1);
        out.resize(static_cast<std::size_t>(n + tail));
        return out;
    }

    std::optional<engine::Bytes> Decrypt(std::span<const std::uint8_t> cipherText) override {
        // Padded output is at least one block and a whole number of them; other lengths are
        // refused before the library is called.
        if (cipherText.empty() || cipherText.size() % 16 != 0) return std::nullopt;
        engine::Bytes out(cipherText.size() + 16);
        int n = 0, tail = 0;
        BL_CHECK(EVP_DecryptInit_ex(dec_.get(), nullptr, nullptr, nullptr, iv_.data()) == 1);
        // Update holds back the last block because it may contain padding. For 32 bytes that carry
        // a text of 20, it gives 16 and Final the other 4.
        if (EVP_DecryptUpdate(dec_.get(), out.data(), &n, cipherText.data(),
                              static_cast<int>(cipherText.size())) != 1)
            return std::nullopt;
        // Final checks and strips the padding. Cipher text that does not fit the key can fail
        // here, so the result is nullopt and not a failed check.
        if (EVP_DecryptFinal_ex(dec_.get(), out.data() + n, &tail) != 1) return std::nullopt;
        out.resize(static_cast<std::size_t>(n + tail));
        return out;
    }

  private:
    CtxPtr enc_, dec_;
    std::array<std::uint8_t, 16> iv_{};
};

// Serves only as a test for the standard alphabet: '=' and blanks give -1, and the decoder below
// refuses them.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

class OpenSslCrypto final : public engine::Crypto {
  public:
    std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) const override {
        std::array<std::uint8_t, 16> out{};
        unsigned int n = 0;
        BL_CHECK(EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_md5(), nullptr) == 1);
        BL_CHECK(n == out.size());
        return out;
    }

    // Fills the output one SHA-1 digest at a time; a piece XORs together as many chained HMACs as
    // there are iterations, the first taken over the salt and the piece number.
    engine::Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                 std::span<const std::uint8_t> salt, int iterations,
                                 std::size_t length) const override {
        BL_CHECK(iterations >= 1);
        // HMAC's inner and outer key blocks are hashed once; every round then starts from a copy
        // of those two states and costs two compressions, where the library's own PBKDF2 builds
        // each round through its generic MAC objects (several times slower).
        std::array<std::uint8_t, SHA_CBLOCK> block{};
        // Only a password longer than the 64-byte block is hashed, which fills 20 bytes of it; a
        // shorter one is followed by the zeros already there.
        if (password.size() > block.size())
            SHA1(password.data(), password.size(), block.data());
        else
            std::copy(password.begin(), password.end(), block.begin());
        SHA_CTX inner, outer;
        SHA1_Init(&inner);
        SHA1_Init(&outer);
        std::array<std::uint8_t, SHA_CBLOCK> pad{};
        for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x36;
        // Absorbed before the next loop overwrites pad with the outer key block.
        SHA1_Update(&inner, pad.data(), pad.size());
        for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x5c;
        SHA1_Update(&outer, pad.data(), pad.size());
        const auto hmac = [&](const std::uint8_t* a, std::size_t na, const std::uint8_t* b,
                              std::size_t nb, std::uint8_t* mac) {
            // SHA_CTX is a plain struct, so assignment clones the running state. Finalising uses
            // up the copy and leaves inner and outer ready for the next round.
            SHA_CTX c = inner;
            SHA1_Update(&c, a, na);
            if (nb > 0) SHA1_Update(&c, b, nb);
            // a has been read in full by now, so mac may overwrite it, as the round loop does with
            // u.
            SHA1_Final(mac, &c);
            c = outer;
            SHA1_Update(&c, mac, SHA_DIGEST_LENGTH);
            SHA1_Final(mac, &c);
        };
        engine::Bytes out(length);
        // A length of 20 is met by one piece and 21 needs a second; a length of 0 skips the loop.
        for (std::uint32_t index = 1; (index - 1) * SHA_DIGEST_LENGTH < length; ++index) {
            // The piece number enters the hash as four bytes, highest first: piece 1 is 0, 0, 0,
            // 1.
            const std::uint8_t counter[4] = {
                static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
                static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
            std::array<std::uint8_t, SHA_DIGEST_LENGTH> u{}, t{};
            hmac(salt.data(), salt.size(), counter, sizeof counter, u.data());
            t = u;
            for (int r = 1; r < iterations; ++r) {
                hmac(u.data(), u.size(), nullptr, 0, u.data());
                for (std::size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
            }
            const std::size_t at = (index - 1) * SHA_DIGEST_LENGTH;
            // Copies a full digest except at the end: with a length of 32, the second piece starts
            // at 20 and gives 12 bytes.
            std::copy_n(t.begin(), std::min<std::size_t>(t.size(), length - at), out.begin() + at);
        }
        return out;
    }

    std::unique_ptr<engine::BlockCipher> MakeAes256Cbc(
        std::span<const std::uint8_t, AES_KEY_SIZE> key,
        std::span<const std::uint8_t, AES_IV_SIZE> iv) const override {
        return std::make_unique<OpenSslAesCbc>(key, iv);
    }

    std::string Base64Encode(std::span<const std::uint8_t> data) const override {
        // One extra character holds the NUL that EVP_EncodeBlock appends; its return value does
        // not count it, so the resize removes it.
        std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                      static_cast<int>(data.size()));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }

    std::optional<engine::Bytes> Base64Decode(std::string_view text) const override {
        // EVP_DecodeBlock tolerates surrounding blanks and reports padding as zero bytes, so
        // the strict checks and the padding count are ours.
        if (text.size() % 4 != 0) return std::nullopt;
        // "TQ==" counts 2 and "TWE=" counts 1. A third '=' is not counted and fails the alphabet
        // test below.
        std::size_t pad = 0;
        while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
        for (std::size_t i = 0; i < text.size() - pad; ++i)
            if (Base64Value(text[i]) < 0) return std::nullopt;
        if (text.empty()) return engine::Bytes{};
        engine::Bytes out(text.size() / 4 * 3);
        const int n =
            EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        // The decoder counts padding as data: "TWE=" returns 3, which matches the buffer, and the
        // resize below then takes off the one padding byte to leave 2.
        if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
        out.resize(out.size() - pad);
        return out;
    }
};

}  // namespace

std::shared_ptr<engine::Crypto> MakeOpenSslCrypto() {
    return std::make_shared<OpenSslCrypto>();
}

void InstallOpenSslCrypto() {
    // Hands a new instance to the engine as its process-wide primitives, so it has to run before
    // code that asks the engine for them.
    engine::SetCrypto(MakeOpenSslCrypto());
}

}  // namespace platform
