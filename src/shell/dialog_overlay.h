#pragma once
// The dimming image behind the dialogs, on the persistent services object: on while any dialog
// is open, off when the last one closed and whenever a new scene has loaded.
#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Image;
}

namespace beadline {

class DialogOverlay : public engine::Component {
  public:
    engine::Ref<engine::Image> overlay;

    void Start() override;
    void OnDestroy() override;

  private:
    void SetShown(bool on);
    engine::Event<>::Id openedId_ = 0, closedId_ = 0;
    engine::Event<int>::Id sceneId_ = 0;
};

}  // namespace beadline
