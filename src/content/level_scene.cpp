#include "content/level_scene.h"

#include "content/ball_templates.h"
#include "engine/camera.h"
#include "level/main_controller.h"

namespace beadline {

void BuildLevelScene(engine::World& world) {
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    CreateTemplateHolder(world);
    engine::Object& main = world.CreateObject("MainController");
    engine::Object& chains = world.CreateObject("SphereControllers");
    auto& driver = main.AddComponent<MainController>();
    driver.sphereControllersObject = &chains;
    driver.loadOnStart = true;
}

}  // namespace beadline
