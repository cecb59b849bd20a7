#pragma once
// Items: pick-ups in the play field (tag "Item", with a trigger volume). A fired ball that
// touches one collects it (the impact code calls DoTask on the ball's side of the contact): the
// item goes a moment later and its kind acts, loading a special ball into the cannon or acting
// on the chains at once. An item nobody collects removes itself after LIFETIME seconds.
#include <string_view>

#include "chain/sphere.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace beadline {

class Item : public engine::Component {
  public:
    static constexpr double LIFETIME = 10.0;
    static constexpr double COLLECTED_TIME = 0.1;  // how long a collected item still shows
    /// Items collected in the level being played (the run summaries count them).
    static inline int numCollected = 0;

    /// The ball that collected the item.
    engine::Ref<Sphere> flyingSphere;

    /// The kind's name in the play trace ("bomb", "backward", …).
    virtual std::string_view Kind() const = 0;
    /// `ball`, in flight, touched the item: the item goes COLLECTED_TIME later and its kind acts.
    /// An item acts once, however many balls reach it before it has gone.
    void DoTask(Sphere& ball);
    void MyDestroy();
    bool collected() const { return collected_; }

    void Start() override;

  protected:
    /// What the kind does once collected.
    virtual void Act() = 0;

  private:
    bool collected_ = false;
};

// The kinds. The ones that load a ball leave the flight's end to the cannon's load.
class ItemArrow final : public Item {
  public:
    std::string_view Kind() const override { return "arrow"; }
    void Act() override;
};
class ItemLaser final : public Item {
  public:
    std::string_view Kind() const override { return "laser"; }
    void Act() override;
};
class ItemBomb final : public Item {
  public:
    std::string_view Kind() const override { return "bomb"; }
    void Act() override;
};
class ItemColor final : public Item {
  public:
    std::string_view Kind() const override { return "color"; }
    void Act() override;
};
class ItemMultiColor final : public Item {
  public:
    std::string_view Kind() const override { return "multicolor"; }
    void Act() override;
};
/// Pushes every chain back for a moment.
class ItemBackward final : public Item {
  public:
    std::string_view Kind() const override { return "backward"; }
    void Act() override;
};
/// Holds every chain still for a few seconds.
class ItemPause final : public Item {
  public:
    std::string_view Kind() const override { return "pause"; }
    void Act() override;
};
/// Starts a bomb rain (strikes.h).
class ItemRainBomb final : public Item {
  public:
    std::string_view Kind() const override { return "rain"; }
    void Act() override;
};
/// A coin that flies to MonoUtils::coinMoveTarget along the token spawner; it pays nothing.
class ItemCoin final : public Item {
  public:
    std::string_view Kind() const override { return "coin"; }
    void Act() override;
};

}  // namespace beadline
