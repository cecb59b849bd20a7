#pragma once
// CFirebase: the analytics events of the game, sent to the World's analytics sink (none: the
// event is dropped). Fire-and-forget: nothing is checked or retried. Parameters travel as a
// JSON object of the SDK's parameter names.
#include <string_view>

namespace beadline {

class CFirebase {
  public:
    static constexpr std::string_view EVENT_SELECT_CONTENT = "select_content";
    static constexpr std::string_view EVENT_LEVEL_UP = "level_up";

    /// select_content with content_type "Level:<level>" (sent when a level starts).
    static void LogEvent(int contentType);
    static void LogEvent(std::string_view contentType, std::string_view itemID);
    static void LogEvent(std::string_view contentType, std::string_view itemID, double value);
    /// level_up with level "LevelUp:<level>".
    static void LogLevelUp(int levelUp);
};

}  // namespace beadline
