/*
 * Flushes the wrapped preference store and, once a flush has left nothing pending, numbers it and
 * emits the stored entries to the play trace.
 */
#include "traced_store.h"

#include <nlohmann/json.hpp>

#include "core/play_trace.h"

namespace app {

TracedStore::TracedStore(std::shared_ptr<platform::SqlitePreferences> store)
    : store_(std::move(store)) {}

TracedStore::~TracedStore() {
    Flush();
}

void TracedStore::Flush() {
    // Read before the flush: a successful one clears dirty, which would then look like an idle
    // call.
    const bool writes = store_->dirty() && store_->persistent();
    store_->Flush();
    if (!writes || store_->dirty()) return;  // nothing written, or kept for the next flush
    // Counted even while tracing is off, so the first traced number may exceed 1.
    ++flushes_;
    if (!beadline::PlayTrace::enabled()) return;
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const std::string& name : store_->Names()) {
        if (auto i = store_->GetInt(name)) {
            entries[name] = *i;
        } else if (auto f = store_->GetFloat(name)) {
            entries[name] = static_cast<double>(*f);
        } else {
            entries[name] = store_->GetString(name).value_or("");
        }
    }
    beadline::PlayTrace::Emit("saved", {{"flush", flushes_}, {"entries", std::move(entries)}});
}

}  // namespace app
