/*
 * Redraws the star bar from the score, once at start and then on each change.
 */
#include "shooter/c_progress.h"

namespace beadline {

void CProgress::Start() {
    // Must be read before the first Redraw, which resizes this same bar. With 400 here, a share of
    // 0.25 gives 100.
    if (engine::RectTransform* bar = rectransform.get()) maxWidth = bar->size().x;
    if (LevelScore* s = score.get()) s->onChanged.Add(*this, [this] { Redraw(); });
    Redraw();
}

void CProgress::Redraw() {
    const LevelScore* s = score.get();
    if (s == nullptr || s->FullMark() == 0.0f) return;
    if (engine::RectTransform* bar = rectransform.get())
        bar->SetSizeWithCurrentAnchors(0, s->Share() * maxWidth);
    // Markers are only switched on here; a falling score would not hide one.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Object* star = stars[i].get(); star != nullptr && s->StarReached(i))
            star->SetActive(true);
}

}  // namespace beadline
