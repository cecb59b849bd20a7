// A level file: the loader and `levels check` read the same bytes and must agree; whatever loads
// is then played headless for a few game seconds (no crash, no hang, no sanitizer report).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/level_loader.h"
#include "fuzz_support.h"
#include "headless_run.h"
#include "level_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const beadline::LevelLoad parsed = beadline::LevelLoader::Parse(text, "fuzz.json");
    const std::string& path = fuzz::WriteScratch(data, size);
    const beadline::LevelLoad checked = app::LoadLevelFile(path);
    if (parsed.ok() != checked.ok()) fuzz::Fail("the loader and the level check disagree");
    if (!parsed.ok()) return 0;

    app::RunOptions options;
    options.level = path;
    options.seed = size;
    options.seconds = 4.0;
    options.continueMode = "giveup";
    app::HeadlessRun run;
    std::string error;
    if (!run.Setup(options, error)) fuzz::Fail("a level that loads does not start: " + error);
    while (!run.Finished()) run.Step();
    return 0;
}
