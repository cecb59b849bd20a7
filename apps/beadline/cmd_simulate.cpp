// beadline simulate: a level played headless with scripted input; prints a JSON summary.
#include <cstdio>

#include "command.h"
#include "headless_run.h"

namespace app {
namespace {

// Nothing is printed to stdout until the run is over and the trace is closed, so a trace that
// fails to close gives exit code 1 and no summary.
int RunSimulate(std::vector<std::string> args) {
    RunOptions options;
    if (const auto exit = ParseRunOptions("simulate", std::move(args), options, true)) return *exit;
    HeadlessRun run;
    std::string error;
    if (!run.Setup(options, error)) {
        std::fprintf(stderr, "beadline simulate: %s\n", error.c_str());
        return 1;
    }
    while (!run.Finished()) run.Step();
    if (!run.CloseTrace(error)) {
        std::fprintf(stderr, "beadline simulate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", run.Summary().dump().c_str());
    // Progress is saved after the summary is printed. If saving fails, the JSON is already on
    // stdout and the exit code alone tells a script that something went wrong.
    if (!run.SaveProgress(error)) {
        std::fprintf(stderr, "beadline simulate: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

const Registration registration{
    {"simulate", "simulate --level L --seed N [--seconds S] [--shots F] [--trace F]: play headless",
     RunSimulate}};

}  // namespace
}  // namespace app
