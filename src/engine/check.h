#pragma once
// Assertions for our own bugs (never for bad input, which gets a clear error at the edge).
// The handler is replaceable so that tests can turn a failed check into a test failure.
#include <functional>
#include <string_view>

namespace engine {

using CheckHandler = std::function<void(std::string_view expr, std::string_view file, int line)>;
/// Installs a handler; returns the previous one. The default logs and aborts.
CheckHandler SetCheckHandler(CheckHandler handler);
void CheckFailed(std::string_view expr, std::string_view file, int line);

}  // namespace engine

#define BL_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::engine::CheckFailed(#cond, __FILE__, __LINE__))
