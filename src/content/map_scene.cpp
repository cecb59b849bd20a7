// The map: a winding, scrolling list of level buttons from the bottom up, the ruby balance, the
// shop and a rewarded-video button. The list opens scrolled to the frontier level.
#include <cmath>
#include <string>

#include "content/map_scroll.h"
#include "content/scene_kit.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "shell/c_utils.h"
#include "shell/currency_ballance.h"
#include "shell/dialog_controller.h"
#include "shell/rewarded_button.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

constexpr float BUTTON_SIZE = 100.0f;
constexpr float ROW_STEP = 122.0f;
constexpr float FIRST_ROW = 120.0f;
constexpr engine::Color NODE{0.98f, 0.55f, 0.2f, 1.0f};

Vec2 ButtonPlace(int index) {
    const float i = static_cast<float>(index);
    return {std::sin(i * 0.9f) * 165.0f, FIRST_ROW + i * ROW_STEP};
}

// One level button: the face, its number, the lock and the three stars above it.
Object& AddLevelButton(engine::Transform& list, engine::Transform& shadows, int level) {
    const Vec2 at = ButtonPlace(level - 1);
    AddImage(
        UiRect(shadows, "shadow", {0.5f, 0.0f}, at + Vec2{0.0f, -7.0f}, {BUTTON_SIZE, BUTTON_SIZE}),
        "disc", {0.1f, 0.05f, 0.2f, 0.35f});
    Object& o = UiRect(list, "Level " + std::to_string(level), {0.5f, 0.0f}, at,
                       {BUTTON_SIZE, BUTTON_SIZE});
    AddImage(o, "disc");  // the rim: the button's own picture shows its pressed state
    AddImage(UiFill(o.transform(), "face", 7.0f), "disc", NODE);
    o.AddComponent<engine::Button>();
    AddText(UiFill(o.transform(), "levelText"), std::to_string(level), 44.0f, CREAM);
    Object& lock = UiRect(o.transform(), "lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    AddImage(lock, "lock");
    lock.SetActive(false);
    Object& stars = UiRect(o.transform(), "stars", {0.5f, 1.0f}, {0.0f, 6.0f}, {120.0f, 40.0f});
    for (int s = 0; s < 3; ++s) {
        const Vec2 p{static_cast<float>(s - 1) * 36.0f, s == 1 ? 6.0f : 0.0f};
        AddImage(UiRect(stars.transform(), "star" + std::to_string(s + 1), {0.5f, 0.5f}, p,
                        {38.0f, 38.0f}),
                 "star");
    }
    stars.SetActive(false);
    return o;
}

void OpenShop() {
    beadline::DialogController* dc = beadline::DialogController::instance.get();
    if (dc == nullptr) return;
    auto* shop = dynamic_cast<beadline::ShopDialog*>(dc->GetDialog(beadline::DialogType::Shop));
    if (shop == nullptr) return;
    if (shop->tabs) shop->tabs->SetCurrentTab(0);
    dc->ShowDialog(*shop, beadline::DialogShow::REPLACE_CURRENT);
}

}  // namespace

void BuildMapScene(engine::World& world) {
    EnsureServices(world);
    AddCamera(world);
    Object& canvas = AddCanvas(world, "Canvas", "backdrop_meadow");

    // The list: a viewport over the whole screen and a content rectangle that grows upwards.
    const int levels = AvailableLevels(world);
    Object& viewport = UiFill(canvas.transform(), "viewport");
    Object& content = world.CreateObject("content", &viewport.transform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {1.0f, 0.0f};
    contentRect.pivot = {0.5f, 0.0f};
    contentRect.sizeDelta = {0.0f, ButtonPlace(levels - 1).y + 330.0f};
    // The trail between the buttons.
    for (int i = 0; i + 1 < levels; ++i) {
        for (int d = 1; d < 4; ++d) {
            const float k = static_cast<float>(d) / 4.0f;
            const Vec2 p = ButtonPlace(i) * (1.0f - k) + ButtonPlace(i + 1) * k;
            AddImage(UiRect(content.transform(), "trail", {0.5f, 0.0f}, p, {20.0f, 20.0f}), "disc",
                     {1.0f, 0.98f, 0.85f, 0.85f});
        }
    }
    // The buttons are the only children of their holder, in level order.
    Object& shadows = UiFill(content.transform(), "shadows");
    Object& buttons = UiFill(content.transform(), "levelButtons");
    for (int level = 1; level <= levels; ++level)
        AddLevelButton(buttons.transform(), shadows.transform(), level);
    auto& scroll = viewport.AddComponent<MapScroll>();
    scroll.content = &contentRect;
    scroll.viewport = viewport.GetComponent<engine::RectTransform>();

    // The header: balance, video, shop and the way home.
    Object& header =
        UiRect(canvas.transform(), "header", {0.5f, 1.0f}, {0.0f, -56.0f}, {540.0f, 112.0f});
    AddImage(header, "", {0.12f, 0.07f, 0.24f, 0.88f});
    Object& balance =
        UiRect(header.transform(), "balance", {0.5f, 0.5f}, {-30.0f, 0.0f}, {170.0f, 60.0f});
    AddImage(balance, "bar_back");
    AddImage(UiRect(balance.transform(), "ruby", {0.0f, 0.5f}, {26.0f, 0.0f}, {48.0f, 48.0f}),
             "ruby");
    Object& amount =
        UiRect(balance.transform(), "amount", {0.5f, 0.5f}, {18.0f, 0.0f}, {130.0f, 56.0f});
    AddText(amount, "", 32.0f, CREAM);
    amount.AddComponent<beadline::CurrencyBallance>();

    UiButton(
        header.transform(), "home", {0.0f, 0.5f}, {60.0f, 0.0f}, {100.0f, 76.0f}, "button_blue",
        "Home",
        [] {
            beadline::PlayButtonSound();
            beadline::CUtils::LoadScene(HOME_SCENE, true);
        },
        26.0f);
    engine::Button& video = UiButton(header.transform(), "video", {1.0f, 0.5f}, {-150.0f, 0.0f},
                                     {96.0f, 76.0f}, "button_blue", "+15", {}, 26.0f);
    video.object().AddComponent<beadline::RewardedButtonmap>();
    UiButton(
        header.transform(), "shop", {1.0f, 0.5f}, {-56.0f, 0.0f}, {84.0f, 76.0f}, "button", "Shop",
        [] {
            beadline::PlayButtonSound();
            OpenShop();
        },
        24.0f);
}

}  // namespace content
