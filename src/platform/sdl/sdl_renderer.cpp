#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/camera.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace platform::sdl {
namespace {

Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(engine::Color c) {
    return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
}

// The atlas's page sizes: one per sheet of the picture source.
std::vector<SDL_Point> PagesOf(const engine::PictureSource* pictures) {
    std::vector<SDL_Point> pages;
    if (pictures != nullptr)
        for (const auto& [w, h] : pictures->SheetPages()) pages.push_back(SDL_Point{w, h});
    return pages;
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

// The first frame's pictures in the order its walk meets them, painted on a few threads as
// they come in. Everything here is under `mutex`.
struct SdlRenderer::FirstFramePainting {
    explicit FirstFramePainting(const engine::PictureSource& source) : pictures(source) {}
    const engine::PictureSource& pictures;
    std::mutex mutex;
    std::condition_variable changed;  // a name came in, a picture is painted, the walk ended
    std::deque<std::string> names;
    std::deque<std::optional<engine::Picture>> done;
    std::deque<bool> ready;
    std::size_t next = 0;  // the next name to paint
    bool walked = false;   // every name is in

    void Want(std::string name) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            names.push_back(std::move(name));
            done.emplace_back();
            ready.push_back(false);
        }
        changed.notify_all();
    }
    /// Paints the next name; `lock` is held around, not during, the painting.
    void PaintNext(std::unique_lock<std::mutex>& lock) {
        const std::size_t i = next++;
        const std::string name = names[i];
        lock.unlock();
        std::optional<engine::Picture> img = pictures.Paint(name);
        lock.lock();
        done[i] = std::move(img);
        ready[i] = true;
        changed.notify_all();
    }
    void Help() {
        std::unique_lock<std::mutex> lock(mutex);
        while (next < names.size() || !walked) {
            if (next < names.size())
                PaintNext(lock);
            else
                changed.wait(lock);
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer,
                         std::shared_ptr<const engine::PictureSource> pictures, SdlText::Face face)
    : renderer_(renderer),
      atlas_(renderer, PagesOf(pictures.get())),
      pictures_(std::move(pictures)) {
    // Pictures are painted small and soft; linear filtering keeps them smooth at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    text_ = std::make_unique<SdlText>(renderer_, std::move(face));
}

SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (LayerPicture& l : layerPictures_)
        if (l.texture != nullptr) SDL_DestroyTexture(l.texture);
}

const SdlRenderer::Sprite* SdlRenderer::Make(const engine::Picture& img) {
    // A sheet the source gave no page size for keeps a texture of its own.
    const std::optional<Atlas::Region> region =
        atlas_.Add(img.name.c_str(), img.sheet, img.width, img.height, img.rgba.data());
    if (!region) {
        unknown_[img.name] = true;
        return nullptr;
    }
    return &(sprites_[img.name] = Sprite{region->texture, region->rect, region->pageWidth,
                                         region->pageHeight, img.width, img.height,
                                         img.pixelsPerUnit, img.pivotX, img.pivotY, img.border});
}

// --- batching -----------------------------------------------------------------------------------

void SdlRenderer::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                            const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    // Off the screen: nothing to draw. Across its edge: a batch of its own, because a GL driver
    // may send a whole batch down its slow clipping path for one vertex outside the screen.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    if (x1 <= 0.0f || y1 <= 0.0f || x0 >= screen_.x || y0 >= screen_.y) return;
    const bool crossing = x0 < 0.0f || y0 < 0.0f || x1 > screen_.x || y1 > screen_.y;
    const Box box{x0, y0, x1, y1};
    // The draw joins the latest open batch of its texture that nothing drawn since covers any
    // pixel of: moved before draws it does not touch, it leaves every pixel as it was, and a
    // screen of buttons, badges and labels costs a draw call per texture rather than per item.
    // The search looks at a bounded number of earlier batches and draws.
    Batch* into = nullptr;
    int looked = 0;
    for (std::size_t k = openBatches_; k-- > 0 && ++looked <= JOIN_SEARCH;) {
        Batch& b = batches_[k];
        if (b.texture == texture && b.crossing == crossing) {
            into = &b;
            break;
        }
        if (!Touch(b.bounds, box)) continue;
        bool blocked = false;
        for (auto it = b.items.rbegin(); it != b.items.rend() && !blocked; ++it)
            blocked = ++looked > JOIN_SEARCH || Touch(*it, box);
        if (blocked) break;
    }
    if (into == nullptr) {
        if (openBatches_ == batches_.size()) batches_.emplace_back();
        into = &batches_[openBatches_++];
        into->texture = texture;
        into->crossing = crossing;
        into->bounds = box;
    } else {
        into->bounds = {std::min(into->bounds.x0, x0), std::min(into->bounds.y0, y0),
                        std::max(into->bounds.x1, x1), std::max(into->bounds.y1, y1)};
    }
    into->items.push_back(box);
    const int base = static_cast<int>(into->vertices.size());
    into->vertices.insert(into->vertices.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) into->indices.push_back(base + indices[i]);
    // A frame's own batches stay below this; a layer's track would otherwise reach SDL as one
    // call, and SDL keeps a buffer as large as the largest frame it queued.
    if (into->indices.size() >= 4 * 2048) {
        Flush();
        SDL_RenderFlush(renderer_);
    }
}

