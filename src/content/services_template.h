#pragma once
// The persistent services object: made by the first scene controller that starts (from its
// `donotDestroyOnLoad` template) and kept across scene changes. It carries the advertisement
// manager, the dialog controller with the game's dialog templates, the overlay behind the
// dialogs, the toast, music and sound with the game's clips, and the screen fader.
#include "engine/object.h"

namespace content {

engine::Template ServicesTemplate();

}  // namespace content
