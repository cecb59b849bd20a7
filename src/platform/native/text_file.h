#pragma once
// Reading a whole file that a person named (a level file, a shot script), with a size cap, so a
// device, a pipe or a huge file is refused at once instead of filling memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The contents of the regular file `file` when it has at most `maxBytes` bytes. Otherwise
/// nothing, and `error` says why without naming the file: "no such file", "it is a folder",
/// "it is not a regular file", "it is larger than 1 MiB", or the system's reason.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes,
                                        std::string& error);

}  // namespace platform
