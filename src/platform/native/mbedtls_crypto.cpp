/*
 * Implements the engine's MD5, PBKDF2, AES-256-CBC and Base64 primitives on mbed TLS. Thin
 * wrappers level out the digest names of the library's versions, and a copyable SHA-1 state built
 * on them carries the key derivation. Ciphers are separate objects that keep expanded keys and a
 * starting IV. A failing library call goes to BL_CHECK, whereas malformed cipher text or Base64 is
 * an ordinary outcome and gives nullopt.
 */
#include "platform/native/mbedtls_crypto.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>
#include <mbedtls/version.h>

#include <algorithm>

#include "engine/check.h"

namespace platform {
namespace {

// Version 3 dropped the "_ret" suffix the 2.x series gives its digest functions.
#if MBEDTLS_VERSION_MAJOR >= 3
int Md5Digest(const unsigned char* in, std::size_t n, unsigned char out[16]) {
    return mbedtls_md5(in, n, out);
}
int Sha1Starts(mbedtls_sha1_context* c) {
    return mbedtls_sha1_starts(c);
}
int Sha1Update(mbedtls_sha1_context* c, const unsigned char* in, std::size_t n) {
    return mbedtls_sha1_update(c, in, n);
}
int Sha1Finish(mbedtls_sha1_context* c, unsigned char out[20]) {
    return mbedtls_sha1_finish(c, out);
}
#else
int Md5Digest(const unsigned char* in, std::size_t n, unsigned char out[16]) {
    return mbedtls_md5_ret(in, n, out);
}
int Sha1Starts(mbedtls_sha1_context* c) {
    return mbedtls_sha1_starts_ret(c);
}
int Sha1Update(mbedtls_sha1_context* c, const unsigned char* in, std::size_t n) {
    return mbedtls_sha1_update_ret(c, in, n);
}
int Sha1Finish(mbedtls_sha1_context* c, unsigned char out[20]) {
    return mbedtls_sha1_finish_ret(c, out);
}
#endif

// HMAC works on keys of exactly one hash block, so this sets the size of the key pads below.
constexpr std::size_t SHA1_BLOCK = 64;
constexpr std::size_t SHA1_SIZE = 20;
constexpr std::size_t AES_BLOCK = 16;

/// A SHA-1 state that frees itself; copies clone the running state.
class Sha1 {
  public:
    Sha1() {
        mbedtls_sha1_init(&ctx_);
        BL_CHECK(Sha1Starts(&ctx_) == 0);
    }
    Sha1(const Sha1& other) {
        // The clone writes into an existing context, so the new one is initialised first.
        mbedtls_sha1_init(&ctx_);
        mbedtls_sha1_clone(&ctx_, &other.ctx_);
    }
    Sha1& operator=(const Sha1& other) {
        // This context was initialised by its constructor, so the other state can be cloned
        // straight over it.
        mbedtls_sha1_clone(&ctx_, &other.ctx_);
        return *this;
    }
    ~Sha1() { mbedtls_sha1_free(&ctx_); }

    void Update(const std::uint8_t* data, std::size_t n) {
        BL_CHECK(Sha1Update(&ctx_, data, n) == 0);
    }
    // Ends the running state: before hashing anything else, the object must be assigned from a
    // live one.
    void Finish(std::uint8_t* out) { BL_CHECK(Sha1Finish(&ctx_, out) == 0); }

  private:
    mbedtls_sha1_context ctx_;
};

// AES-256 in CBC mode with PKCS#7 padding. Each call begins at the stored IV, so results do not
// depend on earlier calls.
class MbedTlsAesCbc final : public engine::BlockCipher {
  public:
    MbedTlsAesCbc(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv) {
        std::copy(iv.begin(), iv.end(), iv_.begin());
        mbedtls_aes_init(&enc_);
        mbedtls_aes_init(&dec_);
        // The key schedules are expanded here once; each call only starts from the IV again.
        BL_CHECK(mbedtls_aes_setkey_enc(&enc_, key.data(), 256) == 0);
        // Decryption uses a different key schedule from encryption, hence the second context.
        BL_CHECK(mbedtls_aes_setkey_dec(&dec_, key.data(), 256) == 0);
    }
    ~MbedTlsAesCbc() override {
        mbedtls_aes_free(&enc_);
        mbedtls_aes_free(&dec_);
    }
    MbedTlsAesCbc(const MbedTlsAesCbc&) = delete;
    MbedTlsAesCbc& operator=(const MbedTlsAesCbc&) = delete;

