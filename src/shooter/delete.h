#pragma once
// Delete: an object that removes itself as soon as a ball touches it.
#include "engine/collider.h"
#include "engine/component.h"

namespace beadline {

class Delete : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace beadline
