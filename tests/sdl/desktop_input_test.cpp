/*
 * Feeds hand-built SDL events straight to a desktop front end and checks what the engine's world
 * makes of them. Pointer, wheel and back-key results are read from the world's input after a Step,
 * while pause changes reach a component as calls and a quit request is read from the desktop
 * itself. Each test attaches its own desktop to its own world before sending events.
 */
#include "platform/sdl/desktop.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "sdl/sdl_fixture.h"

using namespace engine;

namespace {

class PauseRecorder : public Component {
  public:
    // Calls are kept in order, so a repeated pause or resume shows up as an extra entry.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Motion and button events keep their coordinates in different members of the SDL event union, so
// the type decides which is filled.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1, not in points like the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

}  // namespace

TEST(DesktopInput, PointerEventsLandInLogicalPixels) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    // A window twice as wide as the picture needs: bars of 270 points on either side.
    SDL_SetWindowSize(desktop->window(), 1620, 1920);
    struct Case {
        SDL_Event event;
        bool held;
        Vec2 logical;
    };
    // The rows run in order on one world: the second finger is ignored while the first is still
    // down. The 540 by 960 screen is shown at scale 2, so x 810 becomes (810 - 270) / 2 = 270, and
    // a finger at 0.25 of the height is at 480 points, which becomes 240.
    const Case cases[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 810, 960), true, {270, 480}},  // the centre
        {Mouse(SDL_MOUSEMOTION, 270, 0), true, {0, 0}},            // top-left corner of the picture
        {Mouse(SDL_MOUSEBUTTONUP, 1350, 1920), false, {540, 960}},  // bottom-right corner
        {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), true, {270, 240}},
        {Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2), true, {270, 240}},  // a second finger is ignored
        {Finger(SDL_FINGERUP, 0.5f, 0.5f), false, {270, 480}},
    };
    for (const Case& c : cases) {
        desktop->HandleEvent(c.event, world);
        world.Step();
        EXPECT_EQ(world.input().pointerHeld(), c.held) << "event " << c.event.type;
        EXPECT_NEAR(world.input().pointerScreen().x, c.logical.x, 0.01f)
            << "event " << c.event.type;
        EXPECT_NEAR(world.input().pointerScreen().y, c.logical.y, 0.01f)
            << "event " << c.event.type;
    }
}

TEST(DesktopInput, WheelNotchesReachTheGameForOneFrame) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    const auto wheel = [](int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        return e;
    };
    // Both turns arrive before one step and add up to 3; the next step, with no new event, reads
    // 0.
    desktop->HandleEvent(wheel(1, SDL_MOUSEWHEEL_NORMAL), world);
    desktop->HandleEvent(wheel(2, SDL_MOUSEWHEEL_NORMAL), world);
    world.Step();
    EXPECT_FLOAT_EQ(world.input().wheel(), 3.0f);
    world.Step();
    EXPECT_FLOAT_EQ(world.input().wheel(), 0.0f);
    // A "natural" wheel reports its turns the other way round.
    desktop->HandleEvent(wheel(1, SDL_MOUSEWHEEL_FLIPPED), world);
    world.Step();
    EXPECT_FLOAT_EQ(world.input().wheel(), -1.0f);
}

TEST(DesktopInput, BackKeyFullscreenAndPauseHooks) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    auto& rec = world.CreateObject("rec").AddComponent<PauseRecorder>();

    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        desktop->HandleEvent(Key(back), world);
        world.Step();
        EXPECT_TRUE(world.input().backPressed());
        world.Step();
        EXPECT_FALSE(world.input().backPressed());
    }

    // Losing focus and then being minimised is one pause; the game resumes only when both end.
    for (Uint8 e :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED})
        desktop->HandleEvent(WindowEvent(e), world);
    // The restored window is still unfocused, so the resume waits for the focus gain; the repeated
    // loss and gain add no calls.
    EXPECT_EQ(rec.calls, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    desktop->HandleEvent(quit, world);
    EXPECT_TRUE(desktop->quitRequested());
}
