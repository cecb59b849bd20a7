#pragma once
// The game's dialog templates, one per DialogType slot the game uses, and the toast bubble.
#include "engine/object.h"

namespace beadline {
class DialogController;
}

namespace content {

/// The game's store page, opened by the rate prompt.
inline constexpr const char* STORE_URL = "https://beadline.example.org/store";

/// Fills every slot of the controller that has a dialog in this game.
void AddDialogTemplates(beadline::DialogController& controller);

/// The toast's drawing layer: over every scene and dialog.
inline constexpr int TOAST_LAYER = 100;

/// Builds the toast bubble (its animator and its hidden bubble child) on `o`.
void BuildToast(engine::Object& o);

}  // namespace content
