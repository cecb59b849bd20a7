/*
 * Drives the dialogs of the services template in a bare world, with no scene loaded, by simulated
 * clicks and counted frames. The fixture instantiates the template for each test, keeps the
 * DialogController found on it and plugs in a recording audio service so that sounds can be
 * counted. Tests show a dialog through the controller, cast controller->current to the concrete
 * type and click controls looked up by name. Timing matters: a dialog refuses input while its show
 * plays, and tests let half a second run after a close before they expect it gone.
 * GameState::pauseGame outlives a fixture, so set-up resets it.
 */
#include <gtest/gtest.h>

#include "content/services_template.h"
#include "core/game_state.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/music.h"
#include "shell/pause_dialog.h"
#include "shell/shop_dialog.h"
#include "shell/sound.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "shell/video_back.h"
#include "support/recording_audio.h"
#include "support/ui_click.h"

using namespace beadline;

namespace {

class DialogTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::pauseGame = false;
        // The recorder goes into the services before the template is instantiated, so the
        // components meet it from their first frame on.
        world.services().audio = audio;
        engine::Object& services = world.Instantiate(content::ServicesTemplate());
        world.DontDestroyOnLoad(services);
        controller = services.GetComponent<DialogController>();
        world.Step();
    }
    void Click(engine::Object& control) { testing_support::Click(world, control); }
    // Searches depth first in sibling order and returns the first match, testing a child before
    // descending into it. The root's own name is not considered, and a name found nowhere gives
    // null. Callers dereference the result at once, so the names they pass have to exist in the
    // template.
    static engine::Object* Child(engine::Object& root, std::string_view name) {
        for (engine::Transform* c : root.transform().children()) {
            if (c->object().name() == name) return &c->object();
            if (engine::Object* found = Child(c->object(), name)) return found;
        }
        return nullptr;
    }
    // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one: 0.15 s is 9 frames, 0.7 s is
    // 42.
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }

    engine::World world;
    // The fixture keeps its own share of the recorder, so tests can read and clear oneShots after
    // it has been handed to the services.
    std::shared_ptr<testing_support::RecordingAudio> audio =
        std::make_shared<testing_support::RecordingAudio>();
    // Not owned here: the component belongs to the services object in the world.
    DialogController* controller = nullptr;
};

TEST_F(DialogTemplates, EverySlotOfTheGameBuildsItsDialog) {
    for (int type = 0; type < DIALOG_TYPE_COUNT; ++type) {
        const auto t = static_cast<DialogType>(type);
        Dialog* d = controller->GetDialog(t);
        // These two types have no dialog. GetDialog has to return null for them and for no other
        // type, so a newly filled or emptied slot must be reflected here.
        const bool none = t == DialogType::Settings || t == DialogType::InviteFriends;
        EXPECT_EQ(d == nullptr, none) << type;
        if (d == nullptr) continue;
        EXPECT_TRUE(d->anim && d->anim->IsInState("Idle")) << type;
        // A positive length shows that the hiding state exists and has something to play when the
        // dialog closes.
        EXPECT_EQ(d->anim->StateLength(d->hidingAnimation) > 0.0f, true) << type;
        // Each dialog is destroyed before the next type is built, so none is left over to disturb
        // the following round.
        world.Destroy(d->object());
    }
}

