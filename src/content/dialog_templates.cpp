/*
 * Builds the dialogs as templates: a name paired with a function that fills an empty root object.
 * AddDialogTemplates stores them in the controller's slots, and nothing is built until such a
 * function runs. Each builder calls BuildFrame first, which puts the shade, animator, dialog
 * component and panel in place, and then adds its own controls to the panel. Click handlers call
 * back into the dialog component through a plain pointer, while labels and toggles are handed to
 * that component so it can reach them later. BuildToast stands apart and builds its bubble
 * directly on the object it is given.
 */
#include "content/dialog_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art.h"
#include "content/dialog_motion.h"
#include "content/ui_kit.h"
#include "engine/animator.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/c_utils.h"
#include "shell/complete_dialog.h"
#include "shell/currency_ballance.h"
#include "shell/dialog_controller.h"
#include "shell/ok_dialog.h"
#include "shell/pause_dialog.h"
#include "shell/quit_game_dialog.h"
#include "shell/rate_dialog.h"
#include "shell/scene_buttons.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "shell/video_back.h"

namespace content {

using beadline::DialogType;
using engine::Object;
using engine::Vec2;

namespace {

// Anchors are fractions of the parent's size with y growing upwards. An offset from TOP is
// therefore negative to move down into the panel, as with the shop's balance at -95, and an offset
// from BOTTOM is positive to move up.
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 TOP{0.5f, 1.0f};
constexpr Vec2 BOTTOM{0.5f, 0.0f};

// The frame every dialog shares: a full-screen shade that also swallows clicks meant for the
// scene beneath, a panel with a title ribbon, the animator and its motion.
template <class D>
struct Frame {
    // Holds references only: the root owns the dialog component and the panel is its child, so a
    // Frame must not be kept beyond the life of the root.
    D& dialog;
    engine::Transform& panel;
};

// D is the dialog component's class and has to offer hidingAnimation and title, which are set
// here. The caller gets the dialog and the panel back and hangs its controls on the panel, which
// is created after the shade and so keeps them ahead of it for clicks.
template <class D>
Frame<D> BuildFrame(Object& root, const std::string& title, Vec2 panelSize) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    // Controls built with the dialog register in creation order and the last one wins a click,
    // so the shade comes first.
    Object& shadeObject = UiFill(root.transform(), "shade");
    engine::Image& shade = AddImage(shadeObject, "", SHADE);
    shadeObject.AddComponent<engine::Button>().interactable = false;
    SetUpDialogAnimator(root.AddComponent<engine::Animator>());
    D& dialog = root.AddComponent<D>();
    // Has to match the state name registered by SetUpDialogAnimator, which is also the name
    // DialogMotion tests for.
    dialog.hidingAnimation = "Hide";

    Object& panel = UiRect(root.transform(), "panel", CENTER, {0.0f, 0.0f}, panelSize);
    AddImage(panel, "panel");
    Object& ribbon =
        UiRect(panel.transform(), "title", TOP, {0.0f, 0.0f}, {panelSize.x * 0.8f, 84.0f});
    AddImage(ribbon, "button", TITLE_BAND);
    // The label's address goes to the dialog even when the title is empty, so the text can be set
    // later. CompleteTemplate also uses this label as the parent of its two decorations.
    dialog.title = &AddText(UiFill(ribbon.transform(), "text"), title, 38.0f, GOLD);

