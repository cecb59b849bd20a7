/*
 * Keeps the one process-wide crypto implementation and converts text between UTF-8 and
 * little-endian UTF-16. The two directions treat bad input differently: reading UTF-8 replaces
 * what it cannot decode and carries on, while reading UTF-16 gives up and returns none. Both work
 * on whole code points, so surrogate pairs are split and joined here.
 */
#include "engine/crypto.h"

#include "engine/check.h"

namespace engine {
namespace {

// A function-local static is built on first use, so installing works even during static
// initialisation elsewhere.
std::shared_ptr<Crypto>& Installed() {
    static std::shared_ptr<Crypto> crypto;
    return crypto;
}

constexpr char32_t REPLACEMENT = 0xFFFD;

void PutUnit(Bytes& out, char16_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// Expects a valid code point and checks nothing. U+20AC takes the three-byte branch and gives E2
// 82 AC.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one code point starting at s[i] and advances i; malformed input (overlong forms,
// surrogates, truncated sequences, values past U+10FFFF) yields U+FFFD for one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // min is the smallest value that needs this length. C0 80 decodes to 0, below 0x80, so it is
    // refused as overlong.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // i + extra is the index of the last byte needed. For E2 82 at the end of the text, E2 yields
    // one U+FFFD and 82, which cannot lead, yields another.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

void SetCrypto(std::shared_ptr<Crypto> crypto) {
    Installed() = std::move(crypto);
}

Crypto& GetCrypto() {
    BL_CHECK(Installed() != nullptr);
    return *Installed();
}

bool HasCrypto() {
    return Installed() != nullptr;
}

Bytes Utf8ToUtf16Le(std::string_view utf8) {
    Bytes out;
    // An upper bound: an input byte never gives more than two output bytes, and four-byte
    // sequences give exactly four.
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x10000) {
            PutUnit(out, static_cast<char16_t>(c));
        } else {
            // For U+1F600, v is 0xF600, which splits into D83D and DE00, stored as 3D D8 00 DE.
            const char32_t v = c - 0x10000;
            PutUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
            PutUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> utf16) {
    // Empty input passes and gives an empty string, not none.
    if (utf16.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(utf16.size() / 2);
    const std::size_t units = utf16.size() / 2;
    auto unitAt = [&](std::size_t k) {
        return static_cast<char16_t>(utf16[2 * k] | (utf16[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char16_t u = unitAt(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 >= units) return std::nullopt;
            const char16_t low = unitAt(k + 1);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            PutUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
            // Steps over the low half, which the next pass would otherwise reject as unpaired.
            ++k;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        } else {
            PutUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine
