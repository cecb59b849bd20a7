#include "shooter/c_progress.h"

#include <algorithm>

namespace beadline {

void CProgress::Start() {
    if (engine::RectTransform* bar = rectransform.get()) maxWidth = bar->size().x;
    reachTargets.assign(targetsPercent.size(), false);
    current = 0.0f;
    Redraw();
}

void CProgress::SetCurrent(float value) {
    current = value;
    Redraw();
}

int CProgress::GetReachedTarget() const {
    return static_cast<int>(std::count(reachTargets.begin(), reachTargets.end(), true));
}

void CProgress::Redraw() {
    if (maxProgress == 0.0f) return;
    const float p = std::clamp(current / maxProgress, 0.0f, 1.0f);
    if (engine::RectTransform* bar = rectransform.get()) bar->SetSizeWithCurrentAnchors(0, p * maxWidth);
    reachTargets.resize(targetsPercent.size(), false);
    for (std::size_t i = 0; i < targetsPercent.size(); ++i) {
        if (reachTargets[i] || p < targetsPercent[i]) continue;
        if (i < stars.size())
            if (engine::Object* star = stars[i].get()) star->SetActive(true);
        reachTargets[i] = true;
    }
}

}  // namespace beadline
