#pragma once
// The footer's booster buttons and their counters. Each button spends one booster of its id
// from the stock (Utils) and acts: 0 bomb rain, 1 bomb, 2 multi-colour, 3 colour, 4 backward.
// A use the moment refuses charges nothing; with no stock the button opens the shop on its
// booster tab instead.
//
// A button and its counter share one id: the counter has no id of its own but shows its
// button's, so the count a press tests, the count it charges and the booster it gives are
// always the same one.
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace beadline {

class FooterBooster;

/// The count of one booster, on its button.
class BoosterNumber : public engine::Component {
  public:
    /// The booster it counts: its button's (−1 without one).
    int boosterID() const;
    /// Shows the stock of its booster in decimal.
    void UpdateUI();
    void OnBoosterNumberChanged(int boosterID);

    void Start() override;
    void OnDestroy() override;

  private:
    friend class FooterBooster;
    engine::Ref<FooterBooster> button_;
    engine::Event<int>::Id changed_ = 0;
};

class FooterBooster : public engine::Component {
  public:
    enum Id : int { RainBomb = 0, Bomb = 1, MultiColor = 2, Color = 3, Backward = 4 };
    static constexpr int COUNT = 5;

    int boosterID = 0;

    /// Puts the counter on `labelObject` (which carries the Text) and makes it this button's.
    BoosterNumber& AddLabel(engine::Object& labelObject);
    BoosterNumber* label() const { return label_.get(); }

    /// Why the booster cannot be used now ("" when it can): the level has ended, a rain is
    /// already falling, the cannon already holds that ball or is reloading, the chains are
    /// busy, or the id is unknown.
    std::string_view Refusal() const;
    /// The press: with stock and no refusal, one is charged and the booster acts.
    void OnClick();

  private:
    engine::Ref<BoosterNumber> label_;
};

/// The hammer, the level screen's free strike: it comes down on one chain ball, then needs
/// RECHARGE seconds before it can be used again. While it recharges its button dims and counts
/// the seconds down (the Text on `label`).
class HammerButton : public engine::Component {
  public:
    static constexpr double RECHARGE = 30.0;

    engine::Ref<engine::Object> label;
    /// Game time from which the hammer can be used (the level's start: at once).
    double readyAt = 0.0;

    /// Why the hammer cannot be used now ("" when it can).
    std::string_view Refusal() const;
    void OnClick();
    void Update() override;
};

}  // namespace beadline
