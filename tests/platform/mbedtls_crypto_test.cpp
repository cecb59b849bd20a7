/*
 * Holds the crypto object from MakeMbedTlsCrypto to results obtained elsewhere: published vectors
 * for key derivation, MD5 and Base64, and OpenSSL run side by side for PBKDF2 and AES-256-CBC.
 * Agreement with OpenSSL matters byte for byte, since data sealed by one implementation can then
 * be opened by the other. The remaining checks cover input that must be refused, where Decrypt and
 * Base64Decode return an empty optional. Each test makes its own crypto object, so they share no
 * state.
 */
#include "platform/native/mbedtls_crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/crypto.h"

namespace {

// The span borrows the characters, so the string behind it must outlive the call that uses it. The
// size comes from the view, which keeps zero bytes inside a std::string.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Gives two lower-case digits per byte, the form the expected strings are written in.
std::string Hex(const engine::Bytes& b) {
    std::string out;
    // Room for two digits and the terminator that snprintf writes.
    char two[3];
    for (std::uint8_t x : b) {
        // The zero padding matters: byte 0x0c must give "0c", or every later digit would shift.
        std::snprintf(two, sizeof two, "%02x", x);
        out += two;
    }
    return out;
}

// The published test vectors of PBKDF2 with HMAC-SHA1 (RFC 6070).
TEST(MbedTlsCryptoTest, Pbkdf2MatchesThePublishedVectors) {
    const auto crypto = platform::MakeMbedTlsCrypto();
    struct Case {
        std::string password, salt;
        int iterations;
        std::size_t length;
        const char* hex;
    };
    // SHA-1 yields 20 bytes per block, so the 25-byte case needs a second block and keeps 5 bytes
    // of it. The last case passes explicit lengths, 4 + 1 + 4 = 9 and 2 + 1 + 2 = 5, because a
    // std::string built from the bare literal would end at the zero byte.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(crypto->Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations,
                                             c.length)),
                  c.hex)
            << c.password << " / " << c.iterations;
}

// The preference store's own shape (a 32-character password, 48 bytes: three blocks, the last
// one cut) and the edges of HMAC's key handling, against the library's own PBKDF2.
TEST(MbedTlsCryptoTest, Pbkdf2MatchesOpenSsl) {
    const auto crypto = platform::MakeMbedTlsCrypto();
    const std::string salt = "\x49\x76\x61\x6e\x20\x4d\x65\x64\x76\x65\x64\x65\x76";
    // HMAC-SHA1 pads a key of up to 64 bytes with zeros and hashes a longer one first, so 63, 64
    // and 65 straddle the point where the treatment changes.
    for (std::size_t passwordLength : {0, 1, 32, 63, 64, 65, 200}) {
        // Against the 20-byte block these are a cut first block, one exact block, one block plus a
        // byte, and then 48 = 20 + 20 + 8 and 64 = 3 * 20 + 4.
        for (std::size_t length : {1, 20, 21, 48, 64}) {
            const std::string password(passwordLength, 'k');
            engine::Bytes expected(length);
            // OpenSSL returns 1 on success. A failed call must stop the test, or the result would
            // be compared with a buffer that was never filled.
            ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                        AsBytes(salt).data(), static_cast<int>(salt.size()), 1000,
                                        EVP_sha1(), static_cast<int>(length), expected.data()),
                      1);
            EXPECT_EQ(crypto->Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), 1000, length),
                      expected)
                << "password of " << passwordLength << " bytes, " << length << " bytes out";
        }
    }
}

