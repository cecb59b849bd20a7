#include "platform/sdl/sdl_text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/log.h"

namespace platform::sdl {
namespace {

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Labels unused for this many frames are freed (about two seconds).
constexpr std::uint64_t KEEP_FRAMES = 120;

std::size_t BytesOf(const SdlText::Label& l) {
    return static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) * 4;
}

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
    bool all = true;
    auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
            SDL_LoadFunction(library, name));
        all = all && fn != nullptr;
    };
    bind(fc.Init, "FcInit");
    bind(fc.Fini, "FcFini");
    bind(fc.NameParse, "FcNameParse");
    bind(fc.ConfigSubstitute, "FcConfigSubstitute");
    bind(fc.DefaultSubstitute, "FcDefaultSubstitute");
    bind(fc.FontMatch, "FcFontMatch");
    bind(fc.PatternGetString, "FcPatternGetString");
    bind(fc.PatternDestroy, "FcPatternDestroy");
    std::string found;
    if (all && fc.Init()) {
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

SdlText::SdlText(SDL_Renderer* renderer, std::string fontFile) : renderer_(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log().warn("text: SDL_ttf failed to start ({}); text is not drawn", TTF_GetError());
        return;
    }
    fontFile_ = fontFile.empty() ? FindSystemFont() : std::move(fontFile);
    if (!FileExists(fontFile_)) {
        engine::Log().warn("text: no font found; text is not drawn");
        fontFile_.clear();
    }
}

SdlText::~SdlText() {
    for (auto& [key, e] : cache_) SDL_DestroyTexture(e.label.texture);
    if (font_ != nullptr) TTF_CloseFont(font_);
    if (TTF_WasInit() != 0) TTF_Quit();
}

TTF_Font* SdlText::Font(int pixelSize) {
    // One open font, set to each size as labels need it: every size opened on its own would
    // hold a copy of the face (a few hundred kilobytes each), and labels are rendered once.
    if (font_ == nullptr) {
        font_ = TTF_OpenFont(fontFile_.c_str(), pixelSize);
        if (font_ == nullptr) {
            engine::Log().warn("text: cannot open font {} ({}); text is not drawn", fontFile_,
                               TTF_GetError());
            fontFile_.clear();
            return nullptr;
        }
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        fontSize_ = pixelSize;
    }
    if (fontSize_ != pixelSize) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) {
            engine::Log().warn("text: cannot set the font to {} px ({})", pixelSize,
                               TTF_GetError());
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_;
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
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255});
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
    const auto drop = [this](auto it) {
        if (it->second.label.texture != nullptr) {
            bytes_ -= BytesOf(it->second.label);
            SDL_DestroyTexture(it->second.label.texture);
        }
        return cache_.erase(it);
    };
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.lastUsed > KEEP_FRAMES ? drop(it) : std::next(it);
    if (bytes_ <= MAX_BYTES) return;
    // The frame is out, so even its own labels may go: the oldest first.
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    byAge.reserve(cache_.size());
    for (const auto& [key, e] : cache_) byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUsed, key] : byAge) {
        if (bytes_ <= MAX_BYTES) break;
        drop(cache_.find(key));
    }
}

}  // namespace platform::sdl
