#pragma once
// Assertions for our own bugs (never for bad input, which gets a clear error at the edge).
// The handler is replaceable so that tests can turn a failed check into a test failure.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using CheckHandler = std::function<void(std::string_view expr, std::string_view file, int line)>;
/// Installs a handler; returns the previous one. The default logs and aborts.
CheckHandler SetCheckHandler(CheckHandler handler);
void CheckFailed(std::string_view expr, std::string_view file, int line);

}  // namespace engine

/// A broken invariant of the game's state, found by a frame check (world.h): `what` says which,
/// with the values involved. Goes to the check handler like a failed BL_CHECK.
#define BL_INVARIANT(cond, what) \
    ((cond)                      \
         ? static_cast<void>(0)  \
         : ::engine::CheckFailed(std::string("invariant broken: ") + (what), __FILE__, __LINE__))

#define BL_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::engine::CheckFailed(#cond, __FILE__, __LINE__))
