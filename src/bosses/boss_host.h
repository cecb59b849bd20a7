#pragma once
// BossHost: what the bosses need from the level driver on top of what the cannon needs: a boss
// that is beaten wins the level (ShooterHost::OnComplete after SetWin), pays its bonus
// (ChainHost::GiveCompliment) or, at the end of the three-boss sequence, reports a cleared path
// (ChainHost::OnCompletePath). The level driver implements it.
#include "shooter/shooter_host.h"

namespace beadline {

class BossHost : public ShooterHost {
  public:
    /// The host of the level being played, while there is one.
    static inline engine::Ref<BossHost> host;

    /// A boss has won the level; the level end that follows counts as a win.
    virtual void SetWin() = 0;

    void Awake() override {
        ShooterHost::Awake();
        host = this;
    }
};

}  // namespace beadline
