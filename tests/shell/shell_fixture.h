/*
 * Sets up the surroundings of a dialog test and offers the steps to drive it. SetUp puts the fakes
 * in place, fills the dialog slots, adds overlay and toast and runs one step, so a test begins
 * with components that have had a frame. A test opens a dialog with Open, lets its animation end
 * with Settle, then clicks or presses back and reads the fakes. The pause flag and the two
 * advertisement counters are static, so SetUp clears them for each test.
 */
#pragma once
// A World with the persistent services the shell needs: the dialog controller with small
// templates for every slot the game fills, the overlay, the toast and the advertisement manager
// over a scripted SDK.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "services/ads_sdk.h"
#include "shell/c_utils.h"
#include "shell/complete_dialog.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/dialog_overlay.h"
#include "shell/ok_dialog.h"
#include "shell/pause_dialog.h"
#include "shell/quit_game_dialog.h"
#include "shell/rate_dialog.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "shell/video_back.h"
#include "shell/yes_no_dialog.h"

using namespace beadline;

namespace shelltest {

/// An SDK whose ads load when the test says so; it records what was shown.
class ScriptedAds final : public engine::AdsSdk {
  public:
    // Only the test changes the two loaded flags. Showing an ad does not clear them, so an ad
    // stays ready until the test says otherwise.
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    // Counts calls to Show, whether or not the matching loaded flag is set.
    int interstitialShows = 0;
    int rewardedShows = 0;
    bool bannerVisible = false;
    bool bigBannerVisible = false;

