/*
 * Builds a JSON object of parameters for each analytics event and passes it to one sender, which
 * writes to the play trace first and then to the World's sink. Level 12 starting goes out as
 * select_content with content_type "Level:12".
 */
#include "services/c_firebase.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/play_trace.h"
#include "engine/services.h"
#include "engine/world.h"

namespace beadline {
namespace {

void Send(std::string_view event, const nlohmann::ordered_json& parameters) {
    PlayTrace::Emit("analytics", {{"name", event}, {"parameters", parameters}});
    engine::World* world = engine::World::CurrentOrNull();
    // The trace entry above is written even without a World; only the sink is skipped.
    if (world == nullptr) return;
    if (auto& sink = world->services().analytics) sink->LogEvent(event, parameters.dump());
}

}  // namespace

void CFirebase::LogEvent(int contentType) {
    Send(EVENT_SELECT_CONTENT, {{"content_type", "Level:" + std::to_string(contentType)}});
}

void CFirebase::LogEvent(std::string_view contentType, std::string_view itemID) {
    Send(EVENT_SELECT_CONTENT, {{"content_type", contentType}, {"item_id", itemID}});
}

void CFirebase::LogEvent(std::string_view contentType, std::string_view itemID, double value) {
    Send(EVENT_SELECT_CONTENT,
         {{"content_type", contentType}, {"item_id", itemID}, {"value", value}});
}

void CFirebase::LogLevelUp(int levelUp) {
    Send(EVENT_LEVEL_UP, {{"level", "LevelUp:" + std::to_string(levelUp)}});
}

}  // namespace beadline
