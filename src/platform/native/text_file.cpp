/*
 * Loads a file into a string in three stages: the path's type is checked, up to one byte more than
 * the cap is read, and the result is trimmed to the bytes that came. Each failure sets the error
 * text and returns nothing, so no partial content gets out.
 */
#include "platform/native/text_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace platform {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes,
                                        std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Checked before opening, because fopen on a pipe with no writer would block. Links are
    // followed.
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        error = "no such file";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "it is a folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // One byte past the cap tells a file at the cap from a larger one, even one that grows
    // while it is read.
    std::string text(maxBytes + 1, '\0');
    // A short count can mean end of file or a failure; only ferror tells them apart.
    const std::size_t n = std::fread(text.data(), 1, text.size(), in.get());
    if (std::ferror(in.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (n > maxBytes) {
        // Picks the largest unit that divides the cap evenly: 65536 gives "64 KiB", 1536 gives
        // "1536 bytes".
        error = maxBytes % (1 << 20) == 0 ? fmt::format("it is larger than {} MiB", maxBytes >> 20)
                : maxBytes % 1024 == 0    ? fmt::format("it is larger than {} KiB", maxBytes >> 10)
                                          : fmt::format("it is larger than {} bytes", maxBytes);
        return std::nullopt;
    }
    text.resize(n);
    return text;
}

}  // namespace platform
