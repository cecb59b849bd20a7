#pragma once
// The desktop game: `beadline` with no command, or with --screenshot to save one picture.
#include <string>
#include <vector>

namespace app {

/// Runs the game in its window; with --screenshot FILE renders, saves a PNG and exits.
/// `args` excludes the program and command names. Returns the process exit code.
int RunDesktop(std::vector<std::string> args);

}  // namespace app
