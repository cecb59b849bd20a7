#pragma once
// Scene changes (with or without the screen fade) and rating the game.
#include <string>

namespace beadline {

class CUtils {
  public:
    static constexpr int MAP_SCENE = 1;
    static constexpr int LEVEL_SCENE = 2;
    static constexpr std::string_view RATE_GAME_KEY = "rate_game";

    /// With the fader: ScreenFader::instance->GotoScene; otherwise the scene is replaced at the
    /// end of this frame. A faded change without a fader is a scene-data fault: it is logged and
    /// the scene changes without the fade.
    static void LoadScene(int sceneIndex, bool useScreenFader);
    /// LoadScene with the index of the scene now loaded.
    static void ReloadScene(bool useScreenFader);

    /// The game's store page, a build setting the front end installs ("" until then).
    static std::string storeUrl;
    /// Opens the store page and stores "rate_game" = true.
    static void RateGame();
};

}  // namespace beadline
