#include "shooter/score_number.h"

#include <string>

#include "engine/ui.h"

namespace beadline {

engine::Ref<ScoreNumber> ScoreNumber::instance;

void ScoreNumber::Awake() { instance = this; }

void ScoreNumber::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void ScoreNumber::Start() { Redraw(); }

void ScoreNumber::AddScore(int points) {
    _number += points;
    Redraw();
    if (CProgress* bar = progress.get()) bar->SetCurrent(bar->current + static_cast<float>(points));
}

void ScoreNumber::Redraw() {
    if (auto* label = GetComponent<engine::Text>()) label->text = std::to_string(_number);
}

}  // namespace beadline
