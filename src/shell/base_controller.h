#pragma once
// BaseController: the base of every scene controller (home, map, level). The first one created
// makes the persistent services object from its template; each counts the entries into its
// scene, flushes the preference store when the scene starts and whenever the application is
// paused or resumed, and plays its scene's music track.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "shell/music.h"

namespace beadline {

class BaseController : public engine::Component {
  public:
    /// The persistent services object, once some scene controller has made it.
    static engine::Ref<engine::Object> persistentServices;

    std::optional<engine::Template> donotDestroyOnLoad;
    std::string sceneName;
    Music::Type music = Music::Type::None;
    int numofEnterScene = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace beadline
