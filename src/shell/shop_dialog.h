#pragma once
// The shop: booster packs for rubies (tab 0) and ways to earn rubies (tab 1). Half a second
// after it opens the chains stop; every way out lets them roll again.
#include <array>

#include "shell/dialog.h"
#include "shell/dialog_type.h"

namespace beadline {

class TabBehaviour;

class ShopDialog : public Dialog {
  public:
    static constexpr int BOOSTER_PRICE = 10;
    /// Boosters granted per pack, by booster id.
    static constexpr std::array<int, 5> BOOSTER_NUMBERS = {1, 3, 4, 5, 5};

    engine::Ref<TabBehaviour> tabs;

    /// Shows the shop on its tab `tab` (nothing without a dialog manager or a shop).
    static void OpenOnTab(int tab, DialogShow option);

    void Start() override;
    void Update() override;
    void OnBuyBoosterClick(int boosterID);
    /// The close control: lets the chains roll and hides the standard banner (closing is
    /// wired beside it).
    void CloseDialog();
};

}  // namespace beadline
