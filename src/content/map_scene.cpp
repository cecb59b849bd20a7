// The map: a winding, scrolling list of level buttons from the bottom up, the ruby balance, the
// shop and a rewarded-video button. The list opens scrolled to the frontier level.
#include <cmath>
#include <string>

#include "content/art.h"
#include "content/map_scroll.h"
#include "content/scene_kit.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "shell/background_changer.h"
#include "shell/c_button.h"
#include "shell/currency_ballance.h"
#include "shell/dialog.h"
#include "shell/level_button.h"
#include "shell/map_controller.h"
#include "shell/rewarded_button.h"
#include "shell/scene_buttons.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

constexpr float BUTTON_SIZE = 100.0f;
constexpr int LEVELS_PER_BACKDROP = 4;
constexpr float ROW_STEP = 122.0f;
constexpr float FIRST_ROW = 120.0f;
constexpr engine::Color NODE{0.98f, 0.55f, 0.2f, 1.0f};
constexpr engine::Color LOCKED{0.55f, 0.52f, 0.6f, 1.0f};

Vec2 ButtonPlace(int index) {
    const float i = static_cast<float>(index);
    return {std::sin(i * 0.9f) * 165.0f, FIRST_ROW + i * ROW_STEP};
}

// How a level button shows its state: a locked one (its CButton inactive) greys its face and
// shows the lock with its number small beneath it, so a player scrolling far ahead still sees
// which level is which.
class LevelButtonLook : public engine::Component {
  public:
    engine::Ref<beadline::CButton> button;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Object> lock;
    engine::Ref<engine::Object> label;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Text> lockedNumber;

    void LateUpdate() override {
        const bool open = !button || button->IsActive();
        if (face) face->color = open ? NODE : LOCKED;
        if (lock) lock->SetActive(!open);
        if (label) label->SetActive(open);
        if (engine::Text* small = lockedNumber.get()) {
            small->object().SetActive(!open);
            if (number) small->text = number->text;
        }
    }
};

// The frontier button's effect: sparkles circling the button and breathing.
class FrontierSparkles : public engine::Component {
  public:
    static constexpr int COUNT = 6;
    static constexpr float RADIUS = 64.0f;
    static constexpr double TURN_TIME = 4.0;  // seconds per turn

    void Update() override {
        const auto& sparks = transform().children();
        const double t = world().time();
        for (std::size_t i = 0; i < sparks.size(); ++i) {
            auto* rt = sparks[i]->object().GetComponent<engine::RectTransform>();
            if (rt == nullptr) continue;
            const double k = static_cast<double>(i);
            const double a = 6.283185307179586 * (t / TURN_TIME + k / COUNT);
            rt->anchoredPosition = {RADIUS * static_cast<float>(std::cos(a)),
                                    RADIUS * static_cast<float>(std::sin(a))};
            rt->sizeDelta =
                Vec2{46.0f * (0.75f + 0.25f * static_cast<float>(std::sin(t * 5.0 + k)))};
        }
    }
};

engine::Template FrontierEffect() {
    return {"star effect", [](Object& o) {
                auto& rt = o.AddComponent<engine::RectTransform>();
                rt.sizeDelta = {BUTTON_SIZE, BUTTON_SIZE};
                for (int i = 0; i < FrontierSparkles::COUNT; ++i)
                    AddImage(
                        UiRect(o.transform(), "spark", {0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f}),
                        "spark", GOLD);
                o.AddComponent<FrontierSparkles>();
            }};
}

