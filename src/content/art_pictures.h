#pragma once
// The game's art as the render backend's picture source.
#include <memory>

#include "engine/pictures.h"

namespace content {

/// Paints the art on request; balls, their covers and marks share one sheet and the bursts and
/// effects another, so a screen full of balls goes out in a few batches. Nothing is painted
/// ahead: a level holds the pictures it shows, not the others'.
std::shared_ptr<const engine::PictureSource> ArtPictures();

}  // namespace content
