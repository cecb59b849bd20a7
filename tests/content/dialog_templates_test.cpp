#include <gtest/gtest.h>

#include "content/services_template.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "core/game_state.h"
#include "shell/dialog_controller.h"
#include "shell/pause_dialog.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "support/ui_click.h"

using namespace beadline;

namespace {

class DialogTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::pauseGame = false;
        engine::Object& services = world.Instantiate(content::ServicesTemplate());
        world.DontDestroyOnLoad(services);
        controller = services.GetComponent<DialogController>();
        world.Step();
    }
    void Click(engine::Object& control) { testing_support::Click(world, control); }
    static engine::Object* Child(engine::Object& root, std::string_view name) {
        for (engine::Transform* c : root.transform().children()) {
            if (c->object().name() == name) return &c->object();
            if (engine::Object* found = Child(c->object(), name)) return found;
        }
        return nullptr;
    }
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }

    engine::World world;
    DialogController* controller = nullptr;
};

TEST_F(DialogTemplates, EverySlotOfTheGameBuildsItsDialog) {
    for (int type = 0; type < DIALOG_TYPE_COUNT; ++type) {
        const auto t = static_cast<DialogType>(type);
        Dialog* d = controller->GetDialog(t);
        const bool none = t == DialogType::Settings || t == DialogType::InviteFriends;
        EXPECT_EQ(d == nullptr, none) << type;
        if (d == nullptr) continue;
        EXPECT_TRUE(d->anim && d->anim->IsInState("Idle")) << type;
        EXPECT_EQ(d->anim->StateLength(d->hidingAnimation) > 0.0f, true) << type;
        world.Destroy(d->object());
    }
}

TEST_F(DialogTemplates, PauseDialogAnswersClicks) {
    controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    auto* pause = dynamic_cast<PauseDialog*>(controller->current.get());
    ASSERT_NE(pause, nullptr);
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
    auto& tabs = *shop->tabs;
    Click(*tabs.tabButtons[1]);
    EXPECT_EQ(tabs.currentTab, 1);
    EXPECT_TRUE(tabs.tabContents[1]->activeSelf());
    Click(*tabs.tabButtons[0]);
    EXPECT_EQ(tabs.currentTab, 0);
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
    rt.anchorMin = rt.anchorMax = {0.5f, 0.05f};
    rt.sizeDelta = {200.0f, 60.0f};
    auto& sceneButton = canvasButtonObject.AddComponent<engine::Button>();
    int clicks = 0;
    sceneButton.onClick.Add([&] { ++clicks; });
    world.Step();
    controller->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
    RunSeconds(0.4);
    Click(canvasButtonObject);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
