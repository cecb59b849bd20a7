#pragma once
// The home scene's controller. On top of the scene base, the back key, when no dialog is open,
// asks whether to quit. (The fixed 60 Hz step of every front end already gives the frame rate
// such a screen would set.)
#include "shell/base_controller.h"

namespace beadline {

class FirstSceneController : public BaseController {
  public:
    void Update() override;
};

}  // namespace beadline
