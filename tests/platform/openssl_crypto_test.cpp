/*
 * Checks the PBKDF2 of the object from MakeOpenSslCrypto in two ways: against fixed published
 * results, and against direct PKCS5_PBKDF2_HMAC calls over a grid of password and output lengths.
 * The fixed results catch an error that both sides of the second comparison would share, and the
 * grid reaches lengths the published list leaves out.
 */
#include "platform/native/openssl_crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "engine/crypto.h"

namespace {

// Borrows the string's memory, so the string must stay alive during the call.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Hex(const engine::Bytes& b) {
    std::string out;
    char two[3];
    for (std::uint8_t x : b) {
        // Always two digits, so byte 0x07 gives "07" and the text stays aligned with the expected
        // one.
        std::snprintf(two, sizeof two, "%02x", x);
        out += two;
    }
    return out;
}

// The published test vectors of PBKDF2 with HMAC-SHA1 (RFC 6070).
TEST(OpenSslCryptoTest, Pbkdf2MatchesThePublishedVectors) {
    const auto crypto = platform::MakeOpenSslCrypto();
    struct Case {
        std::string password, salt;
        int iterations;
        std::size_t length;
        const char* hex;
    };
    // Iteration counts 1 and 2 separate a fault in the first HMAC from one in the repeated XOR
    // step.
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
TEST(OpenSslCryptoTest, Pbkdf2MatchesTheLibrarysOwn) {
    const auto crypto = platform::MakeOpenSslCrypto();
    const std::string salt = "\x49\x76\x61\x6e\x20\x4d\x65\x64\x76\x65\x64\x65\x76";
    // 64 bytes is the HMAC-SHA1 key block: 65 and 200 are hashed down first, shorter keys are
    // zero-padded.
    for (std::size_t passwordLength : {0, 1, 32, 63, 64, 65, 200}) {
        for (std::size_t length : {1, 20, 21, 48, 64}) {
            const std::string password(passwordLength, 'k');
            engine::Bytes expected(length);
            // Both calls must use the same 1000 iterations, as any difference changes every output
            // byte block.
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

}  // namespace
