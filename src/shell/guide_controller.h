#pragma once
// GuideController: finds the level scene's guides by kind. Show and Done look the guides up
// again each time (the first of a kind, in scene order, is the one used); IsShowing uses the
// list the last Show or Done found.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "shell/guide.h"

namespace beadline {

class GuideController : public engine::Component {
  public:
    static engine::Ref<GuideController> instance;
    std::vector<engine::Ref<Guide>> guides;

    /// The first guide of that kind shows; without one nothing happens.
    void Show(Guide::Type type);
    /// Whether the first guide of that kind in `guides` has its content active.
    bool IsShowing(Guide::Type type) const;
    /// The first guide of that kind is done.
    void Done(Guide::Type type);

    void Awake() override;
    void OnDestroy() override;

  private:
    void Refresh();
    Guide* First(Guide::Type type) const;
};

}  // namespace beadline
