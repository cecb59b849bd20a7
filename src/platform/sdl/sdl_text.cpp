#include "platform/sdl/sdl_text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/loaded_library.h"

namespace platform::sdl {
namespace {

// Follows symbolic links, and rejects an empty path, a directory or a device.
bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Labels unused for this many frames are freed (about two seconds).
constexpr std::uint64_t KEEP_FRAMES = 120;

// Four bytes per pixel: a 200 × 30 label counts as 24,000 bytes.
std::size_t BytesOf(const SdlText::Label& l) {
    return static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) * 4;
}

// SDL_ttf is loaded when the first face is opened, not linked: with FreeType, HarfBuzz and GLib
// it is a dozen libraries that would otherwise be loaded and relocated before the window starts
// to open, and the window opens its face on another thread meanwhile. Loaded once for the
// process and kept.
struct Ttf {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    std::string error;  // why it cannot be used; empty when it can

    static const Ttf& Get() {
        static const Ttf ttf = [] {
            Ttf t;
            void* library = SDL_LoadObject("libSDL2_ttf-2.0.so.0");
            if (library == nullptr) {
                t.error = SDL_GetError();
                return t;
            }
            auto bind = [&](auto& fn, const char* name) {
                LoadFunction(library, fn, name, t.error);
            };
            bind(t.Init, "TTF_Init");
            bind(t.Quit, "TTF_Quit");
            bind(t.OpenFont, "TTF_OpenFont");
            bind(t.CloseFont, "TTF_CloseFont");
            bind(t.SetFontHinting, "TTF_SetFontHinting");
            bind(t.SetFontSize, "TTF_SetFontSize");
            bind(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
            return t;
        }();
        return ttf;
    }
};

// fontconfig is loaded for the one lookup and unloaded after it, not linked: nothing else uses
// it, and linked it would be loaded and relocated before the window opens and keep its pages
// (and its XML parser's) for the whole game.
std::string FontconfigMatch(const char* query) {
    void* library = SDL_LoadObject("libfontconfig.so.1");
    if (library == nullptr) return {};
    struct {
        decltype(&FcInit) Init;
        decltype(&FcFini) Fini;
        decltype(&FcNameParse) NameParse;
        decltype(&FcConfigSubstitute) ConfigSubstitute;
        decltype(&FcDefaultSubstitute) DefaultSubstitute;
        decltype(&FcFontMatch) FontMatch;
        decltype(&FcPatternGetString) PatternGetString;
        decltype(&FcPatternDestroy) PatternDestroy;
    } fc{};
    std::string missing;
    auto bind = [&](auto& fn, const char* name) { LoadFunction(library, fn, name, missing); };
    bind(fc.Init, "FcInit");
    bind(fc.Fini, "FcFini");
    bind(fc.NameParse, "FcNameParse");
    bind(fc.ConfigSubstitute, "FcConfigSubstitute");
    bind(fc.DefaultSubstitute, "FcDefaultSubstitute");
    bind(fc.FontMatch, "FcFontMatch");
    bind(fc.PatternGetString, "FcPatternGetString");
    bind(fc.PatternDestroy, "FcPatternDestroy");
    std::string found;
    if (missing.empty() && fc.Init()) {
        if (FcPattern* pattern = fc.NameParse(reinterpret_cast<const FcChar8*>(query))) {
            fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
            fc.DefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = fc.FontMatch(nullptr, pattern, &result)) {
                FcChar8* file = nullptr;
                if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                    file != nullptr)
                    found = reinterpret_cast<const char*>(file);
                fc.PatternDestroy(match);
            }
            fc.PatternDestroy(pattern);
        }
        fc.Fini();  // its caches go back before the library does
    }
    SDL_UnloadObject(library);
    return found;
}

}  // namespace

std::string SdlText::FindSystemFont() {
    const std::string found = FontconfigMatch("sans-serif:weight=bold");
    // Only TrueType/OpenType files load in SDL_ttf; anything else falls back.
    auto endsWith = [](const std::string& s, std::string_view e) {
        return s.size() >= e.size() && std::string_view(s).substr(s.size() - e.size()) == e;
    };
    if (FileExists(found) &&
        (endsWith(found, ".ttf") || endsWith(found, ".otf") || endsWith(found, ".TTF")))
        return found;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (FileExists(path)) return path;
    return {};
}