bool SdlRenderer::Touch(const Box& a, const Box& b) {
    // A logical pixel of room, so that no output pixel at a shared edge is covered by both.
    return a.x0 <= b.x1 + 1.0f && b.x0 <= a.x1 + 1.0f && a.y0 <= b.y1 + 1.0f && b.y0 <= a.y1 + 1.0f;
}

void SdlRenderer::Quad(SDL_Texture* texture, const std::array<engine::Vec2, 4>& c,
                       const std::array<float, 4>& uv, SDL_Color colour) {
    const SDL_Vertex v[4] = {{{c[0].x, c[0].y}, colour, {uv[0], uv[1]}},
                             {{c[1].x, c[1].y}, colour, {uv[2], uv[1]}},
                             {{c[2].x, c[2].y}, colour, {uv[2], uv[3]}},
                             {{c[3].x, c[3].y}, colour, {uv[0], uv[3]}}};
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    Triangles(texture, v, 4, QUAD, 6);
}

void SdlRenderer::Quad(SDL_Texture* texture, SDL_FRect d, const std::array<float, 4>& uv,
                       SDL_Color colour) {
    Quad(texture,
         {engine::Vec2{d.x, d.y}, engine::Vec2{d.x + d.w, d.y}, engine::Vec2{d.x + d.w, d.y + d.h},
          engine::Vec2{d.x, d.y + d.h}},
         uv, colour);
}

std::array<float, 4> SdlRenderer::Uv(const Sprite& s, SDL_FRect src) {
    const float x = static_cast<float>(s.rect.x) + src.x, y = static_cast<float>(s.rect.y) + src.y;
    return {x / s.pageWidth, y / s.pageHeight, (x + src.w) / s.pageWidth,
            (y + src.h) / s.pageHeight};
}

std::array<float, 4> SdlRenderer::Uv(const Sprite& s) {
    return Uv(s, SDL_FRect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)});
}

void SdlRenderer::Flush() {
    for (std::size_t k = 0; k < openBatches_; ++k) {
        Batch& b = batches_[k];
        if (!collecting_) {
            // SDL's GL renderer joins consecutive batches of one texture into one draw call,
            // which would put a batch across the screen's edge back together with its neighbours
            // (see Triangles). A triangle of no area and no colour between them keeps them
            // apart: it samples no texture, so SDL sees a change, and it covers no pixel.
            if (b.texture != nullptr && b.texture == lastTexture_ && b.crossing != lastCrossing_) {
                const SDL_Vertex v{
                    {screen_.x * 0.5f, screen_.y * 0.5f}, {0, 0, 0, 0}, {0.0f, 0.0f}};
                const SDL_Vertex nothing[3] = {v, v, v};
                SDL_RenderGeometry(renderer_, nullptr, nothing, 3, nullptr, 0);
            }
            SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(),
                               static_cast<int>(b.vertices.size()), b.indices.data(),
                               static_cast<int>(b.indices.size()));
            lastTexture_ = b.texture;
            lastCrossing_ = b.crossing;
            ++batchCount_;
        }
        b.vertices.clear();
        b.indices.clear();
        b.items.clear();
    }
    openBatches_ = 0;
}