    void Initialize() override {}
    // A request to load has no effect, so code that waits for an ad sees none until the test sets
    // its flag.
    void Load(Unit, std::string_view) override {}
    // Both banner units count as loaded at any time; only the interstitial and the rewarded ad can
    // be missing.
    bool IsLoaded(Unit unit) const override {
        return unit == Unit::Interstitial ? interstitialLoaded
               : unit == Unit::Rewarded   ? rewardedLoaded
                                          : true;
    }
    void Show(Unit unit) override {
        if (unit == Unit::Interstitial) ++interstitialShows;
        if (unit == Unit::Rewarded) ++rewardedShows;
        if (unit == Unit::Banner) bannerVisible = true;
        if (unit == Unit::BannerBig) bigBannerVisible = true;
    }
    // Only banners can be hidden. For the other units this does nothing, and their counts keep the
    // number of shows.
    void Hide(Unit unit) override {
        if (unit == Unit::Banner) bannerVisible = false;
        if (unit == Unit::BannerBig) bigBannerVisible = false;
    }
};

/// Records the application's requests.
class RecordingApp final : public engine::AppHost {
  public:
    // Holds copies, because a string_view may refer to text that is gone once the call returns.
    std::vector<std::string> opened;
    bool quit = false;
    void OpenUrl(std::string_view url) override { opened.emplace_back(url); }
    void Quit() override { quit = true; }
    void KeepScreenAwake(bool) override {}
    bool quitRequested() const override { return quit; }
};

// Clip lengths in seconds. Settle derives its wait from SHOW_CLIP, so a longer clip needs no
// change in the tests that use it.
inline constexpr float SHOW_CLIP = 0.2f;
inline constexpr float HIDE_CLIP = 0.25f;

/// Idle --show--> Show (plays, back to Idle); Idle --hide--> Hide.
inline void DialogGraph(engine::Animator& a) {
    // The hide trigger has a transition from Idle only, so the Show clip must end before a dialog
    // can play its closing clip. Hide has no following state and stays where it ends.
    a.AddState("Idle");
    a.AddState("Show", SHOW_CLIP, "Idle");
    a.AddState("Hide", HIDE_CLIP);
    a.AddTriggerTransition("Idle", "show", "Show");
    a.AddTriggerTransition("Idle", "hide", "Hide");
}

// Builds a dialog of type D with the animator already on the object when D is added. The optional
// extra runs last and can fill in the parts that D needs; an empty one is skipped.
template <class D>
engine::Template DialogTemplate(std::function<void(engine::Object&, D&)> extra = {}) {
    return engine::Template{"dialog", [extra](engine::Object& o) {
                                DialogGraph(o.AddComponent<engine::Animator>());
                                D& d = o.AddComponent<D>();
                                // Must match the state name in DialogGraph.
                                d.hidingAnimation = "Hide";
                                if (extra) extra(o, d);
                            }};
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fakes go in before the advertisement manager is created, so it never meets another
        // SDK.
        world.services().ads = ads;
        world.services().app = app;
        GameState::pauseGame = false;
        PauseDialog::adscount = 0;
        CompleteDialog::adscount = 0;
        engine::Object& services = world.CreateObject("services");
        // The overlay and the toast are made children of this object further down, so they survive
        // a scene change with it.
        world.DontDestroyOnLoad(services);
        admob = &services.AddComponent<AdmobController>();
        // As the services template does: the manager's rubies go to the balance.
        admob->onRubiesEarned.Add(*admob,
                                  [](int rubies) { CurrencyController::CreditBalance(rubies); });
        controller = &services.AddComponent<DialogController>();
        auto& t = controller->baseDialogs;
        t[static_cast<int>(DialogType::Pause)] =
            DialogTemplate<PauseDialog>([this](engine::Object& o, PauseDialog& d) {
                d.music =
                    &world.CreateObject("music", &o.transform()).AddComponent<engine::Toggle>();
                d.sound =
                    &world.CreateObject("sound", &o.transform()).AddComponent<engine::Toggle>();
            });
        t[static_cast<int>(DialogType::YesNo)] =
            DialogTemplate<YesNoDialog>([this](engine::Object& o, YesNoDialog& d) {
                d.title = &world.CreateObject("title", &o.transform()).AddComponent<engine::Text>();
                d.message = &world.CreateObject("msg", &o.transform()).AddComponent<engine::Text>();
            });
        t[static_cast<int>(DialogType::Ok)] = DialogTemplate<OkDialog>();
        t[static_cast<int>(DialogType::QuitGame)] = DialogTemplate<QuitGameDialog>();
        CUtils::storeUrl = "https://example.org/beadline";
        t[static_cast<int>(DialogType::Rate)] = DialogTemplate<RateDialog>();
        t[static_cast<int>(DialogType::Complete)] =
            DialogTemplate<CompleteDialog>([this](engine::Object& o, CompleteDialog& d) {
                // These two animators have no states and come after the one from DialogTemplate,
                // which stays the first animator on the object.
                d.starsAnim = &o.AddComponent<engine::Animator>();
                d.scoreAnim = &o.AddComponent<engine::Animator>();
                d.scoreText =
                    &world.CreateObject("score", &o.transform()).AddComponent<engine::Text>();
            });
        t[static_cast<int>(DialogType::PromoteQuit)] = DialogTemplate<VideoBack>();
        t[static_cast<int>(DialogType::Shop)] =
            DialogTemplate<ShopDialog>([this](engine::Object& o, ShopDialog& d) {
                auto& tabs = o.AddComponent<TabBehaviour>();
                // Content i and mark i belong together and must be added in the same order. Only
                // the first pair starts active, so the shop opens on tab 0.
                for (int i = 0; i < 2; ++i) {
                    tabs.tabContents.emplace_back(&world.CreateObject("content", &o.transform()));
                    tabs.selectedTabs.emplace_back(&world.CreateObject("mark", &o.transform()));
                    tabs.tabContents.back()->SetActive(i == 0);
                    tabs.selectedTabs.back()->SetActive(i == 0);
                }
                d.tabs = &tabs;
            });
        engine::Object& overlayObject = world.CreateObject("overlay", &services.transform());
        overlayImage = &overlayObject.AddComponent<engine::Image>();
        // Starts off, so OverlayOn gives true only after something has switched the overlay on.
        overlayImage->SetEnabled(false);
        overlayObject.AddComponent<DialogOverlay>().overlay = overlayImage;
        engine::Object& toastObject = world.CreateObject("toast", &services.transform());
        toastObject.AddComponent<engine::Animator>();
        toast = &toastObject.AddComponent<Toast>();
        engine::Object& bubble = world.CreateObject("bubble", &toastObject.transform());
        toast->backgroundTransform = &bubble.AddComponent<engine::RectTransform>();
        toast->messageText = &bubble.AddComponent<engine::Text>();
        bubble.SetActive(false);
        world.Step();
    }

    // Returns null if the controller has no dialog for the slot, and also if the dialog is not a
    // D. In the second case it has already been shown.
    template <class D = Dialog>
    D* Open(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT) {
        Dialog* d = controller->GetDialog(type);
        if (d == nullptr) return nullptr;
        controller->ShowDialog(*d, option);
        return dynamic_cast<D*>(d);
    }
    // Adding 0.5 rounds to the nearest frame at 60 per second. Settle asks for about 0.25 s, which
    // makes 15 frames, 3 more than the 12 of the opening clip.
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }
    /// Lets the opening animation finish.
    void Settle() { RunSeconds(SHOW_CLIP + 0.05); }
    // The key is only queued at first; the step delivers it, so its effect can be checked when
    // this returns.
    void PressBack() {
        world.input().QueueBack();
        world.Step();
    }
    bool OverlayOn() const { return overlayImage->enabled(); }

    engine::World world;
    // Shared with the world's services, so a test can change the flags or read the records at any
    // time after SetUp.
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
    // This and the pointers below refer to components owned by the world, and SetUp assigns them.
    // They must not be used once the services object is gone.
    AdmobController* admob = nullptr;
    DialogController* controller = nullptr;
    engine::Image* overlayImage = nullptr;
    Toast* toast = nullptr;
};

}  // namespace shelltest
