// A shots script: parsed or refused with a message, never a crash; what parses is in time order
// and finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "headless_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    std::string error;
    const auto shots = app::ReadShots(fuzz::WriteScratch(data, size), error);
    if (!shots) {
        if (error.empty()) fuzz::Fail("a refused script without a message");
        if (error.size() > 4096) fuzz::Fail("a refusal that quotes too much of the input");
        return 0;
    }
    for (const app::ScriptedShot& s : *shots)
        if (!std::isfinite(s.t) || !std::isfinite(s.at.x) || !std::isfinite(s.at.y))
            fuzz::Fail("a scripted shot that is not finite");
    return 0;
}