const SdlRenderer::Sprite* SdlRenderer::Find(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    const std::string key(name);
    if (unknown_.count(key) != 0) return nullptr;
    if (collecting_) {
        if (painted_.emplace(key, std::nullopt).second) painting_->Want(key);
        return nullptr;
    }
    if (auto it = painted_.find(key); it != painted_.end()) {
        std::optional<engine::Picture> img = std::move(it->second);
        painted_.erase(it);
        if (img) return Make(*img);
    } else if (pictures_ != nullptr) {
        if (std::optional<engine::Picture> img = pictures_->Paint(name)) return Make(*img);
    }
    engine::Log().warn("render: no sprite named '{}'", name);
    unknown_[key] = true;
    return nullptr;
}

void SdlRenderer::PaintFirstFrame(engine::World& world, const View& view) {
    // The walk draws nothing: batches are dropped and layers left to the frame (their pictures
    // are painted there, at first use), so what reaches SDL is the real frame alone. Pictures
    // are made in the order the frame meets them, as if each were painted at its first use, so
    // they land on the same places of the same pages; each is made (uploaded) as soon as it and
    // those before it are painted, so only a few painted pictures wait in memory at once.
    FirstFramePainting painting(*pictures_);
    // A few threads: each holds one picture's scratch at a time, so more would raise the peak
    // of memory more than they shorten the wait.
    const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back([&painting] { painting.Help(); });
    painting_ = &painting;
    collecting_ = true;
    DrawWorld(world, view);
    DrawUi(world);
    Flush();
    collecting_ = false;
    painting_ = nullptr;
    std::unique_lock<std::mutex> lock(painting.mutex);
    painting.walked = true;
    painting.changed.notify_all();
    for (std::size_t made = 0; made < painting.names.size();) {
        if (painting.ready[made]) {
            std::optional<engine::Picture> img = std::move(painting.done[made]);
            const std::string& name = painting.names[made];
            lock.unlock();
            // A name with no picture stays in `painted_` for Find to report at its first use.
            if (img) {
                painted_.erase(name);
                Make(*img);
            }
            img.reset();
            lock.lock();
            ++made;
        } else if (painting.next < painting.names.size()) {
            painting.PaintNext(lock);
        } else {
            painting.changed.wait(lock);
        }
    }
    lock.unlock();
    for (std::thread& t : threads) t.join();
}

void SdlRenderer::Render(engine::World& world) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const engine::Vec2 logical = world.input().screenSize();
    screen_ = logical;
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
    if (!firstFramePainted_ && pictures_ != nullptr) PaintFirstFrame(world, view);
    firstFramePainted_ = true;
    lastTexture_ = nullptr;
    draws_ = 0;
    batchCount_ = 0;
    DrawWorld(world, view);
    DrawUi(world);
    Flush();
}
// --- world --------------------------------------------------------------------------------------

namespace {

// The corners (top-left, top-right, bottom-right, bottom-left) of a w × h picture whose pivot
// (a fraction of its size) sits at `at`, turned clockwise on screen by `degrees` about it.
std::array<engine::Vec2, 4> Corners(engine::Vec2 at, float w, float h, float pivotX, float pivotY,
                                    double degrees) {
    const float x0 = -pivotX * w, y0 = -pivotY * h, x1 = x0 + w, y1 = y0 + h;
    std::array<engine::Vec2, 4> c{engine::Vec2{x0, y0}, engine::Vec2{x1, y0}, engine::Vec2{x1, y1},
                                  engine::Vec2{x0, y1}};
    if (degrees == 0.0) {
        for (engine::Vec2& p : c) p += at;
        return c;
    }
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    for (engine::Vec2& p : c) p = at + engine::Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
    return c;
}

// From a to b by t, landing on the ends exactly.
float Between(float a, float b, float t) {
    return t <= 0.0f ? a : (t >= 1.0f ? b : a + (b - a) * t);
}

}  // namespace

