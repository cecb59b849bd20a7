/*
 * Small building steps shared by the scenes; SetUpSceneController only fills in fields, so callers
 * run it inside the template, before the controller wakes.
 */
#include "content/scene_kit.h"

#include "content/services_template.h"
#include "content/ui_kit.h"
#include "engine/camera.h"

namespace content {

void SetUpSceneController(beadline::BaseController& controller, std::string_view sceneName,
                          beadline::Music::Type music) {
    controller.donotDestroyOnLoad = ServicesTemplate();
    controller.sceneName = std::string(sceneName);
    controller.music = music;
}

engine::Object& AddCamera(engine::World& world) {
    engine::Object& o = world.CreateObject("Main Camera");
    o.transform().SetPosition({0.0f, 0.0f, -10.0f});
    o.AddComponent<engine::Camera>();
    return o;
}

engine::Object& AddCanvas(engine::World& world, std::string_view name, std::string_view backdrop) {
    engine::Object& canvas = world.CreateObject(std::string(name));
    auto& rt = canvas.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners, a zero size difference makes the canvas match its
    // parent area exactly.
    rt.sizeDelta = {0.0f, 0.0f};
    // An empty name adds no Image, so overlay canvases stay clear.
    if (!backdrop.empty()) AddImage(canvas, backdrop);
    return canvas;
}

}  // namespace content