    // Its anim field is left unset on purpose: DialogMotion::Awake then looks the animator up on
    // this same root. Panel and shade sit on child objects, so they have to be assigned here.
    auto& motion = root.AddComponent<DialogMotion>();
    motion.panel = panel.GetComponent<engine::RectTransform>();
    motion.shade = &shade;
    return {dialog, panel.transform()};
}

// Returns the label so that a builder can store its address in dialog.message. MessageLines
// returns nothing and suits text that stays as it is.
engine::Text& Message(engine::Transform& panel, std::string text, Vec2 offset, float width,
                      float fontSize = 30.0f) {
    return AddText(UiRect(panel, "message", CENTER, offset, {width, 120.0f}), std::move(text),
                   fontSize, INK);
}

// A fixed message of several lines.
void MessageLines(engine::Transform& panel, std::string_view text, Vec2 offset, float width) {
    AddLines(UiRect(panel, "message", CENTER, offset, {width, 120.0f}), text, 30.0f, INK);
}

// Anchored to the panel's upper right corner and pulled 18 units inwards on both axes. The caller
// supplies the whole closing sequence, as nothing is closed here.
engine::Button& CloseButton(engine::Transform& panel, std::function<void()> onClick) {
    return UiIconButton(panel, "close", {1.0f, 1.0f}, {-18.0f, -18.0f}, 64.0f, "icon_close",
                        std::move(onClick));
}

// Sized for two buttons side by side at x = -110 and 110: they span -210 to -10 and 10 to 210,
// which leaves a gap of 20 and fits the 460 wide panels. A wider button needs new offsets as well.
constexpr Vec2 WIDE{200.0f, 78.0f};

// Which answer wears the main button style: the one a player should reach for.
enum class MainAnswer { Yes, No };

// The builder runs after this function has returned, so it captures the strings by copy; capturing
// by reference would leave it reading dead parameters. D must provide message, OnYesClick and
// OnNoClick.
template <class D>
engine::Template YesNoTemplate(std::string name, std::string title, std::string message,
                               std::string yes, std::string no, MainAnswer main = MainAnswer::Yes) {
    return {std::move(name), [=](Object& root) {
                auto [dialog, panel] = BuildFrame<D>(root, title, {460.0f, 380.0f});
                dialog.message = &Message(panel, message, {0.0f, 30.0f}, 400.0f);
                // The handlers run after the builder has finished, so they copy this pointer
                // instead of referring to a local name. It stays valid as long as the dialog
                // component does, and the buttons belong to the same root.
                D* d = &dialog;
                // Changes only the pictures, not the places or the handlers. The quit dialog
                // passes No, so "Stay" gets "button" and "Quit" gets "button_blue", with yes still
                // on the left.
                const bool yesIsMain = main == MainAnswer::Yes;
                UiButton(panel, "yes", BOTTOM, {-110.0f, 70.0f}, WIDE,
                         yesIsMain ? "button" : "button_blue", yes, [d] { d->OnYesClick(); });
                UiButton(panel, "no", BOTTOM, {110.0f, 70.0f}, WIDE,
                         yesIsMain ? "button_blue" : "button", no, [d] { d->OnNoClick(); });
            }};
}

// Title and message start empty; the dialog holds pointers to both labels, so the wording can be
// supplied after the build.
engine::Template OkTemplate() {
    return {"ok dialog", [](Object& root) {
                auto [dialog, panel] = BuildFrame<beadline::OkDialog>(root, "", {460.0f, 340.0f});
                dialog.message = &Message(panel, "", {0.0f, 30.0f}, 400.0f);
                beadline::OkDialog* d = &dialog;
                UiButton(panel, "ok", BOTTOM, {0.0f, 70.0f}, WIDE, "button", "OK",
                         [d] { d->OnOkClick(); });
            }};
}

// A switch with an icon: the toggle's own picture shows on or off.
engine::Toggle& IconToggle(engine::Transform& parent, std::string name, Vec2 offset,
                           std::string_view icon, std::function<void()> onChanged) {
    Object& o = UiRect(parent, std::move(name), CENTER, offset, {96.0f, 96.0f});
    AddImage(o, "button_blue");
    auto& toggle = o.AddComponent<engine::Toggle>();
    // Set before the listener is added, so giving the toggle its starting value cannot reach
    // onChanged.
    toggle.SetIsOn(true, false);
    // The new value is dropped here. Music and sound both call the same OnToggleChanged without an
    // argument, so the dialog has to read the toggles it was given to learn what changed.
    toggle.onValueChanged.Add([onChanged](bool) { onChanged(); });
    AddImage(UiFill(o.transform(), "icon", 20.0f), icon);
    return toggle;
}

// The pause, continue and rate dialogs show the large banner (320 x 100 points) in the centre
// of the screen (160 canvas units tall): their controls keep clear of that band.
engine::Template PauseTemplate() {
    return {"pause dialog", [](Object& root) {
                auto [dialog, panel] =
                    BuildFrame<beadline::PauseDialog>(root, "Paused", {460.0f, 640.0f});
                beadline::PauseDialog* d = &dialog;
                // Measured from the panel's centre, the banner covers -80 to 80. The toggles are
                // 96 tall at y = 185, so they end at 137, and Continue is 80 tall at -125, so it
                // starts at -85. Only 5 units are spare there: a taller Continue button has to
                // move down too.
                dialog.music = &IconToggle(panel, "music", {-70.0f, 185.0f}, "icon_music",
                                           [d] { d->OnToggleChanged(); });
                dialog.sound = &IconToggle(panel, "sound", {70.0f, 185.0f}, "icon_sound",
                                           [d] { d->OnToggleChanged(); });
                // Continue is wired to the dialog's "no" answer and Map, further down, to its
                // "yes" answer. Keep that pairing when labels or places change.
                UiButton(panel, "continue", CENTER, {0.0f, -125.0f}, {300.0f, 80.0f}, "button",
                         "Continue", [d] { d->OnNoClick(); });
                UiButton(
                    panel, "replay", CENTER, {-80.0f, -230.0f}, {150.0f, 76.0f}, "button_blue",
                    "Replay", [d] { d->ReplayClick(); }, 28.0f);
                UiButton(
                    panel, "menu", CENTER, {80.0f, -230.0f}, {150.0f, 76.0f}, "button_blue", "Map",
                    [d] { d->OnYesClick(); }, 28.0f);
                CloseButton(panel, [d] {
                    d->CloseDialog();
                    d->Close();
                });
            }};
}

// The stars of the level-complete dialog light one after the other as the animator enters
// "One", "Two" or "Three".
class CompleteStars : public engine::Component {
  public:
    // The component sits on the root and not on the stars, so it keeps running while they are
    // inactive and can switch them on again.
    engine::Ref<engine::Animator> anim;
    std::array<engine::Ref<engine::RectTransform>, 3> stars;
    static constexpr float STAR_SIZE = 110.0f;
    static constexpr float STAR_DELAY = 0.25f;

