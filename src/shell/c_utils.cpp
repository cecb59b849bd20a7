/*
 * Changes scenes, directly through the World or by way of the screen fader, and handles the
 * request to rate the game. ReloadScene passes the active index to LoadScene, so both share the
 * same fallback when no fader exists.
 */
#include "shell/c_utils.h"

#include "engine/log.h"
#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/screen_fader.h"

namespace beadline {

std::string CUtils::storeUrl;

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
    if (useScreenFader) {
        if (ScreenFader::instance) {
            ScreenFader::instance->GotoScene(sceneIndex);
            // The fader takes over the change, so the direct load below must not run too.
            return;
        }
        engine::Log().error("scene {}: a faded change was asked for but there is no screen fader",
                            sceneIndex);
    }
    engine::World::Current().LoadScene(sceneIndex);
}

void CUtils::ReloadScene(bool useScreenFader) {
    LoadScene(engine::World::Current().activeSceneIndex(), useScreenFader);
}

void CUtils::RateGame() {
    if (storeUrl.empty()) {
        engine::Log().warn("rate: no store page address is set for this build");
    } else {
        engine::World::Current().services().app->OpenUrl(storeUrl);
    }
    // Set whether or not a store page could be opened.
    CPlayerPrefs::SetBool(RATE_GAME_KEY, true);
}

}  // namespace beadline
