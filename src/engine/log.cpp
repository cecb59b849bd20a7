/*
 * The function-local static builds the logger on the first call, exactly once even when threads
 * race; later calls return that same object.
 */
#include "engine/log.h"

#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

spdlog::logger& Log() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "beadline", std::make_shared<spdlog::sinks::stderr_sink_st>());
        l->set_level(spdlog::level::warn);
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

}  // namespace engine
