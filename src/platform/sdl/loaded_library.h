#pragma once

// The functions of a library opened at run time (SDL_LoadObject) instead of linked.

#include <SDL.h>

#include <string>

namespace platform::sdl {

/// Sets `fn` to the function `name` of `library`. A missing one leaves `fn` null and, if
/// `missing` is still empty, names it there ("no TTF_Init").
template <typename Fn>
void LoadFunction(void* library, Fn& fn, const char* name, std::string& missing) {
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (fn == nullptr && missing.empty()) missing = std::string("no ") + name;
}

}  // namespace platform::sdl
