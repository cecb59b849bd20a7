#pragma once
// The game's art as the render backend's picture source.
#include <memory>

#include "engine/pictures.h"

namespace content {

/// Paints the art on request; balls, their covers and marks share one sheet and the bursts and
/// effects another, so a screen full of balls goes out in a few batches. Backdrops are left out
/// of the paint-ahead list: a level shows one of them, and painting all would only hold memory.
std::shared_ptr<const engine::PictureSource> ArtPictures();

}  // namespace content
