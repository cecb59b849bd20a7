// The level screen: the backdrop, the score bar with its three star markers, the pause button,
// the ruby balance and a rewarded-video button at the top, and the footer: the five booster
// buttons with their counts and the hammer. The play field between them belongs to the level
// driver, the chains and the cannon.
#include <string>

#include "content/art.h"
#include "content/level_play.h"
#include "content/scene_kit.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "shell/currency_ballance.h"
#include "shell/get_canon_data.h"
#include "shell/guide.h"
#include "shell/guide_controller.h"
#include "shell/rewarded_button.h"
#include "shell/scene_buttons.h"
#include "shooter/c_progress.h"
#include "shooter/footer_booster.h"
#include "shooter/score_number.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

constexpr float FOOTER_STEP = 86.0f;    // from one footer button to the next
constexpr float FOOTER_BUTTON = 72.0f;  // a footer button's size

// The score and its star bar: the label is the ScoreNumber, the fill is the CProgress, whose
// stars light on the markers at the star thresholds. Both show the level driver's score.
void AddScore(engine::Transform& header) {
    Object& score = UiRect(header, "Score", {0.5f, 0.5f}, {-60.0f, 22.0f}, {200.0f, 36.0f});
    AddText(score, "0", 28.0f, CREAM);
    score.AddComponent<beadline::ScoreNumber>();

    Object& bar = UiRect(header, "ScoreBar", {0.5f, 0.5f}, {-60.0f, -14.0f}, {200.0f, 30.0f});
    AddImage(bar, "bar_back");
    // The fill grows from the left edge: CProgress sets its width.
    Object& fill = UiFill(bar.transform(), "fill", 4.0f);
    auto& fillRect = *fill.GetComponent<engine::RectTransform>();
    fillRect.anchorMax.x = 0.0f;
    fillRect.pivot = {0.0f, 0.5f};
    fillRect.anchoredPosition.x = 4.0f;
    fillRect.sizeDelta.x = 192.0f;
    AddImage(fill, "bar_fill");
    auto& progress = bar.AddComponent<beadline::CProgress>();
    progress.rectransform = &fillRect;
    const auto& shares = beadline::LevelScore::STAR_SHARES;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        Object& mark = UiRect(bar.transform(), "star mark " + std::to_string(i + 1),
                              {shares[i], 0.5f}, {0.0f, 2.0f}, {36.0f, 36.0f});
        AddImage(mark, "star_empty");
        Object& star = UiFill(mark.transform(), "star");
        AddImage(star, "star");
        star.SetActive(false);
        progress.stars.emplace_back(&star);
    }
}

void AddHeader(engine::Transform& canvas) {
    Object& header = UiRect(canvas, "header", {0.5f, 1.0f}, {0.0f, -48.0f}, {540.0f, 96.0f});
    AddImage(header, "", {0.1f, 0.06f, 0.2f, 0.6f});

    engine::Button& pause = UiIconButton(header.transform(), "pause", {0.0f, 0.5f}, {50.0f, 0.0f},
                                         72.0f, "icon_pause", {});
    pause.object().AddComponent<beadline::ButtonPause>();
    AddScore(header.transform());

    // Rubies and a video worth some more.
    Object& balance =
        UiRect(header.transform(), "balance", {1.0f, 0.5f}, {-150.0f, 0.0f}, {120.0f, 52.0f});
    AddImage(balance, "bar_back");
    AddImage(UiRect(balance.transform(), "ruby", {0.0f, 0.5f}, {22.0f, 0.0f}, {40.0f, 40.0f}),
             "ruby");
    Object& amount =
        UiRect(balance.transform(), "amount", {0.5f, 0.5f}, {16.0f, 0.0f}, {80.0f, 48.0f});
    AddText(amount, "", 28.0f, CREAM);
    amount.AddComponent<beadline::CurrencyBallance>();
    engine::Button& video = UiButton(header.transform(), "video", {1.0f, 0.5f}, {-46.0f, 0.0f},
                                     {76.0f, 64.0f}, "button_blue", "+6", {}, 24.0f);
    video.object().AddComponent<beadline::RewardedButton>();
}

// A booster's button with its count in a badge at its corner: the count is the button's own.
void AddBoosterButton(engine::Transform& footer, int boosterID, engine::Vec2 at) {
    engine::Button& button =
        UiIconButton(footer, "booster " + std::to_string(boosterID), {0.5f, 0.5f}, at,
                     FOOTER_BUTTON, art::BOOSTER_ICONS[static_cast<std::size_t>(boosterID)], {});
    auto& booster = button.object().AddComponent<beadline::FooterBooster>();
    booster.boosterID = boosterID;
    Object& count =
        UiRect(button.transform(), "count", {1.0f, 0.0f}, {-6.0f, 8.0f}, {34.0f, 28.0f});
    AddImage(count, "bar_back");
    AddText(count, "", 20.0f, CREAM);
    booster.AddLabel(count);
    engine::Ref<beadline::FooterBooster> press(&booster);
    button.onClick.Add([press] {
        if (beadline::FooterBooster* b = press.get()) b->OnClick();
    });
}