void SdlRenderer::DrawWorld(engine::World& world, const View& view) {
    engine::DrawList::Frame frame;
    frame.screen = view.screen;
    frame.centre = view.centre;
    frame.pixelsPerUnit = view.pixelsPerUnit;
    frame.pictureSize = [this](std::string_view name) {
        const Sprite* sp = Find(name);
        return sp == nullptr ? engine::Vec2{0.0f}
                             : engine::Vec2{static_cast<float>(sp->width) / sp->pixelsPerUnit,
                                            static_cast<float>(sp->height) / sp->pixelsPerUnit};
    };
    frame.layerPainted = [this, &view](int layer, const std::vector<float>& key) {
        if (collecting_) return true;  // a view fills its layer once, in the frame itself
        const auto i = static_cast<std::size_t>(layer);
        return i < layerPictures_.size() && layerPictures_[i].texture != nullptr &&
               layerPictures_[i].key == LayerKey(key, view);
    };
    list_.Reset(std::move(frame));
    list_.Gather(world);
    for (const engine::DrawList::Entry& e : list_.entries())
        if (e.layer < 0) DrawEntry(e, view);
    // A layer no longer drawn gives its picture back.
    for (std::size_t i = list_.layers().size(); i < layerPictures_.size(); ++i)
        if (layerPictures_[i].texture != nullptr) SDL_DestroyTexture(layerPictures_[i].texture);
    layerPictures_.resize(std::min(layerPictures_.size(), list_.layers().size()));
}

void SdlRenderer::DrawEntry(const engine::DrawList::Entry& e, const View& view) {
    using Kind = engine::DrawList::Kind;
    const engine::Component* comp = e.kind >= Kind::SpriteRenderer
                                        ? list_.components()[static_cast<std::size_t>(e.index)]
                                        : nullptr;
    const auto i = static_cast<std::size_t>(e.index);
    switch (e.kind) {
        case Kind::Sprite: {
            const engine::SpriteDraw& d = list_.sprites()[i];
            if (const Sprite* sp = Find(d.sprite))
                DrawPicture(*sp, view.ToScreen(d.position) + d.offset, d.scale, d.degrees, d.flipX,
                            d.flipY, d.color, view);
            break;
        }
        case Kind::Text:
            DrawTextDraw(list_.texts()[i], view);
            break;
        case Kind::Mesh:
            DrawMesh(list_.meshes()[i]);
            break;
        case Kind::Layer:
            DrawLayer(e.index, view);
            break;
        case Kind::SpriteRenderer:
            DrawSpriteRenderer(static_cast<const engine::SpriteRenderer&>(*comp), view);
            break;
        case Kind::LineRenderer:
            DrawLine(static_cast<const engine::LineRenderer&>(*comp), view);
            break;
        case Kind::Label:
            DrawWorldText(static_cast<const engine::Text&>(*comp), view);
            break;
    }
}

void SdlRenderer::DrawSpriteRenderer(const engine::SpriteRenderer& s, const View& view) {
    // A view may have hidden it while the frame was gathered.
    if (!s.visible) return;
    const Sprite* sp = Find(s.sprite);
    if (sp == nullptr) return;
    const engine::Transform& t = s.transform();
    const engine::Vec3 scale = t.lossyScale();
    // Unturned (shadows, most pictures): no angle to work out.
    const engine::Quat turn = t.rotation();
    const double degrees =
        turn == engine::kIdentity ? 0.0 : engine::ScreenDegrees(turn * engine::Vec3(1, 0, 0));
    DrawPicture(*sp, view.ToScreen(t.position()), engine::Vec2(scale), degrees, s.flipX, s.flipY,
                s.color, view);
}

