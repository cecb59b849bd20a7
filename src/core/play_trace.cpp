/*
 * Builds one ordered JSON object per play event and hands it to a single process-wide sink, which
 * stays empty until SetSink installs one.
 */
#include "core/play_trace.h"

#include <cmath>
#include <utility>

#include "engine/world.h"

namespace beadline {

namespace {
PlayTrace::Sink& CurrentSink() {
    static PlayTrace::Sink sink;
    return sink;
}
}  // namespace

PlayTrace::Sink PlayTrace::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

bool PlayTrace::enabled() {
    return static_cast<bool>(CurrentSink());
}

void PlayTrace::Emit(std::string_view event, nlohmann::ordered_json fields) {
    Sink& sink = CurrentSink();
    if (!sink) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    const engine::World* world = engine::World::CurrentOrNull();
    // Rounded so that traces compare equal as text across compilers' float printing.
    line["t"] = world ? std::round(world->time() * 1e4) / 1e4 : 0.0;
    line["event"] = event;
    // Anything but an object, null included, adds no fields. A field named "t" or "event" replaces
    // the value set above but keeps its place.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    sink(line);
}

}  // namespace beadline
