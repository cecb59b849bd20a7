// beadline autoplay: the bot plays one level headless through the player's input path; prints
// the same JSON summary as simulate, with the bot's shot and swap counts.
#include <cstdio>

#include "autoplay_bot.h"
#include "command.h"
#include "headless_run.h"

namespace app {
namespace {

int RunAutoplay(std::vector<std::string> args) {
    RunOptions options;
    options.seconds = 900.0;
    options.continueMode = "player";  // the bot answers the continue offer as it plays
    if (const auto exit = ParseRunOptions("autoplay", std::move(args), options, false))
        return *exit;
    HeadlessRun run;
    std::string error;
    if (!run.Setup(options, error)) {
        std::fprintf(stderr, "beadline autoplay: %s\n", error.c_str());
        return 1;
    }
    AutoplayBot bot(run.world());
    while (!run.Finished()) {
        if (!run.completed()) bot.BeforeStep();
        run.Step();
    }
    if (!run.CloseTrace(error)) {
        std::fprintf(stderr, "beadline autoplay: %s\n", error.c_str());
        return 1;
    }
    auto summary = run.Summary();
    summary["shots"] = bot.shots();
    summary["swaps"] = bot.swaps();
    summary["boosters"] = bot.boostersUsed();
    std::printf("%s\n", summary.dump().c_str());
    if (!run.SaveProgress(error)) {
        std::fprintf(stderr, "beadline autoplay: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

const Registration registration{
    {"autoplay",
     "autoplay --level L --seed N [--seconds S] [--trace F] [--continue A]: let the bot play "
     "headless",
     RunAutoplay}};

}  // namespace
}  // namespace app