// The cipher against OpenSSL's on every length around the block edges (padding of 1 to 16
// bytes), and decryption refusing what is not a padded whole.
TEST(MbedTlsCryptoTest, AesCbcMatchesOpenSslAndRefusesBadPadding) {
    const auto crypto = platform::MakeMbedTlsCrypto();
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
    // The key bytes run 1, 8, 15 up to 218 and the IV bytes 200 down to 185. All stay within a
    // byte and differ from their neighbours, so a shifted or reordered copy changes the result.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(7 * i + 1);
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(200 - i);
    // One cipher serves every length below, while OpenSSL gets a fresh context each time. Encrypt
    // must therefore start from the original IV on each call; carrying the chain over would break
    // the match from the second length on.
    auto cipher = crypto->MakeAes256Cbc(key, iv);
    for (std::size_t length : {0, 1, 15, 16, 17, 31, 32, 100}) {
        engine::Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 13);
        // Padding adds 1 to 16 bytes, so 16 spare bytes are always enough.
        engine::Bytes expected(length + 16);
        int n = 0, tail = 0;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
        EVP_EncryptUpdate(ctx, expected.data(), &n, plain.data(), static_cast<int>(length));
        // Final writes the padded last block behind what Update produced. For 17 bytes Update
        // gives 16 and Final 16, 32 in all; for 0 bytes the only block comes from Final.
        EVP_EncryptFinal_ex(ctx, expected.data() + n, &tail);
        EVP_CIPHER_CTX_free(ctx);
        expected.resize(static_cast<std::size_t>(n + tail));
        const engine::Bytes sealed = cipher->Encrypt(plain);
        EXPECT_EQ(sealed, expected) << length << " bytes";
        EXPECT_EQ(cipher->Decrypt(sealed), plain) << length << " bytes";  // the IV is reused
        // One byte less is no longer a multiple of 16. The sealed data is never empty, since even
        // an empty plaintext gets a padding block, so end() - 1 is valid.
        engine::Bytes cut(sealed.begin(), sealed.end() - 1);
        EXPECT_FALSE(cipher->Decrypt(cut).has_value()) << length << " bytes, one cut";
    }
    // A last block whose padding bytes disagree (four claimed, three 3s before), or claim 0 or
    // more than 16 bytes.
    for (int last : {0, 4, 17, 200}) {
        // The filler 3 is chosen with the last byte in mind: a final 3 would make three matching
        // bytes and thus valid padding, so 3 is not among the values tried.
        engine::Bytes plain(16, 3);
        plain.back() = static_cast<std::uint8_t>(last);
        // Encrypting 16 bytes gives 32: the block itself and a block of padding. Once the second
        // is dropped, Decrypt has to read the chosen last byte as the padding length.
        engine::Bytes sealed = cipher->Encrypt(plain);
        sealed.resize(16);  // the block alone, without the padding block after it
        EXPECT_FALSE(cipher->Decrypt(sealed).has_value()) << "last byte " << last;
    }
    // Padded data has at least one block, so no input at all is refused, not taken as an empty
    // plaintext.
    EXPECT_FALSE(cipher->Decrypt({}).has_value());
}

// The refused Base64 inputs cover a length that is not a multiple of four, blanks and line breaks,
// a character outside the alphabet, and padding that comes too early, is too long or has data
// after it.
TEST(MbedTlsCryptoTest, Md5AndBase64MatchTheirStandards) {
    const auto crypto = platform::MakeMbedTlsCrypto();
    const auto md5 = crypto->Md5(AsBytes("message digest"));  // RFC 1321's test suite
    EXPECT_EQ(Hex(engine::Bytes(md5.begin(), md5.end())), "f96b697d7cb7938d525a2f31aaf161d0");
    // RFC 4648's vectors both ways.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    // The plain texts grow from 0 to 6 bytes, so each possible ending occurs: no padding, one "="
    // and two.
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(crypto->Base64Encode(AsBytes(plain)), coded);
        const std::optional<engine::Bytes> back = crypto->Base64Decode(coded);
        // Ends the test before an empty optional is dereferenced.
        ASSERT_TRUE(back.has_value()) << coded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
    // Strict: the library itself would skip line breaks and blanks.
    for (const char* bad : {"Zg=", "Zm9vYmF\n", "Zm 9vYmF", "Zm9v\r\nYm", "Z===", "Zg==Zm9v",
                            "Zm9*", "=Zm9", "Zm9vYmFy===="})
        EXPECT_FALSE(crypto->Base64Decode(bad).has_value()) << bad;
}

}  // namespace