    void LateUpdate() override {
        if (!anim) return;
        const std::string& s = anim->currentState();
        // Any other state, "Idle" included, lights none, which keeps all three stars hidden until
        // a trigger arrives.
        const int lit = s == "One" ? 1 : s == "Two" ? 2 : s == "Three" ? 3 : 0;
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* star = stars[static_cast<std::size_t>(i)].get();
            if (star == nullptr) continue;
            // Each star starts STAR_DELAY after the one before and takes 0.3 s to grow. In "Two"
            // at 0.4 s, the first star has t = 1.33 and the second (0.4 - 0.25) / 0.3 = 0.5, while
            // the third is not lit and stays at 0.
            const float t = (anim->stateTime() - STAR_DELAY * static_cast<float>(i)) / 0.3f;
            const float k = i < lit ? engine::EaseValue(engine::Ease::OutBack, t) : 0.0f;
            star->sizeDelta = Vec2{STAR_SIZE * k};
            star->object().SetActive(k > 0.0f);
        }
    }
};

// The score label grows briefly when the count-up is done.
class ScorePulse : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> label;
    // Has to equal the font size the label was created with, 44 in CompleteTemplate. LateUpdate
    // overwrites the label's size even at rest, so another value would make the score jump on the
    // first frame.
    float baseSize = 44.0f;
    void LateUpdate() override {
        if (!anim || !label) return;
        float k = 1.0f;
        if (anim->IsInState("Animate")) {
            // The division needs a state with a length above zero; "Animate" is registered with
            // 0.4 s. Halfway, at 0.2 s, t is 0.5 and the sine is 1, so k is 1.35 and the text is
            // 59.4 high. The sine is back near 0 at the end, so the return to "Idle" shows no
            // step.
            const float t = std::clamp(anim->stateTime() / anim->currentStateLength(), 0.0f, 1.0f);
            k = 1.0f + 0.35f * std::sin(t * 3.14159265f);
        }
        label->fontSize = baseSize * k;
    }
};

