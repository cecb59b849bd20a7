/*
 * Hands each request to the play trace, when that is enabled, and then to the subscribers of one
 * shared event.
 */
#include "shell/dialog_requests.h"

#include "level/play_trace.h"

namespace beadline {

void DialogRequests::Show(DialogRequest request) {
    if (PlayTrace::enabled())
        PlayTrace::Emit("dialog", {{"dialog", request.dialog},
                                   {"replaceCurrent", request.replaceCurrent},
                                   {"message", request.message}});
    requested().Invoke(request);
}

engine::Event<const DialogRequest&>& DialogRequests::requested() {
    // Built on the first call, so code may subscribe whatever order the files' static objects are
    // initialised in.
    static engine::Event<const DialogRequest&> event;
    return event;
}

std::function<bool()>& DialogRequests::anyShowing() {
    static std::function<bool()> answer;
    return answer;
}

}  // namespace beadline
