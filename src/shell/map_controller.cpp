/*
 * Opens the map in a fixed order: base start, reading the unlocked level, scrolling to its button,
 * then perhaps the rating dialog. The two static functions hold the arithmetic and the rating rule
 * and depend on their arguments alone.
 */
#include "shell/map_controller.h"

#include <algorithm>

#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/c_utils.h"
#include "shell/dialog_controller.h"
#include "shell/level_controller.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"

namespace beadline {

float MapController::FrontierScroll(float y, float c, float h) {
    // 100 interface units per world unit.
    const float b = y - 60.0f * h;
    // The result stays between −a and 0 when a is positive. With h = 5 and c = 3000, a is 2000: y
    // = 100 gives 0, y = 500 gives −200 and y = 2500 gives −2000.
    const float a = c - 200.0f * h;
    return b > a ? -a : std::min(-b, 0.0f);
}

bool MapController::ShouldAskRate(int level, bool rated, double now, double askRateTime) {
    // True for levels 6, 10, 15, 20 and so on; 5 is left out.
    const bool milestone = level == 6 || (level > 6 && level % 5 == 0);
    return !rated && milestone && now - askRateTime > RATE_PROMPT_INTERVAL;
}

void MapController::Start() {
    BaseController::Start();
    // Must come before ScrollToFrontier, which picks the button from this field.
    unlockLevel = LevelController::GetUnlockLevel();
    ScrollToFrontier();
    const double now = world().services().clock->LocalSeconds();
    if (ShouldAskRate(unlockLevel, CPlayerPrefs::GetBool(CUtils::RATE_GAME_KEY, false), now,
                      CPlayerPrefs::GetDouble(ASK_RATE_TIME_KEY))) {
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
    }
}

void MapController::ScrollToFrontier() {
    if (!levelButtons || !content) return;
    const engine::Transform& list = levelButtons->transform();
    if (list.childCount() == 0) return;
    // Winning the last level unlocks one past the list: with 50 buttons, unlockLevel 51 gives
    // index 49. The max below covers values under 1.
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
    ShopDialog::OpenOnTab(0, DialogShow::REPLACE_CURRENT);
}

}  // namespace beadline
