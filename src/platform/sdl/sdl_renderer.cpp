#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "chain/khien_ball.h"
#include "chain/sphere_controller.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shooter/ball_shooter.h"

namespace platform::sdl {
namespace {

Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(engine::Color c) {
    return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
}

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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), ahead_(content::art::AllNames()) {
    // Art is painted small and soft; linear filtering keeps it smooth at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    text_ = std::make_unique<SdlText>(renderer_, std::move(fontFile));
}

SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (auto& [name, s] : sprites_) SDL_DestroyTexture(s.texture);
    for (auto& [chain, pic] : tracks_) SDL_DestroyTexture(pic.texture);
}

const SdlRenderer::Sprite* SdlRenderer::Make(const content::ArtImage& img) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (tex == nullptr) {
        engine::Log().warn("render: cannot make texture {}: {}", img.name, SDL_GetError());
        unknown_[img.name] = true;
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &(sprites_[img.name] = Sprite{tex, img.width, img.height, img.pixelsPerUnit, img.pivotX,
                                         img.pivotY, img.border});
}

const SdlRenderer::Sprite* SdlRenderer::Find(std::string_view name) {
    const std::string key(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return &it->second;
    if (unknown_.count(key) != 0) return nullptr;
    if (std::optional<content::ArtImage> img = content::PaintArt(name)) return Make(*img);
    engine::Log().warn("render: no sprite named '{}'", name);
    unknown_[key] = true;
    return nullptr;
}

bool SdlRenderer::PaintAhead(int count) {
    while (count > 0 && !ahead_.empty()) {
        const std::string name = std::move(ahead_.back());
        ahead_.pop_back();
        if (sprites_.count(name) != 0) continue;
        Find(name);
        --count;
    }
    return !ahead_.empty();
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
    viewport_ = SDL_Rect{static_cast<int>(std::lround(box_.offset.x)),
                         static_cast<int>(std::lround(box_.offset.y)),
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

namespace {

constexpr float PI_F = 3.14159265358979f;
constexpr int BACKDROP_ORDER = -1000;  // the level backdrop, under everything
constexpr int TRACK_ORDER = -50;       // the paths, under the balls' shadows
constexpr int CANNON_ORDER = -2;       // under the two balls it holds
constexpr int SHIELD_ORDER = 1;
constexpr int TEXT_ORDER = 100;  // bonus texts over the play field
constexpr float CAPTION_HEIGHT = 64.0f;  // compliments, logical pixels

// How long bursts and effects take to shrink away, seconds.
constexpr double EFFECT_SHRINK_TIME = 0.5;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsEffect(std::string_view sprite) {
    return StartsWith(sprite, "burst_") || StartsWith(sprite, "fx_");
}

// Degrees clockwise on screen for a world direction measured from +x.
double ScreenDegrees(engine::Vec3 dir) {
    return -std::atan2(dir.y, dir.x) * 180.0 / 3.14159265358979323846;
}

}  // namespace

struct SdlRenderer::Item {
    enum class Kind { Sprite, Line, Track, Cannon, Shield, Text };
    int order;
    std::uint32_t seq;
    Kind kind;
    const engine::Component* component;
};

void SdlRenderer::CollectWorld(engine::Object& o, std::vector<Item>& items, std::uint32_t& seq) {
    using Kind = Item::Kind;
    const bool onCanvas = o.GetComponent<engine::RectTransform>() != nullptr;
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        const engine::Component* comp = c.get();
        if (const auto* s = dynamic_cast<const engine::SpriteRenderer*>(comp)) {
            if (s->visible && !s->sprite.empty() && s->color.a > 0.0f)
                items.push_back({o.CompareTag("Quad") ? BACKDROP_ORDER : s->sortingOrder, seq++,
                                 Kind::Sprite, comp});
        } else if (const auto* l = dynamic_cast<const engine::LineRenderer*>(comp)) {
            if (l->visible && l->points.size() >= 2)
                items.push_back({l->sortingOrder, seq++, Kind::Line, comp});
        } else if (dynamic_cast<const beadline::SphereController*>(comp) != nullptr) {
            items.push_back({TRACK_ORDER, seq++, Kind::Track, comp});
        } else if (dynamic_cast<const beadline::BallShooter*>(comp) != nullptr) {
            items.push_back({CANNON_ORDER, seq++, Kind::Cannon, comp});
        } else if (dynamic_cast<const beadline::KhienBall*>(comp) != nullptr) {
            items.push_back({SHIELD_ORDER, seq++, Kind::Shield, comp});
        } else if (!onCanvas && dynamic_cast<const engine::Text*>(comp) != nullptr) {
            items.push_back({TEXT_ORDER, seq++, Kind::Text, comp});
        }
    }
}

void SdlRenderer::DrawWorld(engine::World& world, const View& view) {
    std::vector<Item> items;
    std::uint32_t seq = 0;
    world.ForEachObject([&](engine::Object& o) {
        if (o.activeInHierarchy()) CollectWorld(o, items, seq);
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    seen_.clear();
    for (const Item& it : items) DrawItem(world, it, view);
    std::erase_if(born_, [&](const auto& entry) { return seen_.count(entry.first) == 0; });
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (seen_.count(it->first) != 0) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = tracks_.erase(it);
    }
}

void SdlRenderer::DrawItem(engine::World& world, const Item& it, const View& view) {
    using Kind = Item::Kind;
    switch (it.kind) {
        case Kind::Sprite:
            DrawSprite(world, static_cast<const engine::SpriteRenderer&>(*it.component), view);
            break;
        case Kind::Line:
            DrawLine(static_cast<const engine::LineRenderer&>(*it.component), view);
            break;
        case Kind::Track:
            DrawTrack(*it.component, view);
            break;
        case Kind::Cannon:
            DrawCannon(*it.component, view);
            break;
        case Kind::Shield:
            DrawShield(*it.component, view);
            break;
        case Kind::Text:
            DrawWorldText(static_cast<const engine::Text&>(*it.component), view);
            break;
    }
}

void SdlRenderer::DrawSprite(engine::World& world, const engine::SpriteRenderer& s,
                             const View& view) {
    const engine::Transform& t = s.transform();
    const engine::Vec3 scale = t.lossyScale();
    const engine::Vec2 at = view.ToScreen(t.position());
    engine::Color colour = s.color;

    // Words: big labels that pop in and fade out while the animator plays its clip.
    if (const std::string_view words = content::art::CaptionText(s.sprite); !words.empty()) {
        float k = 1.0f;
        if (const auto* anim = s.object().GetComponent<engine::Animator>()) {
            if (anim->IsInState("Idle")) return;
            const float length = std::max(0.01f, anim->currentStateLength());
            const float f = std::clamp(anim->stateTime() / length, 0.0f, 1.0f);
            k = f < 0.15f ? 0.5f + 0.7f * (f / 0.15f) : (f < 0.25f ? 1.2f - 2.0f * (f - 0.15f) : 1.0f);
            colour.a *= f > 0.7f ? 1.0f - (f - 0.7f) / 0.3f : 1.0f;
        }
        DrawCaption(words, at, CAPTION_HEIGHT, k * std::fabs(scale.y), colour);
        return;
    }

    const Sprite* sp = s.object().CompareTag("Quad") ? Find(content::art::BackdropSprite(s.sprite))
                                                     : Find(s.sprite);
    if (sp == nullptr) return;
    float grow = 1.0f;
    if (IsEffect(s.sprite)) {
        // Bursts flash at full size, then shrink and fade away.
        const engine::Object* key = &s.object();
        seen_.insert(key);
        const double born = born_.try_emplace(key, world.time()).first->second;
        const float age = static_cast<float>((world.time() - born) / EFFECT_SHRINK_TIME);
        if (age >= 1.0f) return;
        grow = age < 0.15f ? 0.7f + 2.0f * age : 1.0f - (age - 0.15f) / 0.85f;
        colour.a *= 1.0f - age * age;
    }
    const float w = static_cast<float>(sp->width) / sp->pixelsPerUnit * view.pixelsPerUnit *
                    std::fabs(scale.x) * grow;
    const float h = static_cast<float>(sp->height) / sp->pixelsPerUnit * view.pixelsPerUnit *
                    std::fabs(scale.y) * grow;
    if (w <= 0.0f || h <= 0.0f) return;
    const double angle = ScreenDegrees(t.right());
    int flip = SDL_FLIP_NONE;
    if (s.flipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
    if (s.flipY != (scale.y < 0.0f)) flip |= SDL_FLIP_VERTICAL;
    const float px = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f - sp->pivotX : sp->pivotX;
    const float py = (flip & SDL_FLIP_VERTICAL) ? 1.0f - sp->pivotY : sp->pivotY;
    SDL_FPoint centre{px * w, py * h};
    SDL_FRect dst{at.x - centre.x, at.y - centre.y, w, h};
    Tint(sp->texture, colour);
    SDL_RenderCopyExF(renderer_, sp->texture, nullptr, &dst, angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    ++draws_;
}

void SdlRenderer::Blit(const Sprite& s, engine::Vec2 at, float size, double degrees,
                       engine::Color c) {
    const float w = static_cast<float>(s.width) * size, h = static_cast<float>(s.height) * size;
    SDL_FPoint centre{s.pivotX * w, s.pivotY * h};
    SDL_FRect dst{at.x - centre.x, at.y - centre.y, w, h};
    Tint(s.texture, c);
    SDL_RenderCopyExF(renderer_, s.texture, nullptr, &dst, degrees, &centre, SDL_FLIP_NONE);
    ++draws_;
}

void SdlRenderer::DrawRibbon(const std::vector<engine::Vec2>& points, float half,
                             const Sprite* sprite, SDL_Color col) {
    vertices_.clear();
    indices_.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec2 p = points[i];
        engine::Vec2 dir = points[i + 1 == n ? n - 1 : i + 1] - points[i == 0 ? 0 : i - 1];
        const float len = glm::length(dir);
        if (len < 1e-4f) continue;  // repeated point: the neighbours carry the ribbon
        dir /= len;
        const engine::Vec2 normal(-dir.y, dir.x);
        const engine::Vec2 a = p + normal * half, b = p - normal * half;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{{a.x, a.y}, col, {0.5f, 0.0f}});
        vertices_.push_back(SDL_Vertex{{b.x, b.y}, col, {0.5f, 1.0f}});
        if (base >= 2)
            indices_.insert(indices_.end(), {base - 2, base - 1, base, base - 1, base + 1, base});
    }
    if (indices_.empty()) return;
    SDL_Texture* tex = sprite != nullptr ? sprite->texture : nullptr;
    if (tex != nullptr) Tint(tex, engine::Color::White());  // the vertex colour tints
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++draws_;
}

void SdlRenderer::DrawLine(const engine::LineRenderer& l, const View& view) {
    const Sprite* sp = l.sprite.empty() ? nullptr : Find(l.sprite);
    points_.clear();
    for (const engine::Vec3& p : l.points) points_.push_back(view.ToScreen(p));
    DrawRibbon(points_, l.width * 0.5f * view.pixelsPerUnit, sp, ToSdl(l.color));
    if (!l.endSprite.empty()) {
        if (const Sprite* end = Find(l.endSprite)) {
            const engine::Vec2 p = view.ToScreen(l.points.back());
            const float size = l.endSize * view.pixelsPerUnit;
            const float aspect =
                static_cast<float>(end->height) / static_cast<float>(std::max(1, end->width));
            SDL_FRect dst{p.x - size * 0.5f, p.y - size * aspect * 0.5f, size, size * aspect};
            Tint(end->texture, engine::Color::White());
            SDL_RenderCopyF(renderer_, end->texture, nullptr, &dst);
            ++draws_;
        }
    }
}

void SdlRenderer::StrokeTrack(const std::vector<engine::Vec2>& points, float half, SDL_Color c) {
    // A round-jointed stroke in one colour: a quad per segment and a disc on every point. Where
    // a tight turn makes pieces overlap they are the same colour, so nothing folds.
    vertices_.clear();
    indices_.clear();
    constexpr int SIDES = 20;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 p = points[i];
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
        for (int k = 0; k < SIDES; ++k) {
            const float a = 2.0f * PI_F * static_cast<float>(k) / SIDES;
            vertices_.push_back(
                SDL_Vertex{{p.x + std::cos(a) * half, p.y + std::sin(a) * half}, c, {0, 0}});
            indices_.insert(indices_.end(), {base, base + 1 + k, base + 1 + (k + 1) % SIDES});
        }
        if (i + 1 == points.size()) break;
        const engine::Vec2 q = points[i + 1];
        engine::Vec2 d = q - p;
        const float len = glm::length(d);
        if (len < 1e-4f) continue;
        const engine::Vec2 n = engine::Vec2(-d.y, d.x) / len * half;
        base = static_cast<int>(vertices_.size());
        for (const engine::Vec2 v : {p + n, p - n, q - n, q + n})
            vertices_.push_back(SDL_Vertex{{v.x, v.y}, c, {0, 0}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlRenderer::DrawTrack(const engine::Component& chain, const View& view) {
    const auto& waypoints = static_cast<const beadline::SphereController&>(chain).waypoints();
    if (waypoints.size() < 2) return;
    seen_.insert(&chain);
    // The track is painted once into a picture of the whole screen and reused while the path,
    // the camera and the output size stay the same.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const std::array<float, 8> key{static_cast<float>(waypoints.size()), waypoints.front().x,
                                   waypoints.front().y, waypoints.back().x, waypoints.back().y,
                                   view.pixelsPerUnit, static_cast<float>(viewport_.w),
                                   static_cast<float>(viewport_.h)};
    TrackPicture& pic = tracks_[&chain];
    if (pic.texture == nullptr || pic.key != key) {
        if (pic.texture != nullptr) SDL_DestroyTexture(pic.texture);
        pic.key = key;
        pic.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                        SDL_TEXTUREACCESS_TARGET, viewport_.w, viewport_.h);
        if (pic.texture == nullptr) return;
        SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, pic.texture);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, box_.scale, box_.scale);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 60, 40, 30, 0);
        SDL_RenderClear(renderer_);
        points_.clear();
        for (const engine::Vec3& w : waypoints) points_.push_back(view.ToScreen(w));
        const float half = 0.35f * view.pixelsPerUnit;
        // Outline, sandy rails, a groove with a darker edge and a lighter bed.
        StrokeTrack(points_, half, SDL_Color{56, 38, 30, 255});
        StrokeTrack(points_, half - 2.5f, SDL_Color{236, 214, 166, 255});
        StrokeTrack(points_, half * 0.74f, SDL_Color{150, 116, 84, 255});
        StrokeTrack(points_, half * 0.68f, SDL_Color{82, 60, 48, 255});
        StrokeTrack(points_, half * 0.5f, SDL_Color{104, 78, 62, 255});
        SDL_SetRenderTarget(renderer_, previous);
        SDL_RenderSetViewport(renderer_, &viewport_);
        SDL_RenderSetScale(renderer_, box_.scale, box_.scale);
    }
    // Drawn in logical pixels over the whole screen; a soft drop under it lifts it off the
    // backdrop.
    SDL_FRect screen{0.0f, 0.0f, view.screen.x, view.screen.y};
    SDL_FRect drop{0.0f, 7.0f, view.screen.x, view.screen.y};
    SDL_SetTextureColorMod(pic.texture, 20, 10, 30);
    SDL_SetTextureAlphaMod(pic.texture, 70);
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &drop);
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, 255);
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &screen);
    ++draws_;
    if (const Sprite* hole = Find(content::art::HOLE)) {
        Blit(*hole, view.ToScreen(waypoints.back()),
             view.pixelsPerUnit / hole->pixelsPerUnit * 0.8f, 0.0, engine::Color::White());
    }
}

