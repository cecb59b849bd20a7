#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace platform::sdl {
namespace {

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(engine::Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }

void Tint(SDL_Texture* t, engine::Color c) {
    SDL_SetTextureColorMod(t, To8(c.r), To8(c.g), To8(c.b));
    SDL_SetTextureAlphaMod(t, To8(c.a));
}

}  // namespace

/// World-to-logical-pixel mapping of the play camera for one frame.
struct SdlRenderer::View {
    engine::Vec2 centre{0.0f};
    float pixelsPerUnit = 96.0f;  // 960 logical pixels over 2 × half-height 5
    engine::Vec2 screen{540.0f, 960.0f};

    engine::Vec2 ToScreen(engine::Vec3 p) const {
        return {screen.x * 0.5f + (p.x - centre.x) * pixelsPerUnit,
                screen.y * 0.5f - (p.y - centre.y) * pixelsPerUnit};
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::vector<content::ArtImage>& art,
                         std::string fontFile)
    : renderer_(renderer) {
    // Art is painted small and soft; linear filtering keeps it smooth at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    for (const content::ArtImage& img : art) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (tex == nullptr) {
            engine::Log().warn("render: cannot make texture {}: {}", img.name, SDL_GetError());
            continue;
        }
        SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        sprites_[img.name] = Sprite{tex, img.width, img.height, img.pixelsPerUnit, img.pivotX, img.pivotY, img.border};
    }
    text_ = std::make_unique<SdlText>(renderer_, std::move(fontFile));
}

SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (auto& [name, s] : sprites_) SDL_DestroyTexture(s.texture);
}

bool SdlRenderer::HasSprite(std::string_view name) const { return Find(name) != nullptr; }

const SdlRenderer::Sprite* SdlRenderer::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
}

void SdlRenderer::Render(engine::World& world) {
    draws_ = 0;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const engine::Vec2 logical = world.input().screenSize();
    box_ = Letterbox::Fit({static_cast<float>(ow), static_cast<float>(oh)}, logical);
    outputScale_ = box_.scale;

    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    // The viewport is given in output pixels (scale 1), then everything draws in logical pixels.
    viewport_ = SDL_Rect{static_cast<int>(std::lround(box_.offset.x)), static_cast<int>(std::lround(box_.offset.y)),
                      static_cast<int>(std::lround(logical.x * box_.scale)),
                      static_cast<int>(std::lround(logical.y * box_.scale))};
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_RenderSetScale(renderer_, box_.scale, box_.scale);

    View view;
    view.screen = logical;
    if (engine::Camera* cam = world.FindObjectOfType<engine::Camera>()) {
        view.centre = engine::Vec2(cam->transform().position());
        view.pixelsPerUnit = logical.y / (2.0f * cam->orthographicSize);
    }
    DrawWorld(world, view);
    DrawUi(world);
}

// --- world --------------------------------------------------------------------------------------

void SdlRenderer::DrawWorld(engine::World& world, const View& view) {
    struct Item {
        int order;
        std::uint32_t seq;
        const engine::SpriteRenderer* sprite;
        const engine::LineRenderer* line;
    };
    std::vector<Item> items;
    std::uint32_t seq = 0;
    world.ForEachObject([&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(c.get())) {
                if (s->visible && !s->sprite.empty() && s->color.a > 0.0f) items.push_back({s->sortingOrder, seq++, s, nullptr});
            } else if (auto* l = dynamic_cast<const engine::LineRenderer*>(c.get())) {
                if (l->visible && l->points.size() >= 2) items.push_back({l->sortingOrder, seq++, nullptr, l});
            }
        }
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const Item& it : items) {
        if (it.sprite != nullptr)
            DrawSprite(*it.sprite, view);
        else
            DrawLine(*it.line, view);
    }
}

