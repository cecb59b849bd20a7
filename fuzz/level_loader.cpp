// Any bytes as a level file: the loader must answer with a configuration or named problems,
// never crash, hang or compute with a number out of range. An accepted configuration is also
// smoothed, its ball lists read and its extras printed, as the game and level-info do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ball_list.h"
#include "core/level_loader.h"
#include "core/paths.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const beadline::LevelLoad load = beadline::LevelLoader::Parse(text, "fuzz.json");
    if (!load.attacks) return 0;
    for (const beadline::NodeList& nodes : load.attacks->paths)
        (void)beadline::SmoothPath(nodes, beadline::Paths::SMOOTHNESS);
    for (const beadline::Attack& wave : load.attacks->attacks)
        (void)beadline::ParseBallList(wave.listBalls);
    (void)load.attacks->extras.dump();
    return 0;
}
