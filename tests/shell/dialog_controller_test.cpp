/*
 * Exercises the dialog controller's stack and the toast queue through the shared shell fixture. A
 * typical test opens a dialog, settles until its opening animation is over, acts on it, then runs
 * just past HIDE_CLIP, because a shown dialog stays current until its hiding clip has played. The
 * checks compare the controller's current dialog, its stack and the overlay, which have to agree:
 * the overlay is off only once the last dialog has gone. The toast test steps through time in the
 * same way, since one message must finish hiding before the next appears.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

using namespace beadline;

using namespace shelltest;

namespace {

using DialogStack = ShellTest;

TEST_F(DialogStack, OverlayFollowsTheFirstOpenAndTheLastClose) {
    int opened = 0, closed = 0;
    // Counting the events, rather than noting that they happened, shows that the second Close
    // below raises no second closed event.
    controller->onDialogsOpened.Add([&] { ++opened; });
    controller->onDialogsClosed.Add([&] { ++closed; });
    auto* pause = Open<PauseDialog>(DialogType::Pause);
    Settle();
    EXPECT_TRUE(OverlayOn());
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_EQ(controller->current.get(), pause);

    pause->Close();
    pause->Close();  // a second click is harmless
    EXPECT_TRUE(controller->IsDialogShowing()) << "closing waits for the hiding clip";
    // The extra 0.05 s puts the check past the end of the clip instead of on the frame where it
    // ends.
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogStack, StackedConfirmationBringsThePauseDialogBack) {
    auto* pause = Open<PauseDialog>(DialogType::Pause);
    Settle();
    bool answeredNo = false;
    // STACK keeps the pause dialog in the controller's stack under the confirmation, so the size
    // becomes 2 and the same pause object can return later.
    controller->ShowYesNoDialog(
        "", "Do you want to replay the game ?", [] {}, [&] { answeredNo = true; },
        DialogShow::STACK);
    auto* confirm = dynamic_cast<YesNoDialog*>(controller->current.get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->message->text, "Do you want to replay the game ?");
    EXPECT_FALSE(pause->object().activeSelf()) << "the lower dialog is hidden, not closed";
    EXPECT_EQ(controller->dialogs.size(), 2u);
    Settle();

    confirm->OnNoClick();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_TRUE(answeredNo);
    // The pointer taken at the start is compared on purpose: the dialog that returns is the hidden
    // one made active again, not a new copy.
    EXPECT_EQ(controller->current.get(), pause);
    EXPECT_TRUE(pause->object().activeSelf());
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_TRUE(OverlayOn());

    pause->Close();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_FALSE(OverlayOn());
    EXPECT_TRUE(controller->dialogs.empty());
}

TEST_F(DialogStack, ShopReplacingTheOfferLeavesNothingBehind) {
    auto* offer = Open<VideoBack>(DialogType::PromoteQuit);
    Settle();
    // The offer is already fully shown here, so replacing it still plays its hiding clip while the
    // shop is current at once. Two dialogs overlap for that time, and the end of the offer's close
    // must not disturb the shop.
    auto* shop = Open<ShopDialog>(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(controller->current.get(), shop);
    RunSeconds(HIDE_CLIP + 0.05);  // the offer finishes closing under the shop
    EXPECT_FALSE(VideoBack::instance);
    EXPECT_EQ(controller->current.get(), shop);
    (void)offer;

    shop->Close();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(OverlayOn());
}

TEST_F(DialogStack, ShowsAndHidesThroughTheAnimator) {
    auto* pause = Open<PauseDialog>(DialogType::Pause);
    world.Step();
    EXPECT_TRUE(pause->anim->IsInState("Show"));
    Settle();
    EXPECT_TRUE(pause->IsIdle());
    pause->Close();
    world.Step();
    EXPECT_TRUE(pause->anim->IsInState("Hide"));
    // Just short of the clip's length the object must still exist. The 0.1 s that follows carries
    // the time 0.05 s past the end, where it must be gone.
    RunSeconds(HIDE_CLIP - 0.05);
    EXPECT_TRUE(engine::Ref<PauseDialog>(pause))
        << "destroyed only when the hiding clip has played";
    RunSeconds(0.1);
    EXPECT_FALSE(controller->IsDialogShowing());

    // Closed while still opening: there is no clip to wait for.
    pause = Open<PauseDialog>(DialogType::Pause);
    world.Step();
    // After a single step the opening animation has not finished, so Close takes effect within the
    // call, with no time run before the check.
    pause->Close();
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogStack, ReplacingADialogStillOpeningShowsTheOneBelowFirst) {
    Open(DialogType::Pause);
    Settle();
    auto* confirm = Open<YesNoDialog>(DialogType::YesNo, DialogShow::STACK);
    world.Step();
    std::vector<std::string> shown;
    // The name of the current dialog is recorded at each event, so the vector gives the order of
    // openings and not just their number.
    controller->onDialogsOpened.Add([&] { shown.push_back(controller->current->object().name()); });
    controller->current->object().SetName("confirm");
    controller->dialogs.front()->object().SetName("pause");
    auto* rate = controller->GetDialog(DialogType::Rate);
    rate->object().SetName("rate");
    // The confirmation is still opening, so it closes at once and the pause dialog is shown again
    // before the rate dialog takes the top. That gives two events, pause then rate, and a stack of
    // 2 with pause kept underneath.
    controller->ShowDialog(*rate, DialogShow::REPLACE_CURRENT);
    EXPECT_FALSE(engine::Ref<YesNoDialog>(confirm));
    EXPECT_EQ(shown, (std::vector<std::string>{"pause", "rate"}));
    EXPECT_EQ(controller->dialogs.size(), 2u);
}

TEST_F(DialogStack, ShowByTypeNeverOpensOverAnotherDialog) {
    Open(DialogType::Pause);
    Settle();
    // This overload takes only the type, with no DialogShow mode. With a dialog already open, the
    // new one is dropped and the stack stays at 1.
    controller->ShowDialog(static_cast<int>(DialogType::Rate));
    Settle();
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Pause));
    EXPECT_EQ(controller->dialogs.size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<RateDialog>(), nullptr) << "the new dialog was discarded";
}

TEST_F(DialogStack, BackKeyClosesTheCurrentDialogButNotLevelComplete) {
    Open(DialogType::Complete);
    Settle();
    // The wait after the key is longer than a hiding clip, so a level complete dialog that had
    // begun to close would be gone by the check.
    PressBack();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Complete));

    Open(DialogType::Rate, DialogShow::STACK);
    Settle();
    PressBack();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Complete))
        << "only the top dialog hears the key; the one below comes back";
}

TEST_F(DialogStack, DialogWithoutAnimatorIsNeverMarkedShowing) {
    // The slot is refilled with a template that has the dialog component but no animator, to
    // separate being active from being marked as showing.
    controller->baseDialogs[static_cast<int>(DialogType::Ok)] =
        engine::Template{"bare", [](engine::Object& o) { o.AddComponent<OkDialog>(); }};
    auto* ok = Open<OkDialog>(DialogType::Ok);
    Settle();
    EXPECT_TRUE(ok->object().activeSelf());
    EXPECT_FALSE(ok->IsShowing());
    ok->Close();
    Settle();
    EXPECT_EQ(controller->current.get(), ok) << "Close does nothing until shown properly";
}

TEST_F(DialogStack, EmptySlotGivesNoDialog) {
    EXPECT_EQ(controller->GetDialog(DialogType::Settings), nullptr);
    // With no dialog to be had for this type, even REPLACE_CURRENT must leave the controller
    // empty.
    controller->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogStack, SceneChangeForgetsItsDialogs) {
    world.RegisterScene(0, "a", [](engine::World&) {});
    world.RegisterScene(1, "b", [](engine::World&) {});
    // Scene 0 is loaded first so that both dialogs are opened within it and go away with it when
    // scene 1 replaces it.
    world.LoadSceneNow(0);
    Open(DialogType::Pause);
    Open(DialogType::YesNo, DialogShow::STACK);
    Settle();
    world.LoadSceneNow(1);
    Settle();
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(OverlayOn());
    // Closing a dialog brings back the one below, so opening and closing one in the new scene
    // would expose an entry left over from the old scene.
    auto* rate = Open<RateDialog>(DialogType::Rate);
    Settle();
    rate->Close();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_FALSE(controller->IsDialogShowing()) << "no destroyed dialog is shown again";
    EXPECT_TRUE(controller->dialogs.empty());
}

TEST_F(DialogStack, OkDialogRunsItsCallbackAndCloses) {
    int oks = 0;
    controller->ShowOkDialog(
        "t", "m", [&] { ++oks; }, DialogShow::REPLACE_CURRENT);
    auto* ok = dynamic_cast<OkDialog*>(controller->current.get());
    ASSERT_NE(ok, nullptr);
    Settle();
    // One click must do both things: run the callback once and start the close, which ends after
    // the hiding clip.
    ok->OnOkClick();
    RunSeconds(HIDE_CLIP + 0.05);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(controller->IsDialogShowing());
}

using ToastQueue = ShellTest;

TEST_F(ToastQueue, SecondToastWaitsForTheFirstToHide) {
    Toast::ShowMessage("first", 1.5);
    // Both messages are queued before the first step, so the second has to wait while the first is
    // on screen.
    Toast::ShowMessage("second", 1.5);
    world.Step();
    EXPECT_EQ(toast->messageText->text, "first");
    EXPECT_TRUE(toast->isShowing);
    // The background is sized from the text's preferred width plus a fixed padding, so it is
    // recomputed for the message on display.
    EXPECT_FLOAT_EQ(toast->backgroundTransform->size().x,
                    Toast::PreferredWidth(*toast->messageText) + Toast::PADDING);
    EXPECT_TRUE(toast->anim->GetBool("show"));
    // At 2.4 s the 1.5 s of display is over but the toast is still hiding, so the old text must
    // stay. By 2.6 s the second message has taken its place, which puts the hiding time near one
    // second.
    RunSeconds(1.5 + 0.9);  // shown, then hiding
    EXPECT_EQ(toast->messageText->text, "first");
    EXPECT_FALSE(toast->anim->GetBool("show"));
    RunSeconds(0.2);
    EXPECT_EQ(toast->messageText->text, "second");
    EXPECT_TRUE(toast->isShowing);
    // 2.6 s covers the second toast's 1.5 s of display and its hiding, after which nothing is left
    // in the queue.
    RunSeconds(2.6);
    EXPECT_FALSE(toast->isShowing);
    EXPECT_TRUE(toast->queue.empty());
}

}  // namespace