// Beyond the frame, this root carries two more animators with a view for each: CompleteStars
// follows the star states and ScorePulse the score state. The dialog gets pointers to both
// animators, the score label and the two title decorations.
engine::Template CompleteTemplate() {
    return {
        "complete dialog", [](Object& root) {
            auto [dialog, panel] = BuildFrame<beadline::CompleteDialog>(root, "", {480.0f, 560.0f});
            engine::World& world = root.world();
            // Title: the win or the loss decoration.
            Object& complete = world.CreateObject("complete", &dialog.title->transform());
            Object& fail = world.CreateObject("fail", &dialog.title->transform());
            dialog.title->text.clear();
            AddText(UiFill(complete.transform(), "text"), "Level Complete!", 38.0f, GOLD);
            AddText(UiFill(fail.transform(), "text"), "Level Failed", 38.0f, CREAM);
            dialog.complete = &complete;
            dialog.fail = &fail;

            // The root ends up with three animators: the frame's, this one and the score's. The
            // two views added below are given theirs by assignment, because a lookup by type could
            // not tell them apart.
            auto& starsAnim = root.AddComponent<engine::Animator>();
            starsAnim.AddState("Idle");
            starsAnim.AddState("One");
            starsAnim.AddState("Two");
            starsAnim.AddState("Three");
            // Triggers lead out of "Idle" only, and the three star states have neither a length
            // nor an exit. Once entered, the state therefore stays and the stars remain lit.
            starsAnim.AddTriggerTransition("Idle", "one", "One");
            starsAnim.AddTriggerTransition("Idle", "two", "Two");
            starsAnim.AddTriggerTransition("Idle", "three", "Three");
            dialog.starsAnim = &starsAnim;
            auto& starsView = root.AddComponent<CompleteStars>();
            starsView.anim = &starsAnim;
            for (int i = 0; i < 3; ++i) {
                // Gives (-130, 95), (0, 120) and (130, 95): a shallow arc with the middle star 25
                // units higher.
                const Vec2 at{static_cast<float>(i - 1) * 130.0f, i == 1 ? 120.0f : 95.0f};
                Object& slot = UiRect(panel, "star slot", CENTER, at, {110.0f, 110.0f});
                AddImage(slot, "star_empty");
                // Starts with no size, as CompleteStars sets it each frame. Its full STAR_SIZE of
                // 110 equals the slot's size, so a lit star covers the empty one; change the two
                // together.
                Object& star = UiRect(slot.transform(), "star", CENTER, {0.0f, 0.0f}, {0.0f, 0.0f});
                AddImage(star, "star");
                starsView.stars[static_cast<std::size_t>(i)] =
                    star.GetComponent<engine::RectTransform>();
            }

            AddText(UiRect(panel, "score caption", CENTER, {0.0f, 5.0f}, {300.0f, 40.0f}), "Score",
                    28.0f, INK);
            engine::Text& score = AddText(
                UiRect(panel, "score", CENTER, {0.0f, -50.0f}, {360.0f, 70.0f}), "0", 44.0f, INK);
            dialog.scoreText = &score;
            auto& scoreAnim = root.AddComponent<engine::Animator>();
            scoreAnim.AddState("Idle");
            // Unlike the star states, this one falls back to "Idle" after 0.4 s, so the pulse ends
            // by itself and can be triggered again.
            scoreAnim.AddState("Animate", 0.4f, "Idle");
            scoreAnim.AddTriggerTransition("Idle", "animate", "Animate");
            dialog.scoreAnim = &scoreAnim;
            auto& pulse = root.AddComponent<ScorePulse>();
            pulse.anim = &scoreAnim;
            pulse.label = &score;

            // Generic scene buttons: play again, or back to the map.
            UiButton(panel, "replay", BOTTOM, {-110.0f, 75.0f}, WIDE, "button_blue", "Replay", {})
                .object()
                .AddComponent<beadline::ButtonReplay>()
                .useScreenFader = true;
            // The click callback is empty here and for the replay button: their action comes from
            // the component added to the button's object, which is why the chain goes through
            // object().
            auto& toMap = UiButton(panel, "map", BOTTOM, {110.0f, 75.0f}, WIDE, "button", "Map", {})
                              .object()
                              .AddComponent<beadline::ButtonGotoScene>();
            toMap.sceneIndex = beadline::CUtils::MAP_SCENE;
            toMap.useScreenFader = true;
        }};
}

