#pragma once
// CProgress: the star bar of a level, a view of the level's score `score`. Its width shows the
// score as a share of the full mark, and the marker of each star the score has reached is shown;
// it is redrawn whenever the score changes. With a full mark of 0 the bar never changes.
#include <vector>

#include "core/level_score.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

class CProgress : public engine::Component {
  public:
    /// The score shown (set in the scene).
    engine::Ref<LevelScore> score;
    /// One marker per star threshold, in order (scene).
    std::vector<engine::Ref<engine::Object>> stars;
    engine::Ref<engine::RectTransform> rectransform;
    /// The bar's full width, read when the scene starts.
    float maxWidth = 0.0f;

    void Start() override;

  private:
    void Redraw();
};

}  // namespace beadline