void SdlRenderer::DrawSprite(const engine::SpriteRenderer& s, const View& view) {
    const Sprite* sp = Find(s.sprite);
    if (sp == nullptr) return;
    const engine::Transform& t = s.transform();
    const engine::Vec3 scale = t.lossyScale();
    const float w = static_cast<float>(sp->width) / sp->pixelsPerUnit * view.pixelsPerUnit * std::fabs(scale.x);
    const float h = static_cast<float>(sp->height) / sp->pixelsPerUnit * view.pixelsPerUnit * std::fabs(scale.y);
    if (w <= 0.0f || h <= 0.0f) return;
    const engine::Vec2 at = view.ToScreen(t.position());
    const engine::Vec3 right = t.right();
    // World angles run counter-clockwise with y up; SDL's run clockwise with y down.
    const double angle = -std::atan2(right.y, right.x) * 180.0 / 3.14159265358979323846;
    int flip = SDL_FLIP_NONE;
    if (s.flipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
    if (s.flipY != (scale.y < 0.0f)) flip |= SDL_FLIP_VERTICAL;
    const float px = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f - sp->pivotX : sp->pivotX;
    const float py = (flip & SDL_FLIP_VERTICAL) ? 1.0f - sp->pivotY : sp->pivotY;
    SDL_FPoint centre{px * w, py * h};
    SDL_FRect dst{at.x - centre.x, at.y - centre.y, w, h};
    Tint(sp->texture, s.color);
    SDL_RenderCopyExF(renderer_, sp->texture, nullptr, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
    ++draws_;
}

void SdlRenderer::DrawLine(const engine::LineRenderer& l, const View& view) {
    const Sprite* sp = l.sprite.empty() ? nullptr : Find(l.sprite);
    const SDL_Color col = ToSdl(l.color);
    const float half = l.width * 0.5f * view.pixelsPerUnit;
    vertices_.clear();
    indices_.clear();
    const std::size_t n = l.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec2 p = view.ToScreen(l.points[i]);
        const engine::Vec2 prev = view.ToScreen(l.points[i == 0 ? 0 : i - 1]);
        const engine::Vec2 next = view.ToScreen(l.points[i + 1 == n ? n - 1 : i + 1]);
        engine::Vec2 dir = next - prev;
        const float len = glm::length(dir);
        if (len < 1e-4f) continue;  // repeated point: the neighbours carry the ribbon
        dir /= len;
        const engine::Vec2 normal(-dir.y, dir.x);
        const engine::Vec2 a = p + normal * half, b = p - normal * half;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{{a.x, a.y}, col, {0.5f, 0.0f}});
        vertices_.push_back(SDL_Vertex{{b.x, b.y}, col, {0.5f, 1.0f}});
        if (base >= 2) {
            indices_.insert(indices_.end(), {base - 2, base - 1, base, base - 1, base + 1, base});
        }
    }
    if (!indices_.empty()) {
        SDL_Texture* tex = sp != nullptr ? sp->texture : nullptr;
        if (tex != nullptr) Tint(tex, engine::Color::White());  // the vertex colour tints
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++draws_;
    }
    if (!l.endSprite.empty()) {
        if (const Sprite* end = Find(l.endSprite)) {
            const engine::Vec2 p = view.ToScreen(l.points.back());
            const float size = l.endSize * view.pixelsPerUnit;
            const float aspect = static_cast<float>(end->height) / static_cast<float>(std::max(1, end->width));
            SDL_FRect dst{p.x - size * 0.5f, p.y - size * aspect * 0.5f, size, size * aspect};
            Tint(end->texture, engine::Color::White());
            SDL_RenderCopyF(renderer_, end->texture, nullptr, &dst);
            ++draws_;
        }
    }
}

void SdlRenderer::DrawImageRect(const Sprite& s, SDL_FRect dst, engine::Color c) {
    Tint(s.texture, c);
    if (s.border <= 0) {
        SDL_RenderCopyF(renderer_, s.texture, nullptr, &dst);
        ++draws_;
        return;
    }
    // Nine slices: corners keep their shape, edges stretch one way, the middle both ways. The
    // border shows at half its pixel size (art is painted at twice the logical resolution) and
    // shrinks for rectangles too small to hold two borders.
    const float b = static_cast<float>(s.border);
    float d = std::min({b * 0.5f, dst.w * 0.5f, dst.h * 0.5f});
    const float sx[4] = {0.0f, b, static_cast<float>(s.width) - b, static_cast<float>(s.width)};
    const float sy[4] = {0.0f, b, static_cast<float>(s.height) - b, static_cast<float>(s.height)};
    const float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                         static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            SDL_FRect out{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || out.w <= 0.0f || out.h <= 0.0f) continue;
            SDL_RenderCopyF(renderer_, s.texture, &src, &out);
        }
    }
    ++draws_;
}

// --- interface ----------------------------------------------------------------------------------

void SdlRenderer::DrawUi(engine::World&) {}

void SdlRenderer::DrawUiObject(engine::World&, engine::Object&, float) {}

}  // namespace platform::sdl