engine::Template RateTemplate() {
    return {
        "rate dialog", [](Object& root) {
            auto [dialog, panel] =
                BuildFrame<beadline::RateDialog>(root, "Enjoying Beadline?", {460.0f, 600.0f});
            dialog.message = &Message(panel, "Tell us with a few stars!", {0.0f, 190.0f}, 400.0f);
            // Decoration only: these are plain images without a button. They sit at x = -124, -62,
            // 0, 62 and 124, and at y = 125 with a height of 54 they end at 98, above the banner's
            // upper edge at 80.
            for (int i = 0; i < 5; ++i)
                AddImage(UiRect(panel, "star", CENTER, {static_cast<float>(i - 2) * 62.0f, 125.0f},
                                {54.0f, 54.0f}),
                         "star");
            beadline::RateDialog* d = &dialog;
            UiButton(panel, "yes", BOTTOM, {-110.0f, 70.0f}, WIDE, "button", "Rate",
                     [d] { d->OnYesClick(); });
            UiButton(panel, "no", BOTTOM, {110.0f, 70.0f}, WIDE, "button_blue", "Later",
                     [d] { d->OnNoClick(); });
        }};
}

// The packs' names, by booster id; their pictures are art::BOOSTER_ICONS.
constexpr std::array<const char*, 5> BOOSTER_NAMES = {"Bomb Rain", "Bomb", "Rainbow", "Paint",
                                                      "Rewind"};

