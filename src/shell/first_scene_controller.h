#pragma once
// On the home screen: the back key, when no dialog is open, asks whether to quit. (The fixed
// 60 Hz step of every front end already gives the frame rate such a screen would set.)
#include "engine/component.h"

namespace beadline {

class FirstSceneController : public engine::Component {
  public:
    void Update() override;
};

}  // namespace beadline