void SdlRenderer::DrawPicture(const Sprite& sp, engine::Vec2 at, engine::Vec2 scale, double degrees,
                              bool flipX, bool flipY, engine::Color colour, const View& view) {
    const float w =
        static_cast<float>(sp.width) / sp.pixelsPerUnit * view.pixelsPerUnit * std::fabs(scale.x);
    const float h =
        static_cast<float>(sp.height) / sp.pixelsPerUnit * view.pixelsPerUnit * std::fabs(scale.y);
    if (w <= 0.0f || h <= 0.0f) return;
    flipX = flipX != (scale.x < 0.0f);
    flipY = flipY != (scale.y < 0.0f);
    std::array<float, 4> uv = Uv(sp);
    if (flipX) std::swap(uv[0], uv[2]);
    if (flipY) std::swap(uv[1], uv[3]);
    const float px = flipX ? 1.0f - sp.pivotX : sp.pivotX;
    const float py = flipY ? 1.0f - sp.pivotY : sp.pivotY;
    Quad(sp.texture, Corners(at, w, h, px, py, degrees), uv, ToSdl(colour));
    ++draws_;
}

void SdlRenderer::DrawMesh(const engine::DrawList::Mesh& mesh) {
    const Sprite* sp = mesh.sprite.empty() ? nullptr : Find(mesh.sprite);
    if (!mesh.sprite.empty() && sp == nullptr) return;
    const std::array<float, 4> uv = sp != nullptr ? Uv(*sp) : std::array<float, 4>{0, 0, 0, 0};
    vertices_.clear();
    const auto first = list_.vertices().begin() + mesh.firstVertex;
    for (auto v = first; v != first + mesh.vertexCount; ++v)
        vertices_.push_back(
            SDL_Vertex{{v->position.x, v->position.y},
                       ToSdl(v->color),
                       {Between(uv[0], uv[2], v->uv.x), Between(uv[1], uv[3], v->uv.y)}});
    // A large mesh (a whole track in a layer) goes in runs of triangles, each with the span of
    // vertices it uses, so that neither the batch nor SDL's copy of it holds the whole mesh.
    SDL_Texture* texture = sp != nullptr ? sp->texture : nullptr;
    const int* indices = list_.indices().data() + mesh.firstIndex;
    constexpr int RUN = 3 * 2048;
    for (int at = 0; at < mesh.indexCount; at += RUN) {
        const int n = std::min(RUN, mesh.indexCount - at);
        const auto [low, high] = std::minmax_element(indices + at, indices + at + n);
        indices_.assign(indices + at, indices + at + n);
        for (int& i : indices_) i -= *low;
        Triangles(texture, vertices_.data() + *low, *high - *low + 1, indices_.data(), n);
    }
    ++draws_;
}

void SdlRenderer::DrawTextDraw(const engine::TextDraw& t, const View& view) {
    if (t.text.empty() || t.color.a <= 0.0f || t.size * t.scale < 1.0f) return;
    // Rendered at its size and scaled as it is drawn, so a text that grows and shrinks opens no
    // new font sizes.
    const SdlText::Label label =
        text_->Get(t.text, static_cast<int>(std::lround(t.size * outputScale_)));
    if (label.texture == nullptr) return;
    const float w = static_cast<float>(label.width) / outputScale_ * t.scale;
    const float h = static_cast<float>(label.height) / outputScale_ * t.scale;
    const engine::Vec2 at = view.ToScreen(t.position) + t.offset;
    if (t.shadow.a > 0.0f)
        DrawLabel(
            label,
            SDL_FRect{at.x - w * 0.5f + t.shadowOffset.x, at.y - h * 0.5f + t.shadowOffset.y, w, h},
            t.shadow);
    if (t.outline.a > 0.0f) {
        constexpr float PI_F = 3.14159265358979f;
        const float o = t.outlineWidth;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * PI_F / 4.0f;
            DrawLabel(label,
                      SDL_FRect{at.x - w * 0.5f + std::cos(a) * o,
                                at.y - h * 0.5f + std::sin(a) * o, w, h},
                      t.outline);
        }
    }
    DrawLabel(label, SDL_FRect{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, t.color);
    ++draws_;
}

std::vector<float> SdlRenderer::LayerKey(const std::vector<float>& key, const View& view) const {
    std::vector<float> full{view.pixelsPerUnit, static_cast<float>(viewport_.w),
                            static_cast<float>(viewport_.h)};
    full.insert(full.end(), key.begin(), key.end());
    return full;
}

