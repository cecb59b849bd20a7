/*
 * Awake creates the shared services if needed and counts the scene entry; Start then saves that
 * count and starts the music.
 */
#include "shell/base_controller.h"

#include "engine/world.h"
#include "shell/c_player_prefs.h"

namespace beadline {

engine::Ref<engine::Object> BaseController::persistentServices;

void BaseController::Awake() {
    // Later controllers find the reference set and create no second services object.
    if (!persistentServices && donotDestroyOnLoad) {
        engine::Object& services = world().Instantiate(*donotDestroyOnLoad);
        world().DontDestroyOnLoad(services);
        persistentServices = &services;
    }
    const std::string key = "numof_enter_scene_" + sceneName;
    // A first entry reads the default 0 and stores 1.
    numofEnterScene = CPlayerPrefs::GetInt(key, 0) + 1;
    CPlayerPrefs::SetInt(key, numofEnterScene);
}

void BaseController::Start() {
    CPlayerPrefs::Save();
    if (music != Music::Type::None)
        if (Music* m = Music::instance.get()) m->Play(music);
}

void BaseController::OnApplicationPause(bool /*paused*/) {
    CPlayerPrefs::Save();
}

}  // namespace beadline