void SdlRenderer::DrawCannon(const engine::Component& component, const View& view) {
    const auto& shooter = static_cast<const beadline::BallShooter&>(component);
    const Sprite* base = Find(content::art::CANNON_BASE);
    const Sprite* barrel = Find(content::art::CANNON_BARREL);
    if (base == nullptr || barrel == nullptr) return;
    const engine::Vec3 up = shooter.currentDirection;
    const engine::Vec2 at = view.ToScreen(shooter.transform().position());
    // The animation on the shooting track says what the cannon is doing.
    std::string_view anim;
    float phase = 1.0f;
    if (const engine::SkeletonAnimation* skel = shooter.skeletonAnimation.get()) {
        anim = skel->CurrentAnimation(beadline::BallShooter::SHOOT_TRACK);
        const float length = std::max(0.01f, skel->AnimationLength(anim));
        phase = std::clamp(skel->AnimationTime(beadline::BallShooter::SHOOT_TRACK) / length, 0.0f,
                           1.0f);
    }
    float recoil = 0.0f, size = 1.0f;
    engine::Color tint = engine::Color::White();
    if (StartsWith(anim, "ban")) recoil = 0.2f * std::sin(PI_F * phase);
    if (StartsWith(anim, "begin")) size = 0.3f + 0.7f * phase;
    if (StartsWith(anim, "dongbang") || !shooter.canShoot) tint = {0.62f, 0.85f, 1.0f, 1.0f};
    if (StartsWith(anim, "cantshoot")) tint = {0.72f, 0.45f, 0.45f, 1.0f};
    const float scale = view.pixelsPerUnit * size;
    Blit(*base, at, scale / base->pixelsPerUnit, 0.0, tint);
    // The barrel points along the aim (its picture points up) and kicks back when it fires.
    const engine::Vec2 back = engine::Vec2(-up.x, up.y) * recoil * view.pixelsPerUnit;
    Blit(*barrel, at + back, scale / barrel->pixelsPerUnit, ScreenDegrees(up) + 90.0, tint);
    if (StartsWith(anim, "dongbang")) {
        if (const Sprite* ice = Find(content::art::IceSprite(3)))
            Blit(*ice, at, scale / ice->pixelsPerUnit * 2.6f, 0.0, {1, 1, 1, 0.8f});
    }
}

