// The home screen: the title with a ring of bobbing balls, the play button, and the music and
// sound switches. The back key asks whether to quit.
#include <cmath>
#include <string>

#include "content/scene_kit.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "shell/audio_toggle_buttons.h"
#include "shell/first_scene_controller.h"
#include "shell/music.h"
#include "shell/scene_buttons.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

// Floats an interface element up and down around where it was placed (game time, so a replay
// and a screenshot see the same picture).
class Bob : public engine::Component {
  public:
    float amplitude = 8.0f;
    float period = 2.4f;
    float phase = 0.0f;
    void Awake() override {
        if (auto* rt = GetComponent<engine::RectTransform>()) rest_ = rt->anchoredPosition;
    }
    void Update() override {
        auto* rt = GetComponent<engine::RectTransform>();
        if (rt == nullptr) return;
        const double t = world().time() / period + phase;
        rt->anchoredPosition =
            rest_ + Vec2{0.0f, amplitude * static_cast<float>(std::sin(t * 6.283185307179586))};
    }

  private:
    Vec2 rest_{0.0f};
};

void AddTitle(engine::Transform& canvas) {
    // A ring of the six ball colours behind the name.
    Object& ring = UiRect(canvas, "title ring", {0.5f, 0.68f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5235988f;
        const Vec2 at{std::cos(a) * 215.0f, std::sin(a) * 135.0f};
        Object& ball = UiRect(ring.transform(), "ball", {0.5f, 0.5f}, at, {62.0f, 62.0f});
        AddImage(ball, "ball_Sphere" + std::to_string(i % 6 + 1));
        auto& bob = ball.AddComponent<Bob>();
        bob.phase = static_cast<float>(i) / 12.0f;
    }
    Object& shadow = UiRect(canvas, "title shadow", {0.5f, 0.68f}, {4.0f, -6.0f}, {520.0f, 140.0f});
    AddText(shadow, "Beadline", 84.0f, {0.18f, 0.08f, 0.3f, 0.75f});
    Object& title = UiRect(canvas, "title", {0.5f, 0.68f}, {0.0f, 0.0f}, {520.0f, 140.0f});
    AddText(title, "Beadline", 84.0f, GOLD);
    title.AddComponent<Bob>().amplitude = 4.0f;
    AddText(UiRect(canvas, "tagline", {0.5f, 0.68f}, {0.0f, -200.0f}, {480.0f, 50.0f}),
            "Match three, clear the chain!", 30.0f, CREAM);
}

// A music or sound switch: a round backing with the toggle button on it, whose own picture is the
// icon (on) or the struck-out icon (off).
template <class T>
void SwitchButton(engine::Transform& canvas, std::string name, Vec2 offset, std::string icon) {
    Object& back = UiRect(canvas, std::move(name), {0.5f, 0.0f}, offset, {96.0f, 96.0f});
    AddImage(back, "button_blue");
    Object& o = UiFill(back.transform(), "toggle", 14.0f);
    AddImage(o, icon);
    o.AddComponent<engine::Button>();
    auto& toggle = o.AddComponent<T>();
    toggle.on = icon;
    toggle.off = icon + "_off";
}

}  // namespace

void BuildHomeScene(engine::World& world) {
    AddSceneController<beadline::FirstSceneController>(world, SCENE_NAMES[HOME_SCENE],
                                                       beadline::Music::Type::Home);
    AddCamera(world);

    Object& canvas = AddCanvas(world, "Canvas", "backdrop_candy");
    AddTitle(canvas.transform());

    engine::Button& play = UiButton(canvas.transform(), "play", {0.5f, 0.36f}, {0.0f, 0.0f},
                                    {300.0f, 110.0f}, "button", "Play", {}, 48.0f);
    auto& goPlay = play.object().AddComponent<beadline::ButtonPlay>();
    goPlay.gotoIndex = MAP_SCENE;
    goPlay.useScreenFader = true;
    play.object().AddComponent<Bob>().amplitude = 5.0f;

    SwitchButton<beadline::ButtonMusicToggle>(canvas.transform(), "music", {-70.0f, 110.0f},
                                              "icon_music");
    SwitchButton<beadline::ButtonSoundToggle>(canvas.transform(), "sound", {70.0f, 110.0f},
                                              "icon_sound");
}

}  // namespace content
