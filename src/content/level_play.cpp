/*
 * Puts a level's play objects together in dependency order: the template holder comes first
 * because the attack looks and the shooter draw on it, and the driver comes before the objects
 * linked to it.
 */
#include "content/level_play.h"

#include "content/attack_looks.h"
#include "content/ball_templates.h"
#include "content/boss_views.h"
#include "content/field_views.h"
#include "content/shooter_scene.h"
#include "level/main_controller.h"
#include "level/play_invariants.h"

namespace beadline {

void BuildLevelPlay(engine::World& world, const std::function<void(MainController&)>& setUp) {
    MonoUtils& utils = CreateTemplateHolder(world);
    content::SetUpBossLooks();
    InstallAttackLooks(utils);
    // Built from a template so that the settings are in place when the driver wakes.
    engine::Object& main = world.Instantiate({"MainController", [&](engine::Object& o) {
                                                  auto& driver = o.AddComponent<MainController>();
                                                  driver.loadOnStart = true;
                                                  // Runs after loadOnStart is set, so setUp may
                                                  // override it; an empty function is skipped.
                                                  if (setUp) setUp(driver);
                                              }});
    auto& driver = *main.GetComponent<MainController>();
    if constexpr (engine::World::kFrameChecks) main.AddComponent<PlayInvariants>();
    // Linked only after Instantiate returns, so setUp cannot use this object yet.
    driver.sphereControllersObject = &world.CreateObject("SphereControllers");
    driver.sphereControllersObject->AddComponent<FloorView>();
    ShooterScene::Create(world, utils, driver);
}

}  // namespace beadline
