/*
 * Start subscribes Redraw to the score's change event and also draws once, so the label is right
 * before the first change.
 */
#include "shooter/score_number.h"

#include <string>

#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

engine::Ref<ScoreNumber> ScoreNumber::instance;

void ScoreNumber::Awake() {
    instance = this;
}

void ScoreNumber::OnDestroy() {
    // Cleared only while it still refers to this label, so destroying an older one does not drop
    // its successor.
    if (instance.get() == this) instance.Reset();
}

void ScoreNumber::Start() {
    if (LevelScore* s = score.get()) s->onChanged.Add(*this, [this] { Redraw(); });
    Redraw();
}

void ScoreNumber::Redraw() {
    const LevelScore* s = score.get();
    if (auto* label = GetComponent<engine::Text>())
        label->text = std::to_string(s != nullptr ? s->Points() : 0);
}

}  // namespace beadline
