/*
 * Turns the Unix time into local wall-clock seconds by adding the current UTC offset: at UTC+2 it
 * adds 7200, so whole multiples of 86400 fall on local midnights.
 */
#include "platform/native/system_clock.h"

#include <ctime>

namespace platform {
namespace {

class SystemClock final : public engine::Clock {
  public:
    double LocalSeconds() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
    }
};

}  // namespace

std::shared_ptr<engine::Clock> MakeSystemClock() {
    return std::make_shared<SystemClock>();
}

}  // namespace platform
