#include "shell/map_controller.h"

#include <algorithm>

#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/c_utils.h"
#include "shell/dialog_requests.h"
#include "shell/level_controller.h"

namespace beadline {

float MapController::FrontierScroll(float y, float c, float h) {
    // 100 interface units per world unit.
    const float b = y - 60.0f * h;
    const float a = c - 200.0f * h;
    return b > a ? -a : std::min(-b, 0.0f);
}

bool MapController::ShouldAskRate(int level, bool rated, double now, double askRateTime) {
    const bool milestone = level == 6 || (level > 6 && level % 5 == 0);
    return !rated && milestone && now - askRateTime > RATE_PROMPT_INTERVAL;
}

void MapController::Start() {
    unlockLevel = LevelController::GetUnlockLevel();
    ScrollToFrontier();
    const double now = world().services().clock->LocalSeconds();
    if (ShouldAskRate(unlockLevel, CPlayerPrefs::GetBool(CUtils::RATE_GAME_KEY, false), now,
                      CPlayerPrefs::GetDouble(ASK_RATE_TIME_KEY))) {
        DialogRequest request;
        request.dialog = "Rate";
        DialogRequests::Show(std::move(request));
    }
}

void MapController::ScrollToFrontier() {
    if (!levelButtons || !content) return;
    const engine::Transform& list = levelButtons->transform();
    if (list.childCount() == 0) return;
    const int index = std::min(unlockLevel - 1, list.childCount() - 1);
    const engine::Transform& button = *list.GetChild(std::max(index, 0));
    // A button laid out by the interface sits at its anchored position; a plain one at its
    // local position.
    const auto* rect = button.object().GetComponent<engine::RectTransform>();
    const float y = rect != nullptr ? rect->anchoredPosition.y : button.localPosition().y;
    const float h = interfaceCamera ? interfaceCamera->orthographicSize : 5.0f;
    content->anchoredPosition = {0.0f, FrontierScroll(y, content->size().y, h)};
}

void MapController::OpenShop() {
    DialogRequest request;
    request.dialog = "Shop";
    request.tab = 0;
    DialogRequests::Show(std::move(request));
}

}  // namespace beadline