// One level button: the rim, the face, its number, the lock and the three stars above it. Its
// LevelButton numbers it by its place among its siblings and reads the progress.
void AddLevelButton(engine::Transform& list, engine::Transform& shadows, int level) {
    const Vec2 at = ButtonPlace(level - 1);
    AddImage(
        UiRect(shadows, "shadow", {0.5f, 0.0f}, at + Vec2{0.0f, -7.0f}, {BUTTON_SIZE, BUTTON_SIZE}),
        "disc", {0.1f, 0.05f, 0.2f, 0.35f});
    Object& o = UiRect(list, "Level " + std::to_string(level), {0.5f, 0.0f}, at,
                       {BUTTON_SIZE, BUTTON_SIZE});
    AddImage(o, "disc");  // the rim: the button's own picture shows its pressed state
    engine::Image& face = AddImage(UiFill(o.transform(), "face", 7.0f), "disc", NODE);
    o.AddComponent<engine::Button>();
    auto& cbutton = o.AddComponent<beadline::CButton>();
    cbutton.activeSprite = cbutton.inactiveSprite = "disc";
    cbutton.activeTextColor = CREAM;
    Object& label = UiFill(o.transform(), "levelText");
    engine::Text& text = AddText(label, "", 44.0f, CREAM);
    cbutton.label = &text;
    Object& lock = UiRect(o.transform(), "lock", {0.5f, 0.5f}, {0.0f, 6.0f}, {56.0f, 56.0f});
    AddImage(lock, "lock");
    lock.SetActive(false);
    Object& small =
        UiRect(o.transform(), "lockedText", {0.5f, 0.0f}, {0.0f, 16.0f}, {60.0f, 24.0f});
    engine::Text& lockedNumber = AddText(small, "", 22.0f, CREAM);
    small.SetActive(false);

    auto& button = o.AddComponent<beadline::LevelButton>();
    button.levelText = &text;
    button.starEffect = FrontierEffect();
    Object& stars = UiRect(o.transform(), "stars", {0.5f, 1.0f}, {0.0f, 6.0f}, {120.0f, 40.0f});
    engine::Ref<engine::Object>* marks[3] = {&button.star1, &button.star2, &button.star3};
    for (int s = 0; s < 3; ++s) {
        const Vec2 p{static_cast<float>(s - 1) * 36.0f, s == 1 ? 6.0f : 0.0f};
        Object& slot = UiRect(stars.transform(), "slot" + std::to_string(s + 1), {0.5f, 0.5f}, p,
                              {38.0f, 38.0f});
        AddImage(slot, "star_empty");
        Object& star = UiFill(slot.transform(), "star" + std::to_string(s + 1));
        AddImage(star, "star");
        star.SetActive(false);
        *marks[s] = &star;
    }
    stars.SetActive(false);
    button.stars = &stars;

    auto& look = o.AddComponent<LevelButtonLook>();
    look.button = &cbutton;
    look.face = &face;
    look.lock = &lock;
    look.label = &label;
    look.number = &text;
    look.lockedNumber = &lockedNumber;
}

}  // namespace

void BuildMapScene(engine::World& world) {
    auto& map = AddSceneController<beadline::MapController>(world, SCENE_NAMES[MAP_SCENE],
                                                            beadline::Music::Type::Home);
    map.interfaceCamera = AddCamera(world).GetComponent<engine::Camera>();
    Object& canvas = AddCanvas(world, "Canvas", "backdrop_meadow");

    // The list: a viewport over the whole screen and a content rectangle that grows upwards.
    const int levels = AvailableLevels(world);
    // Behind it, the backdrop family of the level last chosen; the families change every
    // LEVELS_PER_BACKDROP levels, as the levels' own backdrops do.
    auto& backdrop = canvas.AddComponent<beadline::BackgroundChanger>();
    backdrop.image = canvas.GetComponent<engine::Image>();
    for (int first = 1; first <= levels; first += LEVELS_PER_BACKDROP) {
        const std::size_t family = static_cast<std::size_t>(first / LEVELS_PER_BACKDROP);
        backdrop.levelIndexes.push_back(first);
        backdrop.sprites.push_back(
            art::BackdropSprite(art::BACKDROPS[family % art::BACKDROPS.size()]));
    }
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
    map.levelButtons = &buttons;
    map.content = &contentRect;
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

    engine::Button& home = UiButton(header.transform(), "home", {0.0f, 0.5f}, {60.0f, 0.0f},
                                    {100.0f, 76.0f}, "button_blue", "Home", {}, 26.0f);
    // Home by click, or by the back key while no dialog is open.
    auto& goHome = home.object().AddComponent<beadline::ButtonGotoScene>();
    goHome.sceneIndex = HOME_SCENE;
    goHome.useScreenFader = true;
    goHome.useKeyCode = true;
    engine::Button& video = UiButton(header.transform(), "video", {1.0f, 0.5f}, {-150.0f, 0.0f},
                                     {96.0f, 76.0f}, "button_blue", "+15", {}, 26.0f);
    video.object().AddComponent<beadline::RewardedButtonmap>();
    engine::Ref<beadline::MapController> controller(&map);
    UiButton(
        header.transform(), "shop", {1.0f, 0.5f}, {-56.0f, 0.0f}, {84.0f, 76.0f}, "button", "Shop",
        [controller] {
            beadline::PlayButtonSound();
            if (controller) controller->OpenShop();
        },
        24.0f);
}

}  // namespace content