    engine::Bytes Encrypt(std::span<const std::uint8_t> plain) override {
        // PKCS#7: one to sixteen bytes, each holding the count, so a whole block of padding
        // follows a plain text that fills its last block.
        const std::size_t pad = AES_BLOCK - plain.size() % AES_BLOCK;
        engine::Bytes out(plain.begin(), plain.end());
        // Twenty bytes get 16 - 4 = 12 bytes of value 12 and become 32; thirty-two bytes get a
        // whole block of 16s and become 48; an empty text becomes one block.
        out.resize(plain.size() + pad, static_cast<std::uint8_t>(pad));
        // The library overwrites the IV it is given to chain blocks, so it gets a copy and iv_
        // stays as constructed.
        std::array<std::uint8_t, AES_BLOCK> iv = iv_;
        BL_CHECK(mbedtls_aes_crypt_cbc(&enc_, MBEDTLS_AES_ENCRYPT, out.size(), iv.data(),
                                       out.data(), out.data()) == 0);
        return out;
    }

    std::optional<engine::Bytes> Decrypt(std::span<const std::uint8_t> cipherText) override {
        // Padding makes even an empty text one block long, so Encrypt yields neither an empty
        // result nor a partial block.
        if (cipherText.empty() || cipherText.size() % AES_BLOCK != 0) return std::nullopt;
        engine::Bytes out(cipherText.size());
        std::array<std::uint8_t, AES_BLOCK> iv = iv_;
        BL_CHECK(mbedtls_aes_crypt_cbc(&dec_, MBEDTLS_AES_DECRYPT, out.size(), iv.data(),
                                       cipherText.data(), out.data()) == 0);
        // The last byte gives the padding length: 12 at the end of 32 bytes requires the last
        // twelve bytes all to be 12 and leaves 20.
        const std::size_t pad = out.back();
        // This range must be tested before the subtraction below; with at least one block present,
        // a count up to 16 stays inside the buffer.
        if (pad == 0 || pad > AES_BLOCK) return std::nullopt;
        if (!std::all_of(out.end() - static_cast<std::ptrdiff_t>(pad), out.end(),
                         [pad](std::uint8_t b) { return b == pad; }))
            return std::nullopt;
        out.resize(out.size() - pad);
        return out;
    }

  private:
    mbedtls_aes_context enc_, dec_;
    std::array<std::uint8_t, AES_BLOCK> iv_{};
};

// Used only to test membership of the standard alphabet; '=' gives -1, so padding is accepted only
// where the decoder has counted it off.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

class MbedTlsCrypto final : public engine::Crypto {
  public:
    std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) const override {
        std::array<std::uint8_t, 16> out{};
        BL_CHECK(Md5Digest(data.data(), data.size(), out.data()) == 0);
        return out;
    }

