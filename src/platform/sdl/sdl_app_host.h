#pragma once
// engine::AppHost for the desktop: addresses open in the user's browser, Quit ends the main
// loop after the current frame, and the screen saver is held off while asked.
#include "engine/services.h"

namespace platform::sdl {

class SdlAppHost final : public engine::AppHost {
  public:
    void OpenUrl(std::string_view url) override;
    void Quit() override { quit_ = true; }
    void KeepScreenAwake(bool on) override;
    bool quitRequested() const override { return quit_; }

  private:
    bool quit_ = false;
};

}  // namespace platform::sdl
