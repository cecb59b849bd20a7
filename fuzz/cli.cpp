// The command line of `simulate` and `autoplay`: arguments separated by NUL bytes. Parsing ends
// in options or an exit code, and accepted numbers are ones a run can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "headless_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    if (size == 0) return 0;
    std::vector<std::string> args(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    app::RunOptions options;
    const bool withShots = (data[0] & 1) != 0;
    const auto exit =
        app::ParseRunOptions(withShots ? "simulate" : "autoplay", args, options, withShots);
    if (!exit && !(std::isfinite(options.seconds) && options.seconds > 0.0))
        fuzz::Fail("accepted a run length that is not a positive finite number");
    return 0;
}