    // Builds the key in 20-byte pieces. Each piece is the XOR of a chain of HMACs: the first over
    // salt and piece number, each later one over the HMAC before it. With one iteration the first
    // HMAC is the piece.
    engine::Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                 std::span<const std::uint8_t> salt, int iterations,
                                 std::size_t length) const override {
        BL_CHECK(iterations >= 1);
        // HMAC's inner and outer key blocks are hashed once; every round then starts from a copy
        // of those two states and costs two compressions, where the library's own PBKDF2 starts
        // each round's HMAC from the key again (four).
        std::array<std::uint8_t, SHA1_BLOCK> block{};
        // A password over 64 bytes is replaced by its 20-byte digest; one of exactly 64 is used as
        // it is. The rest of the block stays zero, as HMAC requires.
        if (password.size() > block.size()) {
            Sha1 h;
            h.Update(password.data(), password.size());
            h.Finish(block.data());
        } else {
            std::copy(password.begin(), password.end(), block.begin());
        }
        Sha1 inner, outer;
        std::array<std::uint8_t, SHA1_BLOCK> pad{};
        for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x36;
        inner.Update(pad.data(), pad.size());
        // The inner state has already absorbed pad, so the array can be refilled for the outer
        // one.
        for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x5c;
        outer.Update(pad.data(), pad.size());
        // Kept outside the lambda so that the rounds assign to one context instead of setting up
        // and freeing one each.
        Sha1 c;
        // Computes the outer hash over the inner hash of a followed by b. The input is absorbed
        // before mac is written, so mac may be the same buffer as a; the round loop relies on
        // that.
        const auto hmac = [&](const std::uint8_t* a, std::size_t na, const std::uint8_t* b,
                              std::size_t nb, std::uint8_t* mac) {
            c = inner;
            c.Update(a, na);
            if (nb > 0) c.Update(b, nb);
            c.Finish(mac);
            c = outer;
            c.Update(mac, SHA1_SIZE);
            c.Finish(mac);
        };
        engine::Bytes out(length);
        // Pieces are numbered from 1. A length of 48 takes three, at offsets 0, 20 and 40; a
        // length of 0 takes none and returns an empty result.
        for (std::uint32_t index = 1; (index - 1) * SHA1_SIZE < length; ++index) {
            // PBKDF2 defines the piece number as four bytes, highest first; spelling them out
            // keeps the result independent of the machine's byte order.
            const std::uint8_t counter[4] = {
                static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
                static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
            std::array<std::uint8_t, SHA1_SIZE> u{}, t{};
            hmac(salt.data(), salt.size(), counter, sizeof counter, u.data());
            t = u;
            // Starts at 1 because the HMAC over the salt was the first iteration.
            for (int r = 1; r < iterations; ++r) {
                hmac(u.data(), u.size(), nullptr, 0, u.data());
                for (std::size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
            }
            const std::size_t at = (index - 1) * SHA1_SIZE;
            // The last piece may be cut: for 48 bytes, the one at offset 40 gives only 8.
            std::copy_n(t.begin(), std::min<std::size_t>(t.size(), length - at), out.begin() + at);
        }
        return out;
    }

    std::unique_ptr<engine::BlockCipher> MakeAes256Cbc(
        std::span<const std::uint8_t, AES_KEY_SIZE> key,
        std::span<const std::uint8_t, AES_IV_SIZE> iv) const override {
        return std::make_unique<MbedTlsAesCbc>(key, iv);
    }

    std::string Base64Encode(std::span<const std::uint8_t> data) const override {
        // Five bytes need (5 + 2) / 3 * 4 = 8 characters, so 9 are reserved; n leaves out the NUL
        // and the resize drops it.
        std::string out((data.size() + 2) / 3 * 4 + 1, '\0');  // the library writes a final NUL
        std::size_t n = 0;
        BL_CHECK(mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                                       data.data(), data.size()) == 0);
        out.resize(n);
        return out;
    }

    std::optional<engine::Bytes> Base64Decode(std::string_view text) const override {
        // The library skips line breaks and blanks at line ends, so the strict checks are ours.
        if (text.size() % 4 != 0) return std::nullopt;
        // At most two '=' count as padding. In "A===" the third is left among the characters
        // tested below and is refused.
        std::size_t pad = 0;
        while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
        for (std::size_t i = 0; i < text.size() - pad; ++i)
            if (Base64Value(text[i]) < 0) return std::nullopt;
        if (text.empty()) return engine::Bytes{};
        // Room for three bytes per four characters. "TWE=" reserves 3 with a pad of 1, so the
        // library must report exactly 2.
        engine::Bytes out(text.size() / 4 * 3);
        std::size_t n = 0;
        if (mbedtls_base64_decode(out.data(), out.size(), &n,
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  text.size()) != 0 ||
            n != out.size() - pad)
            return std::nullopt;
        out.resize(n);
        return out;
    }
};

}  // namespace

std::shared_ptr<engine::Crypto> MakeMbedTlsCrypto() {
    return std::make_shared<MbedTlsCrypto>();
}

void InstallMbedTlsCrypto() {
    engine::SetCrypto(MakeMbedTlsCrypto());
}

}  // namespace platform