void SdlRenderer::DrawShield(const engine::Component& component, const View& view) {
    const auto& shield = static_cast<const beadline::KhienBall&>(component);
    const Sprite* sp = Find(content::art::SHIELD);
    if (sp == nullptr) return;
    engine::Color c{0.7f, 0.7f, 0.72f, 0.8f};  // broken
    if (shield.type != beadline::KhienBall::Type::ShieldBroken) {
        const auto rgb = content::art::BallColour(static_cast<int>(shield.type));
        c = {0.35f + 0.65f * rgb[0], 0.35f + 0.65f * rgb[1], 0.35f + 0.65f * rgb[2], 1.0f};
    }
    Blit(*sp, view.ToScreen(shield.transform().position()),
         view.pixelsPerUnit / sp->pixelsPerUnit * shield.transform().lossyScale().y,
         ScreenDegrees(shield.transform().right()), c);
}

void SdlRenderer::DrawCaption(std::string_view words, engine::Vec2 at, float height, float scale,
                              engine::Color c) {
    if (c.a <= 0.0f || height * scale < 1.0f) return;
    // Rendered at one size and scaled as it pops, so an animation opens no new font sizes.
    const int px = static_cast<int>(std::lround(height * outputScale_));
    const SdlText::Label label = text_->Get(words, px);
    if (label.texture == nullptr) return;
    const float w = static_cast<float>(label.width) / outputScale_ * scale;
    const float h = static_cast<float>(label.height) / outputScale_ * scale;
    height *= scale;
    // A dark outline drawn around, then the words in gold over it.
    const float o = std::max(1.5f, height * 0.06f);
    Tint(label.texture, {0.35f, 0.12f, 0.05f, c.a});
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * PI_F / 4.0f;
        SDL_FRect r{at.x - w * 0.5f + std::cos(a) * o, at.y - h * 0.5f + std::sin(a) * o, w, h};
        SDL_RenderCopyF(renderer_, label.texture, nullptr, &r);
    }
    SDL_FRect r{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    Tint(label.texture, {1.0f, 0.86f, 0.25f, c.a});
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &r);
    ++draws_;
}

