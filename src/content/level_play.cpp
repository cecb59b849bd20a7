#include "content/level_play.h"

#include "content/ball_templates.h"
#include "content/shooter_scene.h"
#include "level/main_controller.h"

namespace beadline {

void BuildLevelPlay(engine::World& world) {
    MonoUtils& utils = CreateTemplateHolder(world);
    engine::Object& main = world.CreateObject("MainController");
    engine::Object& chains = world.CreateObject("SphereControllers");
    auto& driver = main.AddComponent<MainController>();
    driver.sphereControllersObject = &chains;
    driver.loadOnStart = true;
    ShooterScene::Create(world, utils, driver);
}

}  // namespace beadline
