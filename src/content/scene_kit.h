#pragma once
// Pieces every scene shares: the camera, the canvas root, the backdrop, the persistent services.
#include <string_view>

#include "engine/object.h"

namespace content {

/// The play camera at the origin.
engine::Object& AddCamera(engine::World& world);
/// A full-screen interface root with the backdrop picture `backdrop` (none when empty).
engine::Object& AddCanvas(engine::World& world, std::string_view name, std::string_view backdrop);
/// Creates the persistent services object when no scene has done so yet.
void EnsureServices(engine::World& world);

}  // namespace content
