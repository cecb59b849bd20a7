// The baseline of the cold-start figure: a bare SDL2 program that opens the game's window (same
// title, size and flags, the renderer SDL picks) and presents one cleared frame. Prints the
// milliseconds from BEADLINE_T0 (nanoseconds since the epoch, set by bench/sdl_cold_start.sh)
// to the presented frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w =
        SDL_CreateWindow("Beadline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
          : nullptr;
    if (r == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 15, 13, 25, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const char* t0 = std::getenv("BEADLINE_T0");
    const double ms =
        t0 == nullptr ? 0.0
                      : (static_cast<double>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) -
                         std::strtod(t0, nullptr)) /
                            1e6;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    std::printf("first-frame-ms %.2f renderer %s\n", ms, info.name);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