void SdlRenderer::DrawLayer(int layer, const View& view) {
    // The layer is painted once into one picture of the whole screen and reused while its key,
    // the camera and the output size stay the same: it costs one screen of pixels a frame
    // however much is in it, and a software renderer scales its pictures once instead of every
    // frame.
    if (collecting_) return;
    const engine::DrawList::Layer& l = list_.layers()[static_cast<std::size_t>(layer)];
    std::vector<float> key = LayerKey(l.key, view);
    if (layerPictures_.size() <= static_cast<std::size_t>(layer))
        layerPictures_.resize(static_cast<std::size_t>(layer) + 1);
    LayerPicture& picture = layerPictures_[static_cast<std::size_t>(layer)];
    if (picture.texture == nullptr || picture.key != key) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
        picture.key = key;
        picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_TARGET, viewport_.w, viewport_.h);
        if (picture.texture == nullptr) return;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        Flush();
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, picture.texture);
        lastTexture_ = nullptr;  // a new target starts a new draw
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, box_.scale, box_.scale);
        const SDL_Color clear = ToSdl(l.clear);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const int draws = draws_;
        for (const engine::DrawList::Entry& e : list_.LayerEntries(layer)) DrawEntry(e, view);
        draws_ = draws;  // what the picture holds is not drawn this frame
        Flush();
        // A layer can hold a whole track's triangles, many times what a frame's own draws
        // gather: the room they took is given back rather than kept for the rest of the scene.
        std::vector<SDL_Vertex>().swap(vertices_);
        std::vector<int>().swap(indices_);
        std::vector<Batch>().swap(batches_);
        SDL_SetRenderTarget(renderer_, previous);
        lastTexture_ = nullptr;
        SDL_RenderSetViewport(renderer_, &viewport_);
        SDL_RenderSetScale(renderer_, box_.scale, box_.scale);
    }
    Quad(picture.texture, SDL_FRect{0.0f, 0.0f, view.screen.x, view.screen.y},
         {0.0f, 0.0f, 1.0f, 1.0f}, SDL_Color{255, 255, 255, 255});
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
    if (sprite != nullptr) {
        // Across the ribbon the picture's middle column, from its top edge to its bottom.
        const std::array<float, 4> uv =
            Uv(*sprite, SDL_FRect{static_cast<float>(sprite->width) * 0.5f, 0.0f, 0.0f,
                                  static_cast<float>(sprite->height)});
        for (SDL_Vertex& v : vertices_) v.tex_coord = {uv[0], v.tex_coord.y < 0.5f ? uv[1] : uv[3]};
    }
    Triangles(sprite != nullptr ? sprite->texture : nullptr, vertices_.data(),
              static_cast<int>(vertices_.size()), indices_.data(),
              static_cast<int>(indices_.size()));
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
            Quad(end->texture,
                 SDL_FRect{p.x - size * 0.5f, p.y - size * aspect * 0.5f, size, size * aspect},
                 Uv(*end), SDL_Color{255, 255, 255, 255});
            ++draws_;
        }
    }
}

void SdlRenderer::DrawLabel(const SdlText::Label& label, SDL_FRect dst, engine::Color c) {
    Quad(label.texture, dst, {0.0f, 0.0f, 1.0f, 1.0f}, ToSdl(c));
}

void SdlRenderer::DrawWorldText(const engine::Text& t, const View& view) {
    engine::TextDraw d;
    d.text = t.text;
    d.position = t.transform().position();
    d.size = t.fontSize * std::fabs(t.transform().lossyScale().y);
    d.color = t.color;
    d.shadow = {0.1f, 0.05f, 0.15f, 0.6f * t.color.a};
    d.shadowOffset = {1.5f, 2.0f};
    DrawTextDraw(d, view);
}

