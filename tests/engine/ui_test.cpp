#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace engine;

namespace {

class UiTest : public ::testing::Test {
  protected:
    // A 100 × 50 button in the middle of the 540 × 960 canvas: x 220…320, y 455…505.
    Button& MakeButton(const char* name, Vec2 offset = Vec2(0.0f)) {
        Object& o = world.CreateObject(name);
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = {100, 50};
        rt.anchoredPosition = offset;
        auto& b = o.AddComponent<Button>();
        // The callback keeps the name as a pointer and copies the text only on a click, so callers
        // must pass something that outlives the button, such as a literal.
        b.onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release are processed in separate steps, so one tap takes two frames. The pointer
    // stays at up afterwards, which the checks of pointerOverControl depend on.
    void Tap(Vec2 down, Vec2 up) {
        world.input().QueuePointer({PointerEvent::Kind::Down, down});
        world.Step();
        world.input().QueuePointer({PointerEvent::Kind::Up, up});
        world.Step();
    }
    World world;
    std::vector<std::string> clicks;
};

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    MakeButton("a");
    MakeButton("b", {0, 200});  // screen y 280 is canvas y 680
    const Vec2 onA(270, 480), onB(270, 280), off(20, 20);
    world.input().QueuePointer({PointerEvent::Kind::Down, onA});
    world.Step();
    EXPECT_TRUE(world.input().pointerOverControl());
    EXPECT_TRUE(clicks.empty());  // nothing on press
    world.input().QueuePointer({PointerEvent::Kind::Up, onA});
    world.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    Tap(onA, off);
    Tap(off, onA);
    // Pressing one button and releasing over the other clicks neither, though both ends of the
    // gesture hit a control.
    Tap(onA, onB);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    // The last tap ended over b, so the pointer has to be moved away before the flag can be
    // expected to clear.
    world.input().QueuePointer({PointerEvent::Kind::Move, off});
    world.Step();
    EXPECT_FALSE(world.input().pointerOverControl());
    Tap(onB, onB);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(UiTest, QuickTapBetweenStepsStillClicks) {
    MakeButton("a");
    world.input().QueuePointer({PointerEvent::Kind::Down, {270, 480}});
    world.input().QueuePointer({PointerEvent::Kind::Up, {270, 480}});
    // Both events are waiting before the first step. Two steps leave open which of them delivers
    // the click, but it must neither be lost nor come twice.
    world.Run(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(UiTest, InactiveAndNonInteractableControls) {
    Button& a = MakeButton("a");
    a.interactable = false;
    Tap({270, 480}, {270, 480});
    EXPECT_TRUE(world.input().pointerOverControl());  // still blocks the play field
    EXPECT_TRUE(clicks.empty());
    a.object().SetActive(false);
    Tap({270, 480}, {270, 480});
    EXPECT_FALSE(world.input().pointerOverControl());
    // The control enabled last is on top.
    a.interactable = true;
    MakeButton("top");
    // Both buttons cover the same rectangle. Switching a back on makes it the one enabled last,
    // ahead of the button created in between, so only a is logged.
    a.object().SetActive(true);
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

// A control drawn in a higher layer takes the click wherever it was enabled, as it is drawn over
// the others: an overlay opened first is not clicked through by a dialog enabled after it.
TEST_F(UiTest, AControlInAHigherLayerIsOnTopWhenEverItWasEnabled) {
    Object& overlay = world.CreateObject("overlay");
    overlay.AddComponent<RectTransform>().sortingOrder = 300;
    Button& inside = MakeButton("overlay button");
    // The button never sets a sorting order of its own; the 300 comes from its new parent.
    inside.transform().SetParent(&overlay.transform());
    MakeButton("later, layer 0");
    Tap({270, 480}, {270, 480});
    // With the layers equal again, the order of enabling decides, and the later button wins the
    // same tap.
    overlay.GetComponent<RectTransform>()->sortingOrder = 0;
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"overlay button", "later, layer 0"}));
}

TEST_F(UiTest, ToggleFlipsOnClick) {
    Object& o = world.CreateObject("sound");
    o.AddComponent<RectTransform>().sizeDelta = {80, 80};
    auto& t = o.AddComponent<Toggle>();
    std::vector<bool> values;
    t.onValueChanged.Add([&](bool v) { values.push_back(v); });
    Tap({270, 480}, {270, 480});
    Tap({270, 480}, {270, 480});
    // The second argument suppresses the notification: the state changes to on, yet values keeps
    // just the two entries from the clicks.
    t.SetIsOn(true, false);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t.isOn());
}

TEST_F(UiTest, AnchoredRectsNestAndFollowTheScreen) {
    Object& bar = world.CreateObject("bar");
    auto& barRt = bar.AddComponent<RectTransform>();
    barRt.anchorMin = {0, 1};  // stretched along the top edge, 100 high
    barRt.anchorMax = {1, 1};
    barRt.pivot = {0.5f, 1};
    // The size is added to the span of the anchors: 540 + 0 wide and 0 + 100 high. With the pivot
    // on the top edge the bar hangs down from y = 960 to 860.
    barRt.sizeDelta = {0, 100};
    Object& icon = world.CreateObject("icon", &bar.transform());
    auto& iconRt = icon.AddComponent<RectTransform>();
    // Both anchors sit on the bar's lower left corner, (0, 860) on the canvas, so the offset (10,
    // 20) puts the icon's corner at (10, 880).
    iconRt.anchorMin = iconRt.anchorMax = {0, 0};
    iconRt.pivot = {0, 0};
    iconRt.anchoredPosition = {10, 20};
    iconRt.sizeDelta = {30, 40};
    Rect r = barRt.CanvasRect();
    EXPECT_EQ(r.min, Vec2(0, 860));
    EXPECT_EQ(r.max, Vec2(540, 960));
    EXPECT_EQ(iconRt.CanvasRect().min, Vec2(10, 880));
    EXPECT_EQ(iconRt.size(), Vec2(30, 40));
    // Axis 1 is the height.
    barRt.SetSizeWithCurrentAnchors(1, 150);
    EXPECT_EQ(barRt.size().y, 150.0f);

    // A taller screen of twice the width: the canvas keeps 540 wide and grows in height.
    world.input().SetScreenSize({1080, 2340});
    EXPECT_EQ(world.ui().CanvasSize(), Vec2(540, 1170));
    // The scale is 1080 / 540 = 2, so the height is 2340 / 2 = 1170. The top right corner of the
    // screen has y = 0 there but the full height on the canvas.
    EXPECT_EQ(world.ui().ScreenToCanvas({1080, 0}), Vec2(540, 1170));
    EXPECT_EQ(world.ui().CanvasToScreen({270, 585}), Vec2(540, 1170));
}

TEST_F(UiTest, HitTestFollowsAPanelMovedBetweenFrames) {
    // Two buttons share a panel; each frame's hit test works the panel's rectangle out once,
    // and the next must not reuse it once the panel has moved.
    Object& panel = world.CreateObject("panel");
    auto& panelRt = panel.AddComponent<RectTransform>();
    panelRt.sizeDelta = {300, 300};
    Button& a = MakeButton("a", {-60, 0});
    Button& b = MakeButton("b", {60, 0});
    a.transform().SetParent(&panel.transform(), false);
    b.transform().SetParent(&panel.transform(), false);
    const Vec2 onB(330, 480);  // canvas x 330: b's 280…380 with the panel in the middle
    world.input().QueuePointer({PointerEvent::Kind::Move, onB});
    world.Step();
    EXPECT_EQ(world.ui().HitTest(world.ui().ScreenToCanvas(onB)), &b);
    EXPECT_TRUE(world.input().pointerOverControl());
    panelRt.anchoredPosition = {0, 200};
    world.Step();
    EXPECT_FALSE(world.input().pointerOverControl());
    panelRt.anchoredPosition = {120, 0};  // now a's 280…380 is under the pointer
    world.Step();
    EXPECT_EQ(world.ui().HitTest(world.ui().ScreenToCanvas(onB)), &a);
    EXPECT_TRUE(world.input().pointerOverControl());
}

TEST(Camera, PortraitViewAndRoundTrip) {
    World world;
    Object& o = world.CreateObject("Main Camera");
    auto& cam = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &cam);
    // The half height is 5 and the half width follows from the aspect ratio: 5 × 540 / 960 =
    // 2.8125, which is also how far left the corner below lies.
    EXPECT_FLOAT_EQ(cam.HalfExtents().x, 5.0f * 540.0f / 960.0f);
    EXPECT_FLOAT_EQ(cam.HalfExtents().y, 5.0f);
    EXPECT_EQ(cam.ScreenToWorld({270, 480}), Vec3(0, 0, 0));
    const Vec3 topLeft = cam.ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -2.8125f);
    EXPECT_FLOAT_EQ(topLeft.y, 5.0f);
    o.transform().SetPosition({1, -2, -10});
    world.input().SetScreenSize({1080, 2400});
    // An off-centre camera and a different aspect ratio make an error in the offset, scale or flip
    // visible; corners and uneven points are converted to the world and back.
    for (const Vec2 s : {Vec2(0, 0), Vec2(1080, 2400), Vec2(123, 2001), Vec2(540, 7)}) {
        const Vec2 back = cam.WorldToScreen(cam.ScreenToWorld(s));
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(cam.ScreenToWorld({540, 1200}).y, -2.0f);  // centred on the camera
    // The half height stays 5 on the taller screen, so the top edge is at −2 + 5 = 3.
    EXPECT_FLOAT_EQ(cam.ScreenToWorld({540, 0}).y, 3.0f);
}

}  // namespace