void SdlRenderer::DrawWorldText(const engine::Text& t, const View& view) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    const float size = t.fontSize * std::fabs(t.transform().lossyScale().y);
    const SdlText::Label label =
        text_->Get(t.text, static_cast<int>(std::lround(size * outputScale_)));
    if (label.texture == nullptr) return;
    const engine::Vec2 at = view.ToScreen(t.transform().position());
    const float w = static_cast<float>(label.width) / outputScale_;
    const float h = static_cast<float>(label.height) / outputScale_;
    SDL_FRect shadow{at.x - w * 0.5f + 1.5f, at.y - h * 0.5f + 2.0f, w, h};
    Tint(label.texture, {0.1f, 0.05f, 0.15f, 0.6f * t.color.a});
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &shadow);
    SDL_FRect out{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    Tint(label.texture, t.color);
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &out);
    ++draws_;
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
    // Slice edges on whole output pixels: slices that meet inside a pixel would each cover it
    // partly and let the backdrop show through as a seam.
    const float k = outputScale_ > 0.0f ? outputScale_ : 1.0f;
    auto snap = [k](float v) { return std::round(v * k) / k; };
    const float dx[4] = {snap(dst.x), snap(dst.x + d), snap(dst.x + dst.w - d), snap(dst.x + dst.w)};
    const float dy[4] = {snap(dst.y), snap(dst.y + d), snap(dst.y + dst.h - d), snap(dst.y + dst.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                         static_cast<int>(sx[col + 1] - sx[col]),
                         static_cast<int>(sy[row + 1] - sy[row])};
            // Each slice reaches one output pixel into the next, so no rounding opens a gap.
            const float overlapX = col < 2 ? 1.0f / k : 0.0f, overlapY = row < 2 ? 1.0f / k : 0.0f;
            SDL_FRect out{dx[col], dy[row], dx[col + 1] - dx[col] + overlapX,
                          dy[row + 1] - dy[row] + overlapY};
            if (src.w <= 0 || src.h <= 0 || out.w <= 0.0f || out.h <= 0.0f) continue;
            SDL_RenderCopyF(renderer_, s.texture, &src, &out);
        }
    }
    ++draws_;
}

