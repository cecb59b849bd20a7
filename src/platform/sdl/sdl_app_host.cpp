/*
 * Forwards host requests to SDL; a failed open is only logged, not reported to the caller.
 */
#include "platform/sdl/sdl_app_host.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace platform::sdl {

void SdlAppHost::OpenUrl(std::string_view url) {
    // A string_view may lack the terminating null SDL needs, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        engine::Log().warn("app: cannot open {}: {}", url, SDL_GetError());
}

void SdlAppHost::KeepScreenAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform::sdl
