#pragma once
// The persistent services object: created by the first scene controller that starts and kept
// across scene changes. It carries the dialog controller with the game's dialog templates, the
// overlay, the toast, the advertisement manager, music, sound and the screen fader.
#include "engine/object.h"

namespace content {

engine::Template ServicesTemplate();

}  // namespace content
