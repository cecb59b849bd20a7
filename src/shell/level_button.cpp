/*
 * Sets up a map button in Start by comparing its level with the unlocked one: locked, won or
 * frontier, the first two returning early. OnClick then stores the chosen level and loads the
 * level scene.
 */
#include "shell/level_button.h"

#include "engine/world.h"
#include "shell/c_button.h"
#include "shell/c_utils.h"
#include "shell/level_controller.h"

namespace beadline {
namespace {

int SiblingIndex(const engine::Transform& t) {
    const engine::Transform* parent = t.parent();
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == &t) return static_cast<int>(i);
    return 0;
}

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void LevelButton::Start() {
    // The sibling index counts from 0 and levels from 1; a button without a parent becomes level
    // 1.
    level = SiblingIndex(transform()) + 1;
    if (levelText) levelText->text = std::to_string(level);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, [this] { OnClick(); });

    const int unlocked = LevelController::GetUnlockLevel();
    if (level > unlocked) {
        if (auto* c = GetComponent<CButton>()) c->SetActive(false);
        return;
    }
    if (level < unlocked) {
        Show(stars, true);
        const int n = LevelController::GetNumStar(level, 1);
        // A count of 2 lights star1 and star2. A count outside 1 to 3 lights none of the three.
        Show(star1, n >= 1 && n <= 3);
        Show(star2, n >= 2 && n <= 3);
        Show(star3, n == 3);
        return;
    }
    // The frontier. The camera looks down −z, so the viewer is towards +z.
    if (starEffect.build) {
        engine::Object& effect = world().Instantiate(
            starEffect, transform().position() + engine::Vec3(0.0f, 0.0f, 1.0f));
        effect.transform().SetParent(&transform(), true);
    }
    // Reached by the frontier button alone; a later click sets the flag again for the level it
    // starts.
    LevelController::startsAtFrontier = false;
}

void LevelButton::OnClick() {
    const int unlocked = LevelController::GetUnlockLevel();
    if (level > unlocked) return;  // locked buttons are not interactable; never start one
    LevelController::SetCurrentLevel(level);
    CUtils::LoadScene(CUtils::LEVEL_SCENE, true);
    // Higher levels have already returned, so this is true just for level == unlocked.
    LevelController::startsAtFrontier = level >= unlocked;
}

}  // namespace beadline