// --- interface ----------------------------------------------------------------------------------

void SdlRenderer::DrawUi(engine::World& world) {
    // Hierarchy order: each root in creation order, then its children depth first, so a parent
    // (a panel) is under its children (its buttons and labels).
    // Subtrees whose rect asks for a sorting order above 0 (toasts, the screen fader) come after
    // the ordinary interface, lowest order first.
    uiLayers_.clear();
    world.ForEachObject([&](engine::Object& o) {
        if (o.transform().parent() == nullptr) DrawUiObject(world, o, true);
    });
    std::stable_sort(uiLayers_.begin(), uiLayers_.end(), [](engine::Object* a, engine::Object* b) {
        return a->GetComponent<engine::RectTransform>()->sortingOrder <
               b->GetComponent<engine::RectTransform>()->sortingOrder;
    });
    for (engine::Object* o : uiLayers_) DrawUiObject(world, *o, false);
}

void SdlRenderer::DrawUiObject(engine::World& world, engine::Object& o, bool deferLayers) {
    if (!o.activeSelf() || !o.alive()) return;
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (deferLayers && rect != nullptr && rect->sortingOrder > 0) {
        uiLayers_.push_back(&o);
        return;
    }
    if (const auto* rt = rect; rt != nullptr && rt->enabled()) {
        const engine::UiSystem& ui = world.ui();
        const engine::Rect r = rt->CanvasRect();
        const engine::Vec2 tl = ui.CanvasToScreen({r.min.x, r.max.y});
        const engine::Vec2 br = ui.CanvasToScreen({r.max.x, r.min.y});
        const SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};

        // Control states show on the control's own images.
        engine::Color stateTint = engine::Color::White();
        bool slashed = false;
        if (const auto* sel = o.GetComponent<engine::Selectable>();
            sel != nullptr && sel->enabled()) {
            const engine::Input& in = world.input();
            if (!sel->interactable) {
                stateTint = {0.62f, 0.62f, 0.66f, 1.0f};
            } else if (in.pointerHeld() && r.Contains(ui.ScreenToCanvas(in.pointerScreen()))) {
                stateTint = {0.82f, 0.82f, 0.86f, 1.0f};  // pressed
            }
            if (const auto* toggle = dynamic_cast<const engine::Toggle*>(sel);
                toggle != nullptr && !toggle->isOn()) {
                stateTint = {stateTint.r * 0.6f, stateTint.g * 0.6f, stateTint.b * 0.6f, 1.0f};
                slashed = true;
            }
        }
        for (const auto& c : o.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (const auto* img = dynamic_cast<const engine::Image*>(c.get())) {
                engine::Color col{img->color.r * stateTint.r, img->color.g * stateTint.g,
                                  img->color.b * stateTint.b, img->color.a};
                DrawImage(*img, dst, col);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                DrawText(*text, dst, ui.ScaleFactor());
            }
        }
        if (slashed) DrawSlash(dst);
    }
    for (engine::Transform* child : o.transform().children())
        DrawUiObject(world, child->object(), deferLayers);
}

