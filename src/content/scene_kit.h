#pragma once
// Pieces every scene shares: the scene controller, the camera, the canvas root with its
// backdrop.
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/world.h"
#include "shell/base_controller.h"
#include "shell/music.h"

namespace content {

/// Gives a scene controller its scene settings: the persistent services template (the first
/// controller that wakes makes the services object from it), the scene's name and its track.
void SetUpSceneController(beadline::BaseController& controller, std::string_view sceneName,
                          beadline::Music::Type music);

/// Creates the scene's controller of type C on its own object, set up before it wakes (the
/// level driver is set up the same way, through BuildLevelPlay).
template <class C>
C& AddSceneController(engine::World& world, std::string_view sceneName,
                      beadline::Music::Type music) {
    engine::Object& o = world.Instantiate(
        {std::string(sceneName) + "Controller", [sceneName, music](engine::Object& obj) {
             SetUpSceneController(obj.AddComponent<C>(), sceneName, music);
         }});
    return *o.GetComponent<C>();
}

/// The play camera at the origin.
engine::Object& AddCamera(engine::World& world);
/// A full-screen interface root with the backdrop picture `backdrop` (none when empty).
engine::Object& AddCanvas(engine::World& world, std::string_view name, std::string_view backdrop);

}  // namespace content
