#pragma once
// MapController: the map scene's controller. On top of the scene base, when the map opens it
// scrolls the list of level buttons to the frontier and may ask the player to rate the game.
#include <string_view>

#include "engine/camera.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/base_controller.h"

namespace beadline {

class MapController : public BaseController {
  public:
    static constexpr double RATE_PROMPT_INTERVAL = 1800.0;  // seconds after the player declined
    static constexpr std::string_view ASK_RATE_TIME_KEY = "ask_rate_time";

    engine::Ref<engine::Object> levelButtons;  // children: the level buttons in level order
    engine::Ref<engine::RectTransform> content;
    /// The interface camera; its orthographic size is the height h of the scroll arithmetic.
    engine::Ref<engine::Camera> interfaceCamera;
    int unlockLevel = 1;

    void Start() override;
    /// Shows the shop on its first tab, replacing the current dialog.
    void OpenShop();

    /// The content's anchored y for frontier button y, content height c and camera height h.
    static float FrontierScroll(float y, float c, float h);
    /// Whether the map asks for a rating now.
    static bool ShouldAskRate(int unlockLevel, bool rated, double now, double askRateTime);

  private:
    void ScrollToFrontier();
};

}  // namespace beadline
