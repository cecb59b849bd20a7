#pragma once
// PlayArea: the trigger volume of the play field. A fired ball that leaves it is removed and
// its flight ends.
#include "engine/collider.h"
#include "engine/component.h"

namespace beadline {

class PlayArea : public engine::Component {
  public:
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace beadline
