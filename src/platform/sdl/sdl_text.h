#pragma once
// Text for the renderer: a system font found through fontconfig (DejaVu Sans when fontconfig
// finds nothing), set to each pixel size asked for, and a cache of rendered labels as
// textures. SDL_ttf and fontconfig are loaded at run time, not linked. Labels are rendered white
// and tinted when drawn. Without any font, Draw does nothing (one log line): the game stays
// playable without words.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace platform::sdl {

class SdlText {
  public:
    /// A font file looked up and opened, ready for an SdlText. Finding the system font, loading
    /// SDL_ttf and opening the face take milliseconds, so a window opens its face on another
    /// thread while it waits on the display.
    class Face {
      public:
        /// `fontFile` (empty: the system font) opened; a face without a font, the reason in
        /// `problem()`, when SDL_ttf or the file cannot be had.
        static Face Open(std::string fontFile = {});
        Face() = default;
        Face(Face&& other) noexcept;
        Face& operator=(Face&& other) = delete;
        ~Face();
        const std::string& problem() const { return problem_; }

      private:
        friend class SdlText;
        static constexpr int OPEN_SIZE = 32;
        std::string file_, problem_;
        _TTF_Font* font_ = nullptr;  // set to OPEN_SIZE pixels
        bool started_ = false;       // holds one start of SDL_ttf
    };

    /// `fontFile` overrides the font lookup (tests use a fixed file); empty looks one up.
    SdlText(SDL_Renderer* renderer, std::string fontFile = {});
    SdlText(SDL_Renderer* renderer, Face face);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool available() const { return face_.font_ != nullptr; }
    const std::string& fontFile() const { return face_.file_; }

    struct Label {
        SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next EndFrame
        int width = 0, height = 0;       // pixels of the texture
    };
    /// The white label for `text` at `pixelSize`, rendered on first use.
    Label Get(std::string_view text, int pixelSize);
    /// Drops labels not used for a while, and the least recently used beyond MAX_BYTES (call
    /// once per presented frame).
    void EndFrame();

    /// Label pixels the cache keeps across frames at most: a screen's labels fit many times
    /// over, a score that changes every frame cannot pile textures up.
    static constexpr std::size_t MAX_BYTES = 2u << 20;
    /// Bytes of all cached labels' pixels.
    std::size_t bytes() const { return bytes_; }
    std::size_t labelCount() const { return cache_.size(); }

    /// The font file the lookup picks: fontconfig's best bold sans-serif, else DejaVu Sans.
    static std::string FindSystemFont();

  private:
    _TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    Face face_;
    int fontSize_ = Face::OPEN_SIZE;  // what face_ is set to
    struct Entry {
        Label label;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::sdl
