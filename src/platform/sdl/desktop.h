#pragma once
// The desktop front end: an SDL2 window titled "Beadline" (portrait 540 × 960 logical pixels,
// resizable, letterboxed, high-DPI aware, F11 for desktop fullscreen), its renderer, the audio
// device and the application host, and the main loop that drives a World:
//   - real time is turned into fixed 1/60 s steps by a FrameClock (at most 5 steps per
//     presented frame), then the frame is drawn once and presented;
//   - mouse and touch become pointer events in logical pixels (origin top-left), Escape and the
//     Android back key become the back key;
//   - losing focus or being minimised calls World::ApplicationPause(true), getting it back
//     ApplicationPause(false); while minimised no steps run and no time piles up.
// The World is the caller's; Attach installs this front end's services in it. When there is no
// display, Create picks SDL's offscreen (then dummy) video driver and the software renderer.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clips.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/sdl_app_host.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace engine {
class World;
}

namespace platform::sdl {

struct DesktopConfig {
    int windowWidth = 540;  // initial size in window points; shrunk to fit the display
    int windowHeight = 960;
    bool software = false;  // force the software renderer (byte-stable pictures)
    bool vsync = true;
    bool audio = true;       // open an audio device
    bool hidden = false;     // no visible window (screenshots, tests)
    bool fitDisplay = true;  // shrink the window to fit a short display (not for screenshots)
    std::string fontFile;    // empty: the system font
    std::shared_ptr<const engine::PictureSource> pictures;  // what the renderer draws pictures from
};

class Desktop {
  public:
    /// Opens SDL, the window and the renderer. Null with `error` set when
    /// no window can be made.
    static std::unique_ptr<Desktop> Create(const DesktopConfig& config, std::string& error);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Installs the audio device, the application host and the system's calendar clock in
    /// `world` and sets its screen size to the logical 540 × 960.
    void Attach(engine::World& world, std::shared_ptr<const engine::AudioClipLibrary> clips);

    /// Runs frames until the window closes or the game quits; returns the exit code.
    int Run(engine::World& world);
    /// One presented frame: events, the steps real time asks for, drawing, presenting. Returns
    /// false once the game should end.
    bool Frame(engine::World& world);
    /// Draws the world without stepping or presenting (for screenshots).
    void Draw(engine::World& world);
    void Present();
    /// Saves the logical screen as drawn by the last Draw as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    /// Turns one SDL event into input, pause hooks, fullscreen or quit.
    void HandleEvent(const SDL_Event& e, engine::World& world);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SdlRenderer& renderer() { return *gameRenderer_; }
    const char* rendererName() const;
    bool quitRequested() const;

    /// Called before every fixed step Frame runs (a bot's input, say).
    std::function<void()> beforeStep;

  private:
    Desktop() = default;
    void SetPaused(engine::World& world, bool focusLost, bool minimised);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> gameRenderer_;
    std::shared_ptr<SdlAudio> audio_;
    std::shared_ptr<SdlAppHost> host_;
    bool audioWanted_ = true;
    FrameClock clock_;
    std::uint64_t lastCounter_ = 0;
    bool quit_ = false;
    bool focusLost_ = false, minimised_ = false, paused_ = false;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace platform::sdl