TEST_F(DialogTemplates, PauseDialogAnswersClicks) {
    controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    auto* pause = dynamic_cast<PauseDialog*>(controller->current.get());
    ASSERT_NE(pause, nullptr);
    // 36 frames are enough for the show to finish. The clicks below depend on it, because a dialog
    // still dropping in ignores them.
    RunSeconds(0.6);
    EXPECT_TRUE(GameState::pauseGame);
    EXPECT_TRUE(pause->IsIdle());

    Click(*Child(pause->object(), "music"));
    EXPECT_FALSE(pause->music->isOn());
    Click(*Child(pause->object(), "continue"));
    RunSeconds(0.5);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogTemplates, ShopTabsAndPacksAnswerClicks) {
    controller->ShowDialog(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    auto* shop = dynamic_cast<ShopDialog*>(controller->current.get());
    ASSERT_NE(shop, nullptr);
    RunSeconds(0.4);
    // The tabs are switched to 1 and back to 0 before buying, so the first tab's content is the
    // active one when its button is clicked.
    auto& tabs = *shop->tabs;
    Click(*tabs.tabButtons[1]);
    EXPECT_EQ(tabs.currentTab, 1);
    EXPECT_TRUE(tabs.tabContents[1]->activeSelf());
    Click(*tabs.tabButtons[0]);
    EXPECT_EQ(tabs.currentTab, 0);
    // The lookup starts at the first tab's content rather than at the shop, which keeps it from
    // finding a control of another tab.
    Click(*Child(*tabs.tabContents[0], "buy"));
    RunSeconds(0.1);
    EXPECT_EQ(Toast::instance->messageText->text, "Succesful");
    Click(*Child(shop->object(), "close"));
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(GameState::pauseGame);
}

TEST_F(DialogTemplates, ShadeSwallowsClicksBesideThePanel) {
    engine::Object& canvasButtonObject = world.CreateObject("scene button");
    auto& rt = canvasButtonObject.AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the button's full size: 200 by 60, centred
    // across the screen and close to its edge, where the dialog's panel does not reach.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.05f};
    rt.sizeDelta = {200.0f, 60.0f};
    auto& sceneButton = canvasButtonObject.AddComponent<engine::Button>();
    int clicks = 0;
    sceneButton.onClick.Add([&] { ++clicks; });
    world.Step();
    controller->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
    RunSeconds(0.4);
    // The click is aimed at the scene button itself, so a count of zero means that something above
    // it took the press.
    Click(canvasButtonObject);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DialogTemplates, OpeningThePauseDialogShowsTheSwitchesWithoutAClick) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        // The setting is stored before the dialog opens, because the switch has to take its
        // position from it while opening.
        CPlayerPrefs::SetBool(Music::ENABLED_KEY, musicOn);
        // The second round would otherwise still count the click recorded in the first.
        audio->oneShots.clear();
        controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        auto* pause = dynamic_cast<PauseDialog*>(controller->current.get());
        ASSERT_NE(pause, nullptr);
        RunSeconds(0.6);
        EXPECT_EQ(pause->music->isOn(), musicOn);
        // With sound switched on in both rounds, an empty list of one-shots means that nothing
        // asked for a click, not that clicks were muted.
        EXPECT_TRUE(pause->sound->isOn());
        EXPECT_TRUE(audio->oneShots.empty()) << "a click with the dialog nobody touched yet";
        Click(*Child(pause->object(), "music"));  // the player's own change clicks
        EXPECT_EQ(audio->oneShots.size(), 1u);
        pause->Close();
        RunSeconds(0.5);
    }
}

// A tap while a dialog drops in lands on the cover, not on the button arriving under it; a
// press made then and released over the button later is no click either.
TEST_F(DialogTemplates, ButtonsTakeNoInputUntilTheShowHasPlayed) {
    const auto openPause = [&] {
        controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        return dynamic_cast<PauseDialog*>(controller->current.get());
    };
    PauseDialog* pause = openPause();
    ASSERT_NE(pause, nullptr);
    // Six frames in, the panel is still moving. The click must leave the switch on, and 0.3 s
    // later the same dialog has to be ready.
    RunSeconds(0.1);
    Click(*Child(pause->object(), "music"));
    EXPECT_TRUE(pause->music->isOn());
    EXPECT_FALSE(pause->TakesInput());
    RunSeconds(0.3);
    ASSERT_TRUE(pause->TakesInput());
    // Where the switch rests once the panel is in place.
    const engine::Vec2 at = world.ui().CanvasToScreen(Child(pause->object(), "music")
                                                          ->GetComponent<engine::RectTransform>()
                                                          ->CanvasRect()
                                                          .center());
    pause->Close();
    RunSeconds(0.5);

    // The dialog is opened afresh and its pointer fetched again. The screen point measured at rest
    // stays usable, since the switch settles in the same place.
    pause = openPause();
    RunSeconds(0.1);
    // The press comes 0.1 s into the show and the release 0.4 s later, when input is accepted.
    // Both are at the switch's resting place, so only the moment of the press can keep this from
    // being a click.
    world.input().QueuePointer({engine::PointerEvent::Kind::Down, at});
    RunSeconds(0.4);
    ASSERT_TRUE(pause->TakesInput());
    world.input().QueuePointer({engine::PointerEvent::Kind::Up, at});
    world.Step();
    EXPECT_TRUE(pause->music->isOn()) << "pressed before the dialog listened";

    // A complete click now works, which shows that the earlier press was ignored for its timing
    // and has not left the switch stuck.
    Click(*Child(pause->object(), "music"));
    EXPECT_FALSE(pause->music->isOn());
}