// The tabs component on the root keeps parallel lists of buttons, marks and pages. The loop
// creates the frames of both pages first, and the two blocks after it fill page 0 and page 1 by
// index.
engine::Template ShopTemplate() {
    return {
        "shop dialog", [](Object& root) {
            auto [dialog, panel] = BuildFrame<beadline::ShopDialog>(root, "Shop", {500.0f, 760.0f});
            beadline::ShopDialog* d = &dialog;
            CloseButton(panel, [d] {
                d->CloseDialog();
                d->Close();
            });
            // The balance.
            Object& balance = UiRect(panel, "balance", TOP, {0.0f, -95.0f}, {200.0f, 54.0f});
            AddImage(balance, "bar_back");
            AddImage(
                UiRect(balance.transform(), "ruby", {0.0f, 0.5f}, {24.0f, 0.0f}, {44.0f, 44.0f}),
                "ruby");
            Object& amount =
                UiRect(balance.transform(), "amount", CENTER, {16.0f, 0.0f}, {140.0f, 50.0f});
            AddText(amount, "", 30.0f, CREAM);
            amount.AddComponent<beadline::CurrencyBallance>();

            auto& tabs = root.AddComponent<beadline::TabBehaviour>();
            dialog.tabs = &tabs;
            const std::array<const char*, 2> names = {"Boosters", "Rubies"};
            for (int i = 0; i < 2; ++i) {
                const float x = i == 0 ? -115.0f : 115.0f;
                // The handler copies this pointer and the index i, so each button keeps its own
                // tab number after the loop has moved on.
                beadline::TabBehaviour* tb = &tabs;
                engine::Button& tab = UiButton(
                    panel, "tab", TOP, {x, -165.0f}, {210.0f, 62.0f}, "button_blue",
                    names[static_cast<std::size_t>(i)], [tb, i] { tb->TabChanged(i); }, 28.0f);
                Object& mark =
                    UiRect(tab.transform(), "selected", BOTTOM, {0.0f, -4.0f}, {170.0f, 8.0f});
                AddImage(mark, "", GOLD);
                Object& content =
                    UiRect(panel, "tab content", CENTER, {0.0f, -80.0f}, {460.0f, 500.0f});
                // These five lists share one index, so each pass must append to all of them.
                // Skipping one would pair a button with another tab's mark or page. The button's
                // object serves in two lists, as both the button and the name object.
                tabs.tabButtons.emplace_back(&tab.object());
                tabs.tabNameObjects.emplace_back(&tab.object());
                tabs.selectedTabs.emplace_back(&mark);
                tabs.tabContents.emplace_back(&content);
                tabs.tabName.emplace_back(names[static_cast<std::size_t>(i)]);
                // Shows tab 0 directly, so the pages do not overlap before the first call of
                // TabChanged.
                mark.SetActive(i == 0);
                content.SetActive(i == 0);
            }
            // Tab 0: booster packs.
            engine::Transform& packs = tabs.tabContents[0]->transform();
            // The id picks the icon, the name and the pack size, and is also what
            // OnBuyBoosterClick receives. The three tables must keep the same order, or a row
            // would sell something other than it shows.
            for (int id = 0; id < 5; ++id) {
                // Rows are 88 tall and 98 apart, at 200, 102, 4, -94 and -192. The last one ends
                // at -236, inside the page's lower edge at -250, so a sixth row would not fit.
                const float y = 200.0f - static_cast<float>(id) * 98.0f;
                Object& row = UiRect(packs, "pack", CENTER, {0.0f, y}, {440.0f, 88.0f});
                AddImage(row, "bar_back", {1.0f, 1.0f, 1.0f, 0.9f});
                const auto offer = static_cast<std::size_t>(id);
                AddImage(
                    UiRect(row.transform(), "icon", {0.0f, 0.5f}, {46.0f, 0.0f}, {62.0f, 62.0f}),
                    art::BOOSTER_ICONS[offer]);
                auto& label = AddText(
                    UiRect(row.transform(), "name", {0.0f, 0.5f}, {165.0f, 0.0f}, {170.0f, 60.0f}),
                    std::string(BOOSTER_NAMES[offer]) + " x" +
                        std::to_string(beadline::ShopDialog::BOOSTER_NUMBERS[offer]),
                    26.0f, CREAM);
                label.alignment = engine::Text::Alignment::Left;
                // The "10" is display text: the handler gets only the id, so the label has to be
                // kept in step with the price by hand.
                engine::Button& buy = UiButton(
                    row.transform(), "buy", {1.0f, 0.5f}, {-72.0f, 0.0f}, {124.0f, 64.0f}, "button",
                    "10", [d, id] { d->OnBuyBoosterClick(id); }, 28.0f);
                AddImage(
                    UiRect(buy.transform(), "ruby", {0.0f, 0.5f}, {22.0f, 0.0f}, {30.0f, 30.0f}),
                    "ruby");
            }
            // Tab 1: earning rubies.
            engine::Transform& earn = tabs.tabContents[1]->transform();
            AddImage(UiRect(earn, "ruby", CENTER, {0.0f, 120.0f}, {150.0f, 150.0f}), "ruby");
            MessageLines(earn, "Watch a short video\nand earn 15 rubies", {0.0f, -15.0f}, 420.0f);
            UiButton(earn, "watch", CENTER, {0.0f, -130.0f}, {300.0f, 84.0f}, "button",
                     "Watch video", [] {
                         // The controller may not be there. The click then asks for no video, but
                         // the button sound still plays.
                         if (auto* ads = beadline::AdmobController::instance.get())
                             ads->ShowRewardedVideo();
                         beadline::PlayButtonSound();
                     });
        }};
}

