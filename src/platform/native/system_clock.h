#pragma once
// The machine's calendar clock in local time, for engine::Services::clock.
#include <memory>

#include "engine/services.h"

namespace platform {

std::shared_ptr<engine::Clock> MakeSystemClock();

}  // namespace platform
