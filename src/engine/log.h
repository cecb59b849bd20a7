#pragma once
// The development log: for developers, never shown to a player. Front ends choose its sinks.
#include <spdlog/spdlog.h>

namespace engine {

/// The game's development logger ("beadline"). Created on first use with a stderr sink at warn
/// level; front ends and tests may replace its sinks or level.
spdlog::logger& Log();

}  // namespace engine
