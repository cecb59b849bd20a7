#pragma once
// ShooterHost: what the cannon, the special balls and the level's timers need from the level
// driver, on top of what the chains need. The level driver implements it.
#include "chain/chain_host.h"
#include "engine/handle.h"

namespace beadline {

class ShooterHost : public ChainHost {
  public:
    /// The host of the level being played, while there is one.
    static inline engine::Ref<ShooterHost> host;

    /// False once the level has ended: the cannon no longer fires.
    virtual bool IsPlaying() const = 0;
    /// The cannon fired a ball.
    virtual void OnCannonShoot() = 0;
    /// Ends the level now (a timer ran out, a timed bomb went off, the player gave up).
    virtual void OnComplete() = 0;

    void Awake() override {
        ChainHost::Awake();
        host = this;
    }
};

}  // namespace beadline
