#pragma once
// A structured log of what happens in play (balls spawned, joined, exploded, fallen, paths
// cleared, dialogs and sounds requested). Headless runs write it as JSON lines; tests read it to
// see a level unfold. With no sink installed, Emit costs one branch.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace beadline {

class PlayTrace {
  public:
    using Sink = std::function<void(const nlohmann::ordered_json& line)>;

    /// Installs the sink (none: tracing off). The previous one is returned.
    static Sink SetSink(Sink sink);
    static bool enabled();
    /// Sends {"t": game time, "event": name, ...fields}. `fields` must be an object or null.
    static void Emit(std::string_view event, nlohmann::ordered_json fields = nullptr);
};

}  // namespace beadline
