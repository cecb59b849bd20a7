/*
 * Passes failed checks to the installed handler, or logs and aborts when there is none.
 */
#include "engine/check.h"

#include <cstdlib>

#include "engine/log.h"

namespace engine {
namespace {
CheckHandler& Handler() {
    static CheckHandler handler;
    return handler;
}
}  // namespace

CheckHandler SetCheckHandler(CheckHandler handler) {
    CheckHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void CheckFailed(std::string_view expr, std::string_view file, int line) {
    if (Handler()) {
        Handler()(expr, file, line);
        // If the handler returns, execution carries on past the failed check.
        return;
    }
    Log().critical("check failed: {} at {}:{}", expr, file, line);
    // abort does not run destructors, so buffered messages must be written out first.
    Log().flush();
    std::abort();
}

}  // namespace engine
