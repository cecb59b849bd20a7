#pragma once
// The label showing the ruby balance (static `instance`): refreshed when it starts and on every
// balance change. Needs a Text on its own object.
#include "engine/component.h"
#include "engine/event.h"

namespace beadline {

class CurrencyBallance : public engine::Component {
  public:
    static engine::Ref<CurrencyBallance> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateBalance();

  private:
    engine::Event<>::Id changedId_ = 0;
};

}  // namespace beadline
