/*
 * Turns a PNG file into raw pixel rows in three passes: it walks the chunks, inflates their joined
 * image data, then reverses each row's filter. The first problem found stops the work and returns
 * the image with its error set, so fields filled up to then may hold partial results.
 */
#pragma once
// Reads back an 8-bit, non-interlaced RGB or RGBA PNG for tests: checks the signature and every
// chunk's CRC, inflates the IDAT data and undoes the row filters. `error` says what was wrong.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

struct PngImage {
    int width = 0, height = 0, channels = 0;
    std::vector<std::string> chunks;   // chunk types in file order
    std::vector<std::uint8_t> pixels;  // rows top to bottom, width × channels bytes each
    std::string error;                 // empty when the file read cleanly
};

inline PngImage ReadPng(const std::string& file) {
    PngImage img;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto u8 = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const auto u32 = [&](std::size_t i) {
        return std::uint32_t{u8(i)} << 24 | std::uint32_t{u8(i + 1)} << 16 |
               std::uint32_t{u8(i + 2)} << 8 | u8(i + 3);
    };
    // A file that cannot be opened reads as empty and is also refused here.
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        img.error = "no PNG signature";
        return img;
    }
    std::string idat;
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. One that runs past
    // the end leaves the loop early, and the check on the final position reports it.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = u32(at);
        if (at + 12 + length > bytes.size()) break;
        const std::string type = bytes.substr(at + 4, 4);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        // The CRC covers type and data but not the length field, hence length + 4.
        if (crc32(0L, typeAndData, length + 4) != u32(at + 8 + length)) {
            img.error = "bad CRC on chunk " + std::to_string(img.chunks.size()) + " (" + type + ")";
            return img;
        }
        img.chunks.push_back(type);
        if (type == "IHDR") {
            img.width = static_cast<int>(u32(at + 8));
            img.height = static_cast<int>(u32(at + 12));
            const int depth = u8(at + 16), colour = u8(at + 17);
            img.channels = colour == 6 ? 4 : colour == 2 ? 3 : 0;
            if (depth != 8 || img.channels == 0 || u8(at + 18) != 0 || u8(at + 19) != 0 ||
                u8(at + 20) != 0) {
                img.error = "unexpected IHDR";
                return img;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks together carry one zlib stream, so they are joined before inflating.
            idat += bytes.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (at != bytes.size() || img.chunks.empty() || img.chunks.back() != "IEND") {
        img.error = "the file does not end with IEND";
        return img;
    }

    const std::size_t bpp = static_cast<std::size_t>(img.channels);
    const std::size_t rowBytes = static_cast<std::size_t>(img.width) * bpp;
    // Each row has a leading filter byte. The spare byte at the end exposes a stream that is one
    // byte too long: a 2×2 RGB picture needs exactly 14 bytes and gets room for 15.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(img.height) + 1);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()),
                   static_cast<uLong>(idat.size())) != Z_OK ||
        rawSize != raw.size() - 1) {
        img.error = "IDAT does not inflate to the picture's size";
        return img;
    }
    img.pixels.resize(rowBytes * static_cast<std::size_t>(img.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(img.height); ++y) {
        const std::uint8_t filter = raw[y * (rowBytes + 1)];
        const std::uint8_t* src = &raw[y * (rowBytes + 1) + 1];
        std::uint8_t* row = &img.pixels[y * rowBytes];
        // Filters refer to decoded bytes, so rows must be restored top to bottom and left to
        // right. Neighbours outside the picture count as 0.
        const std::uint8_t* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0,
                      c = up && i >= bpp ? up[i - bpp] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                      pc = std::abs(p - c);
            // Ties prefer left, then above. With a = 10, b = 20, c = 15, p is 15 and the distances
            // are 5, 5 and 0, so c is chosen.
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predictors[5] = {0, a, b, (a + b) / 2, paeth};
            if (filter > 4) {
                img.error = "unknown filter on row " + std::to_string(y);
                return img;
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(src[i] + predictors[filter]);
        }
    }
    return img;
}

}  // namespace testing_support
