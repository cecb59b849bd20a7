// The level screen: the backdrop, the score bar with its three star markers, the pause button,
// the ruby balance and a rewarded-video button at the top, and a footer strip kept free for the
// boosters. The play field between them belongs to the level driver, the chains and the cannon.
#include <string>

#include "content/level_play.h"
#include "content/scene_kit.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "shell/currency_ballance.h"
#include "shell/dialog_controller.h"
#include "shell/rewarded_button.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

/// Where the three star markers sit along the score bar, as fractions of its length.
constexpr float STAR_MARKS[3] = {0.33f, 0.66f, 1.0f};

void AddHeader(engine::Transform& canvas) {
    Object& header = UiRect(canvas, "header", {0.5f, 1.0f}, {0.0f, -48.0f}, {540.0f, 96.0f});
    AddImage(header, "", {0.1f, 0.06f, 0.2f, 0.6f});

    engine::Button& pause = UiIconButton(
        header.transform(), "pause", {0.0f, 0.5f}, {50.0f, 0.0f}, 72.0f, "icon_pause", [] {
            if (auto* dc = beadline::DialogController::instance.get())
                dc->ShowDialog(beadline::DialogType::Pause, beadline::DialogShow::REPLACE_CURRENT);
        });
    (void)pause;

    // The score bar with its star markers.
    Object& bar =
        UiRect(header.transform(), "score bar", {0.5f, 0.5f}, {-20.0f, -12.0f}, {230.0f, 30.0f});
    AddImage(bar, "bar_back");
    Object& fill = UiFill(bar.transform(), "fill", 4.0f);
    engine::Image& fillImage = AddImage(fill, "bar_fill");
    fillImage.filled = true;
    fillImage.fillAmount = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Object& mark = UiRect(bar.transform(), "star mark " + std::to_string(i + 1),
                              {STAR_MARKS[i], 0.5f}, {0.0f, 2.0f}, {36.0f, 36.0f});
        AddImage(mark, "star_empty");
    }
    AddText(UiRect(header.transform(), "score", {0.5f, 0.5f}, {-20.0f, 24.0f}, {230.0f, 36.0f}),
            "0", 28.0f, CREAM);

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

void AddFooter(engine::Transform& canvas) {
    // Five booster slots, empty until the boosters arrive.
    Object& footer = UiRect(canvas, "footer", {0.5f, 0.0f}, {0.0f, 44.0f}, {540.0f, 88.0f});
    AddImage(footer, "", {0.1f, 0.06f, 0.2f, 0.45f});
    for (int i = 0; i < 5; ++i) {
        Object& slot = UiRect(footer.transform(), "booster slot " + std::to_string(i), {0.5f, 0.5f},
                              {static_cast<float>(i - 2) * 96.0f, 0.0f}, {72.0f, 72.0f});
        AddImage(slot, "disc", {1.0f, 1.0f, 1.0f, 0.12f});
    }
}

}  // namespace

void BuildLevelScene(engine::World& world) {
    EnsureServices(world);
    AddCamera(world);
    beadline::BuildLevelPlay(world);
    Object& canvas = AddCanvas(world, "Canvas", "");
    AddHeader(canvas.transform());
    AddFooter(canvas.transform());
}

}  // namespace content