SdlText::Face SdlText::Face::Open(std::string fontFile) {
    Face face;
    const Ttf& ttf = Ttf::Get();
    if (!ttf.error.empty()) {
        face.problem_ = "SDL_ttf cannot be loaded (" + ttf.error + ")";
        return face;
    }
    if (ttf.Init() != 0) {
        face.problem_ = std::string("SDL_ttf failed to start (") + SDL_GetError() + ")";
        return face;
    }
    face.started_ = true;
    face.file_ = fontFile.empty() ? FindSystemFont() : std::move(fontFile);
    if (!FileExists(face.file_)) {
        face.problem_ = "no font found";
        face.file_.clear();
        return face;
    }
    // One open font, set to each size as labels need it: every size opened on its own would
    // hold a copy of the face (a few hundred kilobytes each), and labels are rendered once.
    face.font_ = ttf.OpenFont(face.file_.c_str(), OPEN_SIZE);
    if (face.font_ == nullptr) {
        face.problem_ = "cannot open font " + face.file_ + " (" + SDL_GetError() + ")";
        face.file_.clear();
        return face;
    }
    ttf.SetFontHinting(face.font_, TTF_HINTING_LIGHT);
    return face;
}

SdlText::Face::Face(Face&& other) noexcept
    : file_(std::move(other.file_)),
      problem_(std::move(other.problem_)),
      font_(std::exchange(other.font_, nullptr)),
      started_(std::exchange(other.started_, false)) {}

SdlText::Face::~Face() {
    if (font_ != nullptr) Ttf::Get().CloseFont(font_);
    if (started_) Ttf::Get().Quit();
}

SdlText::SdlText(SDL_Renderer* renderer, std::string fontFile)
    : SdlText(renderer, Face::Open(std::move(fontFile))) {}

SdlText::SdlText(SDL_Renderer* renderer, Face face) : renderer_(renderer), face_(std::move(face)) {
    if (!available())
        engine::Log().warn("text: {}; text is not drawn",
                           face_.problem_.empty() ? "no font" : face_.problem_);
}

SdlText::~SdlText() {
    for (auto& [key, e] : cache_) SDL_DestroyTexture(e.label.texture);
}

TTF_Font* SdlText::Font(int pixelSize) {
    if (fontSize_ != pixelSize) {
        if (Ttf::Get().SetFontSize(face_.font_, pixelSize) != 0) {
            engine::Log().warn("text: cannot set the font to {} px ({})", pixelSize,
                               SDL_GetError());
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return face_.font_;
}

SdlText::Label SdlText::Get(std::string_view text, int pixelSize) {
    if (!available() || text.empty()) return {};
    pixelSize = std::max(4, std::min(pixelSize, 512));
    std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.label;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) return {};
    std::string str(text);
    SDL_Surface* surface =
        Ttf::Get().RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255});
    Label label;
    if (surface != nullptr) {
        label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        label.width = surface->w;
        label.height = surface->h;
        SDL_FreeSurface(surface);
        if (label.texture != nullptr) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    }
    if (label.texture != nullptr) bytes_ += BytesOf(label);
    cache_.emplace(std::move(key), Entry{label, frame_});
    return label;
}

void SdlText::EndFrame() {
    ++frame_;
    // Returns the iterator after the erased entry, which lets the loop below erase while it walks.
    const auto drop = [this](auto it) {
        if (it->second.label.texture != nullptr) {
            bytes_ -= BytesOf(it->second.label);
            SDL_DestroyTexture(it->second.label.texture);
        }
        return cache_.erase(it);
    };
    // A label last used in frame 10 survives while the counter is at most 130 and goes when it
    // reaches 131.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.lastUsed > KEEP_FRAMES ? drop(it) : std::next(it);
    if (bytes_ <= MAX_BYTES) return;
    // The frame is out, so even its own labels may go: the oldest first.
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    byAge.reserve(cache_.size());
    // Keys are copied because erasing an entry destroys the key stored in the map. Entries of
    // equal age sort by key.
    for (const auto& [key, e] : cache_) byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUsed, key] : byAge) {
        if (bytes_ <= MAX_BYTES) break;
        drop(cache_.find(key));
    }
}

}  // namespace platform::sdl