engine::Template ContinueTemplate() {
    return {
        "continue offer", [](Object& root) {
            auto [dialog, panel] =
                BuildFrame<beadline::VideoBack>(root, "Continue?", {470.0f, 700.0f});
            MessageLines(panel, "Push the balls back\nand keep playing!", {0.0f, 225.0f}, 420.0f);
            // The offer opens under a finger that was aiming the cannon, and its paid button
            // sits where the cannon is: a little longer before it listens.
            dialog.inputDelay = 0.3f;
            beadline::VideoBack* d = &dialog;
            // The centre band stays free for the banner here too: this button is 86 tall at y =
            // 130 and ends at 87, and the video button, 80 tall at -125, starts at -85. The ruby
            // count in the label is fixed text.
            engine::Button& rubies =
                UiButton(panel, "rubies", CENTER, {0.0f, 130.0f}, {320.0f, 86.0f}, "button",
                         "Continue  6", [d] { d->RubiesClick(); });
            AddImage(
                UiRect(rubies.transform(), "ruby", {1.0f, 0.5f}, {-40.0f, 0.0f}, {40.0f, 40.0f}),
                "ruby");
            UiButton(panel, "video", CENTER, {0.0f, -125.0f}, {320.0f, 80.0f}, "button_blue",
                     "Watch a video", [d] { d->WatchVideo(); });
            UiButton(
                panel, "give up", BOTTOM, {0.0f, 65.0f}, {220.0f, 70.0f}, "button_blue", "Give up",
                [d] { d->DongOver(); }, 26.0f);
        }};
}

}  // namespace

// The slot is chosen by the DialogType, not by the template's name: the continue offer is stored
// under PromoteQuit and has to be asked for by that type. Slots not set here are left as they
// were.
void AddDialogTemplates(beadline::DialogController& controller) {
    // Taken by reference so the templates land in the controller itself. The helper below writes
    // to an index and does not grow the container, so it must already have a slot for each type
    // used.
    auto& slots = controller.baseDialogs;
    const auto set = [&](DialogType type, engine::Template t) {
        slots[static_cast<std::size_t>(type)] = std::move(t);
    };
    set(DialogType::QuitGame,
        YesNoTemplate<beadline::QuitGameDialog>("quit dialog", "Quit", "Leave the game?", "Quit",
                                                "Stay", MainAnswer::No));
    set(DialogType::Pause, PauseTemplate());
    set(DialogType::YesNo,
        YesNoTemplate<beadline::YesNoDialog>("yes no dialog", "", "", "Yes", "No"));
    set(DialogType::Ok, OkTemplate());
    set(DialogType::Shop, ShopTemplate());
    set(DialogType::PromoteQuit, ContinueTemplate());
    set(DialogType::Complete, CompleteTemplate());
    set(DialogType::Rate, RateTemplate());
}

void BuildToast(Object& o) {
    // The bubble floats in the lower third; its animator only remembers "show" for the motion.
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so sizeDelta is the real size, 520 by 70. In BuildFrame the
    // anchors span the parent instead, and a sizeDelta of zero means filling it.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.28f};
    rt.sizeDelta = {520.0f, 70.0f};
    rt.sortingOrder = TOAST_LAYER;
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddState("Hidden");
    animator.AddState("Shown");
    // A bool drives both directions, and neither state has a length, so the animator stays in
    // "Shown" until "show" is set to false; it does not time out by itself.
    animator.AddBoolTransition("Hidden", "show", true, "Shown");
    animator.AddBoolTransition("Shown", "show", false, "Hidden");
    auto& toast = o.AddComponent<beadline::Toast>();
    Object& bubble = UiRect(o.transform(), "bubble", CENTER, {0.0f, 0.0f}, {300.0f, 64.0f});
    AddImage(bubble, "button", {0.2f, 0.12f, 0.3f, 0.92f});
    Object& text = UiFill(bubble.transform(), "text");
    toast.backgroundTransform = bubble.GetComponent<engine::RectTransform>();
    toast.messageTransform = text.GetComponent<engine::RectTransform>();
    toast.messageText = &AddText(text, "", 24.0f, CREAM);
    // Only the bubble is switched off. The toast component and the animator sit on `o`, which
    // stays active, so they can still bring the bubble back.
    bubble.SetActive(false);
}

}  // namespace content