void SdlRenderer::DrawImageRect(const Sprite& s, SDL_FRect dst, engine::Color c) {
    const SDL_Color colour = ToSdl(c);
    if (s.border <= 0) {
        Quad(s.texture, dst, Uv(s), colour);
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
    const float dx[4] = {snap(dst.x), snap(dst.x + d), snap(dst.x + dst.w - d),
                         snap(dst.x + dst.w)};
    const float dy[4] = {snap(dst.y), snap(dst.y + d), snap(dst.y + dst.h - d),
                         snap(dst.y + dst.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_FRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // Each slice reaches one output pixel into the next, so no rounding opens a gap.
            const float overlapX = col < 2 ? 1.0f / k : 0.0f, overlapY = row < 2 ? 1.0f / k : 0.0f;
            SDL_FRect out{dx[col], dy[row], dx[col + 1] - dx[col] + overlapX,
                          dy[row + 1] - dy[row] + overlapY};
            if (src.w <= 0.0f || src.h <= 0.0f || out.w <= 0.0f || out.h <= 0.0f) continue;
            Quad(s.texture, out, Uv(s, src), colour);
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
        SDL_FRect r = dst;
        if (img.filled && img.fillMethod == engine::Image::FillMethod::Horizontal) {
            r.w *= fill;
            if (img.fillOrigin == 1) r.x = dst.x + dst.w - r.w;
        } else if (img.filled && img.fillMethod == engine::Image::FillMethod::Vertical) {
            r.h *= fill;
            if (img.fillOrigin == 0) r.y = dst.y + dst.h - r.h;
        }
        Quad(nullptr, r, {0.0f, 0.0f, 0.0f, 0.0f}, ToSdl(col));
        ++draws_;
        return;
    }
    if (fill >= 1.0f) {
        DrawImageRect(*sp, dst, col);
        return;
    }
    if (img.fillMethod == engine::Image::FillMethod::Radial360) {
        DrawRadial(*sp, dst, col, fill, img.fillOrigin, img.fillClockwise);
        return;
    }
    // Linear fills show the part of the picture from the origin edge: cut source and target
    // alike, so the picture does not squash.
    const bool horizontal = img.fillMethod == engine::Image::FillMethod::Horizontal;
    SDL_FRect src{0.0f, 0.0f, static_cast<float>(sp->width), static_cast<float>(sp->height)};
    SDL_FRect out = dst;
    if (horizontal) {
        src.w = std::max(1.0f, std::round(static_cast<float>(sp->width) * fill));
        out.w = dst.w * fill;
        if (img.fillOrigin == 1) {
            src.x = static_cast<float>(sp->width) - src.w;
            out.x = dst.x + dst.w - out.w;
        }
    } else {
        src.h = std::max(1.0f, std::round(static_cast<float>(sp->height) * fill));
        out.h = dst.h * fill;
        if (img.fillOrigin == 0) {  // from the bottom
            src.y = static_cast<float>(sp->height) - src.h;
            out.y = dst.y + dst.h - out.h;
        }
    }
    if (sp->border > 0 && horizontal) {
        // A nine-sliced bar keeps its rounded ends: draw it whole, clipped to the filled part.
        SDL_Rect clip{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                      static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
        Flush();
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_FRect bar = dst;
        if (out.w < dst.h) bar.w = std::max(out.w, dst.h);  // never narrower than its round ends
        if (img.fillOrigin == 1) bar.x = dst.x + dst.w - bar.w;
        DrawImageRect(*sp, bar, col);
        Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    Quad(sp->texture, out, Uv(*sp, src), ToSdl(col));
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
    const std::array<float, 4> uv = Uv(sp);
    auto at = [&uv](float u, float v) {
        return SDL_FPoint{uv[0] + (uv[2] - uv[0]) * u, uv[1] + (uv[3] - uv[1]) * v};
    };
    vertices_.push_back(SDL_Vertex{{centre.x, centre.y}, c, at(0.5f, 0.5f)});
    for (float a : angles) {
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const float x = dx * t, y = -dy * t;  // screen y runs down
        vertices_.push_back(
            SDL_Vertex{{centre.x + x, centre.y + y}, c, at(0.5f + x / dst.w, 0.5f + y / dst.h)});
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    Triangles(sp.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
              static_cast<int>(indices_.size()));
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
        blockHeight +=
            label.texture ? static_cast<float>(label.height) / outputScale_ : logicalSize;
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
            DrawLabel(label, SDL_FRect{x, y + d, w, h}, {0.1f, 0.05f, 0.15f, 0.45f * t.color.a});
        }
        DrawLabel(label, SDL_FRect{x, y, w, h}, t.color);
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
    Triangles(nullptr, v, 4, idx, 6);
    ++draws_;
}

}  // namespace platform::sdl
