#include "platform/native/openssl_crypto.h"

#include <openssl/evp.h>

#include "engine/check.h"

namespace platform {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

class OpenSslAesCbc final : public engine::BlockCipher {
  public:
    OpenSslAesCbc(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv)
        : enc_(EVP_CIPHER_CTX_new()), dec_(EVP_CIPHER_CTX_new()) {
        std::copy(iv.begin(), iv.end(), iv_.begin());
        BL_CHECK(enc_ && dec_);
        // The key schedule is expanded here once; each call only resets the IV.
        BL_CHECK(EVP_EncryptInit_ex(enc_.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    iv_.data()) == 1);
        BL_CHECK(EVP_DecryptInit_ex(dec_.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    iv_.data()) == 1);
    }

    engine::Bytes Encrypt(std::span<const std::uint8_t> plain) override {
        engine::Bytes out(plain.size() + 16);
        int n = 0, tail = 0;
        BL_CHECK(EVP_EncryptInit_ex(enc_.get(), nullptr, nullptr, nullptr, iv_.data()) == 1);
        BL_CHECK(EVP_EncryptUpdate(enc_.get(), out.data(), &n, plain.data(),
                                   static_cast<int>(plain.size())) == 1);
        BL_CHECK(EVP_EncryptFinal_ex(enc_.get(), out.data() + n, &tail) == 1);
        out.resize(static_cast<std::size_t>(n + tail));
        return out;
    }

    std::optional<engine::Bytes> Decrypt(std::span<const std::uint8_t> cipherText) override {
        if (cipherText.empty() || cipherText.size() % 16 != 0) return std::nullopt;
        engine::Bytes out(cipherText.size() + 16);
        int n = 0, tail = 0;
        BL_CHECK(EVP_DecryptInit_ex(dec_.get(), nullptr, nullptr, nullptr, iv_.data()) == 1);
        if (EVP_DecryptUpdate(dec_.get(), out.data(), &n, cipherText.data(),
                              static_cast<int>(cipherText.size())) != 1)
            return std::nullopt;
        if (EVP_DecryptFinal_ex(dec_.get(), out.data() + n, &tail) != 1) return std::nullopt;
        out.resize(static_cast<std::size_t>(n + tail));
        return out;
    }

  private:
    CtxPtr enc_, dec_;
    std::array<std::uint8_t, 16> iv_{};
};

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

    engine::Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                 std::span<const std::uint8_t> salt, int iterations,
                                 std::size_t length) const override {
        engine::Bytes out(length);
        BL_CHECK(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                                   static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                   static_cast<int>(length), out.data()) == 1);
        return out;
    }

    std::unique_ptr<engine::BlockCipher> MakeAes256Cbc(
        std::span<const std::uint8_t, AES_KEY_SIZE> key,
        std::span<const std::uint8_t, AES_IV_SIZE> iv) const override {
        return std::make_unique<OpenSslAesCbc>(key, iv);
    }

    std::string Base64Encode(std::span<const std::uint8_t> data) const override {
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
        std::size_t pad = 0;
        while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
        for (std::size_t i = 0; i < text.size() - pad; ++i)
            if (Base64Value(text[i]) < 0) return std::nullopt;
        if (text.empty()) return engine::Bytes{};
        engine::Bytes out(text.size() / 4 * 3);
        const int n =
            EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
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
    engine::SetCrypto(MakeOpenSslCrypto());
}

}  // namespace platform