class ContinueOfferTemplate : public DialogTemplates {
  protected:
    // Gives null when the controller's current dialog is not a VideoBack, so tests assert the
    // result before using it.
    VideoBack* OpenOffer() {
        controller->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
        return dynamic_cast<VideoBack*>(controller->current.get());
    }
};

struct TapCase {
    double after;  // seconds after the offer opened
    bool buys;
};

// The offer opens under a finger busy with the cannon, its paid button where the cannon is.
TEST_F(ContinueOfferTemplate, ATapSoonAfterTheOfferOpensBuysNothing) {
    // Continuing costs 6 rubies. Taps after 9 and 27 frames leave the balance at 10 and the offer
    // open, while a tap after 42 frames leaves 10 - 6 = 4. The middle case matters most: the pause
    // dialog already takes input after 0.4 s, but this offer must still refuse at 0.45 s.
    for (const TapCase c : {TapCase{0.15, false}, TapCase{0.45, false}, TapCase{0.7, true}}) {
        SCOPED_TRACE(c.after);
        CurrencyController::SetBalance(10);
        VideoBack* offer = OpenOffer();
        ASSERT_NE(offer, nullptr);
        RunSeconds(c.after);
        Click(*Child(offer->object(), "rubies"));
        EXPECT_EQ(CurrencyController::GetBalance(), c.buys ? 4 : 10);
        EXPECT_EQ(offer->IsShowing(), !c.buys);
        // A paid offer closes by itself, so only the rounds that bought nothing have to close it
        // before the next one opens.
        if (offer->IsShowing()) offer->Close();
        RunSeconds(0.5);
        ASSERT_FALSE(controller->IsDialogShowing());
    }
}

TEST_F(ContinueOfferTemplate, StaysUntilAnsweredThroughTheShopAndTheBackKey) {
    // One ruby short of the price of 6, so the paid button leads to the shop instead of
    // continuing.
    CurrencyController::SetBalance(5);
    VideoBack* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    RunSeconds(1.0);
    ASSERT_TRUE(GameState::pauseGame);

    world.input().QueueBack();
    RunSeconds(1.0);
    EXPECT_TRUE(offer->IsShowing()) << "the back key is no answer";
    EXPECT_TRUE(GameState::pauseGame);

    // Too few rubies: the shop opens on its ruby tab over the offer, and closing it (by its
    // control or the back key) comes back to the offer with the level still paused.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        Click(*Child(offer->object(), "rubies"));
        auto* shop = dynamic_cast<ShopDialog*>(controller->current.get());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(CurrencyController::GetBalance(), 5);
        RunSeconds(1.0);
        EXPECT_EQ(shop->tabs->currentTab, 1);
        if (byBackKey)
            world.input().QueueBack();
        else
            Click(*Child(shop->object(), "close"));
        RunSeconds(1.0);
        // The same offer object has to return, not a new one: the shop is stacked over it although
        // it became the current dialog. The offer pointer is therefore used across both rounds.
        EXPECT_EQ(controller->current.get(), offer);
        EXPECT_TRUE(offer->IsShowing());
        EXPECT_TRUE(GameState::pauseGame);
    }

    // Rubies earned in the shop pay on the offer that came back.
    CurrencyController::SetBalance(8);
    Click(*Child(offer->object(), "rubies"));
    EXPECT_EQ(CurrencyController::GetBalance(), 2);
    // Checked before any further frames run: the game resumes with the payment itself, without
    // waiting for the offer to finish closing.
    EXPECT_FALSE(GameState::pauseGame);
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsDialogShowing());
}

}  // namespace