void AddFooter(engine::Transform& canvas) {
    // The five boosters, then the hammer.
    Object& footer = UiRect(canvas, "footer", {0.5f, 0.0f}, {0.0f, 44.0f}, {540.0f, 88.0f});
    AddImage(footer, "", {0.1f, 0.06f, 0.2f, 0.45f});
    auto place = [](int i) { return Vec2{(static_cast<float>(i) - 2.5f) * FOOTER_STEP, 0.0f}; };
    for (int id = 0; id < beadline::FooterBooster::COUNT; ++id)
        AddBoosterButton(footer.transform(), id, place(id));
    engine::Button& hammer =
        UiIconButton(footer.transform(), "hammer", {0.5f, 0.5f},
                     place(beadline::FooterBooster::COUNT), FOOTER_BUTTON, art::HAMMER, {});
    auto& strike = hammer.object().AddComponent<beadline::HammerButton>();
    Object& wait = UiFill(hammer.transform(), "recharge");
    AddText(wait, "", 30.0f, CREAM);
    strike.label = &wait;
    engine::Ref<beadline::HammerButton> press(&strike);
    hammer.onClick.Add([press] {
        if (beadline::HammerButton* h = press.get()) h->OnClick();
    });
}

// The level's guides, one per kind, hidden until the driver shows the level's one. Tips hide
// themselves; the ball-swap guide stays until the player presses the cannon.
void AddGuides(engine::World& world) {
    static constexpr const char* HINTS[beadline::Guide::TYPE_COUNT] = {
        "Tap the cannon\nto swap your two balls",
        "Tip: a ball you cannot use\ncan be fired off the field",
        "Tip: tap the cannon\nto swap to the next ball",
        "A boss! Hit it with\nyour balls to bring it down",
        "This boss fights back:\nkeep hitting it",
        "Balls of any colour\nmay come next",
        "Fire balls burn\nthrough the chain",
        "Pop the balloons\nfor bonuses",
        "Iced balls thaw when\nballs beside them explode",
        "The ice boss freezes your\ncannon: keep shooting!",
        "This boss changes shape:\nkeep hitting it",
        "Explode the bomb balls\nto blast the chain",
        "Clear timed bombs\nbefore they go off!",
        "Tap where the ball should go:\nthree of a colour explode",
    };
    static constexpr float TIP_TIME = 5.0f;
    engine::Object& guides = world.CreateObject("Guides");
    guides.AddComponent<beadline::GuideController>();
    Object& layer = AddCanvas(world, "GuideCanvas", "");
    for (int k = 0; k < beadline::Guide::TYPE_COUNT; ++k) {
        const auto type = static_cast<beadline::Guide::Type>(k);
        Object& o = world.CreateObject("Guide " + std::string(beadline::Guide::TypeName(type)),
                                       &guides.transform());
        auto& guide = o.AddComponent<beadline::Guide>();
        guide.type = type;
        // The ball-swap guide and the first-play hint stay until the player acts.
        const bool untilDone =
            type == beadline::Guide::Type::SwitchBalls || type == beadline::Guide::Type::AimAndFire;
        guide.autoHideAfterTime = untilDone ? -1.0f : TIP_TIME;
        Object& hint =
            UiRect(layer.transform(), "hint", {0.5f, 0.3f}, {0.0f, 0.0f}, {480.0f, 110.0f});
        AddImage(hint, "panel");
        AddLines(UiFill(hint.transform(), "text", 12.0f), HINTS[k], 28.0f, INK);
        hint.SetActive(false);
        guide.content = &hint;
    }
}

// A timed level's clock under the header's left end, and the hurry-up words over the field's
// top; both hidden until a timed level shows them.
struct TimerLabels {
    engine::Text* clock;
    engine::Text* hurryUp;
};

TimerLabels AddTimerLabels(engine::Transform& canvas) {
    Object& clock = UiRect(canvas, "timer", {0.0f, 1.0f}, {100.0f, -122.0f}, {180.0f, 40.0f});
    AddImage(clock, "bar_back");
    engine::Text& seconds = AddText(clock, "", 26.0f, CREAM);
    clock.SetActive(false);
    Object& hurry = UiRect(canvas, "hurry up", {0.5f, 1.0f}, {0.0f, -170.0f}, {360.0f, 60.0f});
    engine::Text& words = AddText(hurry, "Hurry up!", 44.0f, GOLD);
    hurry.SetActive(false);
    return {&seconds, &words};
}

}  // namespace

void BuildLevelScene(engine::World& world) {
    // The interface first: the cannon's share of the scene takes the score and star bar from
    // the header. The renderer draws the interface over the play field whatever the order.
    AddCamera(world);
    Object& canvas = AddCanvas(world, "Canvas", "");
    AddHeader(canvas.transform());
    AddFooter(canvas.transform());
    AddGuides(world);
    const TimerLabels timer = AddTimerLabels(canvas.transform());
    // The cannon steps up a stage every ten levels: stage 1 on levels 1-10 … stage 6 on 51-60
    // (the last threshold only bounds the stages).
    world.CreateObject("CanonData").AddComponent<beadline::GetCanonData>().levelCannon = {
        10, 20, 30, 40, 50, 60};
    beadline::BuildLevelPlay(world, [timer](beadline::MainController& driver) {
        SetUpSceneController(driver, SCENE_NAMES[LEVEL_SCENE], beadline::Music::Type::None);
        driver.timerLabel = timer.clock;
        driver.hurryUpLabel = timer.hurryUp;
    });
}

}  // namespace content
