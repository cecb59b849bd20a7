#pragma once
// What the fuzz targets share: a quiet process with the real cipher installed, and a scratch
// file that holds one input for the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Once per process: the native crypto primitives, the development log off.
void Init();
/// Writes the bytes to this process's scratch file and returns its path.
const std::string& WriteScratch(const std::uint8_t* data, std::size_t size);
/// Stops the run with a message: a broken invariant, which libFuzzer reports as a crash.
[[noreturn]] void Fail(const std::string& why);

}  // namespace fuzz