void SdlRenderer::DrawImage(const engine::Image& img, SDL_FRect dst, engine::Color col) {
    if (col.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    const Sprite* sp = img.sprite.empty() ? nullptr : Find(img.sprite);
    const float fill = img.filled ? std::clamp(img.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;
    if (sp == nullptr) {
        // No picture: a plain rectangle in the colour (overlays, dimmers).
        const SDL_Color c = ToSdl(col);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r = dst;
        if (img.filled && img.fillMethod == engine::Image::FillMethod::Horizontal) {
            r.w *= fill;
            if (img.fillOrigin == 1) r.x = dst.x + dst.w - r.w;
        } else if (img.filled && img.fillMethod == engine::Image::FillMethod::Vertical) {
            r.h *= fill;
            if (img.fillOrigin == 0) r.y = dst.y + dst.h - r.h;
        }
        SDL_RenderFillRectF(renderer_, &r);
        ++draws_;
        return;
    }
    if (fill >= 1.0f) {
        DrawImageRect(*sp, dst, col);
        return;
    }
    Tint(sp->texture, col);
    if (img.fillMethod == engine::Image::FillMethod::Radial360) {
        DrawRadial(*sp, dst, col, fill, img.fillOrigin, img.fillClockwise);
        return;
    }
    // Linear fills show the part of the picture from the origin edge: cut source and target
    // alike, so the picture does not squash.
    const bool horizontal = img.fillMethod == engine::Image::FillMethod::Horizontal;
    SDL_Rect src{0, 0, sp->width, sp->height};
    SDL_FRect out = dst;
    if (horizontal) {
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sp->width) * fill)));
        out.w = dst.w * fill;
        if (img.fillOrigin == 1) {
            src.x = sp->width - src.w;
            out.x = dst.x + dst.w - out.w;
        }
    } else {
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sp->height) * fill)));
        out.h = dst.h * fill;
        if (img.fillOrigin == 0) {  // from the bottom
            src.y = sp->height - src.h;
            out.y = dst.y + dst.h - out.h;
        }
    }
    if (sp->border > 0 && horizontal) {
        // A nine-sliced bar keeps its rounded ends: draw it whole, clipped to the filled part.
        SDL_Rect clip{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                      static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_FRect bar = dst;
        if (out.w < dst.h) bar.w = std::max(out.w, dst.h);  // never narrower than its round ends
        if (img.fillOrigin == 1) bar.x = dst.x + dst.w - bar.w;
        DrawImageRect(*sp, bar, col);
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_RenderCopyF(renderer_, sp->texture, &src, &out);
    ++draws_;
}

void SdlRenderer::DrawRadial(const Sprite& sp, SDL_FRect dst, engine::Color col, float fill,
                             int origin, bool clockwise) {
    // A fan from the centre over the filled angle; rays end on the rectangle's edge, with extra
    // rays through the corners so the edge stays straight.
    constexpr float PI = 3.14159265358979f;
    const float start =
        origin == 0 ? -PI / 2.0f : (origin == 1 ? PI : (origin == 2 ? PI / 2.0f : 0.0f));
    const float sweep =
        2.0f * PI * fill * (clockwise ? -1.0f : 1.0f);  // y up: clockwise is negative
    std::vector<float> angles;
    const int steps = std::max(2, static_cast<int>(std::ceil(48.0f * fill)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
    const float cornerA = std::atan2(hh, hw);
    for (float corner : {cornerA, PI - cornerA, PI + cornerA, 2.0f * PI - cornerA}) {
        for (int k = -2; k <= 2; ++k) {
            const float a = corner + 2.0f * PI * static_cast<float>(k);
            if ((sweep < 0.0f && a < start && a > start + sweep) ||
                (sweep > 0.0f && a > start && a < start + sweep))
                angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());
    const SDL_Color c = ToSdl(col);
    const engine::Vec2 centre{dst.x + hw, dst.y + hh};
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(SDL_Vertex{{centre.x, centre.y}, c, {0.5f, 0.5f}});
    for (float a : angles) {
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const float x = dx * t, y = -dy * t;  // screen y runs down
        vertices_.push_back(
            SDL_Vertex{{centre.x + x, centre.y + y}, c, {0.5f + x / dst.w, 0.5f + y / dst.h}});
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    Tint(sp.texture, engine::Color::White());
    SDL_RenderGeometry(renderer_, sp.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++draws_;
}

void SdlRenderer::DrawText(const engine::Text& t, SDL_FRect dst, float canvasScale) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    const float logicalSize = t.fontSize * canvasScale;
    // Rendered at output resolution, drawn at logical size: sharp on high-DPI screens.
    const int pixels = static_cast<int>(std::lround(logicalSize * outputScale_));
    // One label per line ("\n" breaks), the block centred vertically in the rect.
    std::vector<SdlText::Label> lines;
    float blockHeight = 0.0f;
    for (std::size_t start = 0;;) {
        const std::size_t end = t.text.find('\n', start);
        const std::string line = t.text.substr(start, end == std::string::npos ? end : end - start);
        SdlText::Label label = line.empty() ? SdlText::Label{} : text_->Get(line, pixels);
        blockHeight += label.texture ? static_cast<float>(label.height) / outputScale_ : logicalSize;
        lines.push_back(label);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    float y = dst.y + (dst.h - blockHeight) * 0.5f;
    for (const SdlText::Label& label : lines) {
        if (label.texture == nullptr) {
            y += logicalSize;
            continue;
        }
        const float w = static_cast<float>(label.width) / outputScale_;
        const float h = static_cast<float>(label.height) / outputScale_;
        float x = dst.x + (dst.w - w) * 0.5f;
        if (t.alignment == engine::Text::Alignment::Left) x = dst.x;
        if (t.alignment == engine::Text::Alignment::Right) x = dst.x + dst.w - w;
        // Light labels get a soft drop so they read over busy backdrops.
        const float luminance = 0.3f * t.color.r + 0.59f * t.color.g + 0.11f * t.color.b;
        if (luminance > 0.6f) {
            const float d = std::max(1.0f, logicalSize * 0.06f);
            SDL_FRect shadow{x, y + d, w, h};
            Tint(label.texture, {0.1f, 0.05f, 0.15f, 0.45f * t.color.a});
            SDL_RenderCopyF(renderer_, label.texture, nullptr, &shadow);
        }
        SDL_FRect out{x, y, w, h};
        Tint(label.texture, t.color);
        SDL_RenderCopyF(renderer_, label.texture, nullptr, &out);
        ++draws_;
        y += h;
    }
}

void SdlRenderer::DrawSlash(SDL_FRect dst) {
    // "Off": a red bar across the control, lower left to upper right.
    const float k = std::min(dst.w, dst.h) * 0.07f;
    const engine::Vec2 a{dst.x + dst.w * 0.2f, dst.y + dst.h * 0.8f},
        b{dst.x + dst.w * 0.8f, dst.y + dst.h * 0.2f};
    const engine::Vec2 n = glm::normalize(engine::Vec2(b.y - a.y, a.x - b.x)) * k;
    const SDL_Color red{230, 50, 60, 255};
    const SDL_Vertex v[4] = {{{a.x + n.x, a.y + n.y}, red, {0, 0}},
                             {{b.x + n.x, b.y + n.y}, red, {0, 0}},
                             {{b.x - n.x, b.y - n.y}, red, {0, 0}},
                             {{a.x - n.x, a.y - n.y}, red, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    ++draws_;
}

}  // namespace platform::sdl
