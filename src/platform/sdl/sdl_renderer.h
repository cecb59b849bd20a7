#pragma once
// engine::RenderBackend over SDL_Renderer. Draws one World per call, into the renderer's current
// target, letterboxed into the portrait 540 × 960 logical screen:
//   1. the world: every visible SpriteRenderer and LineRenderer of active objects, through the
//      play camera (orthographic, half-height 5), ordered by sortingOrder and then by object
//      creation order (components of one object in the order they were added); sprites take
//      their object's position, z rotation and scale, their tint and flips;
//   2. the interface over it: Image (tint, fill amount), Text, and the states of Button and
//      Toggle, in canvas space, in hierarchy order (parents under their children).
// The play field's own objects carry no pictures of their own and are drawn from their state:
// each chain's path as a track ending in its hole, the cannon (base and barrel turned to its aim,
// with recoil while "ban…" plays, an icy tint while frozen — "dongbang…" or it cannot shoot — a
// dim red tint while "cantshoot…" blocks it, growing in while "begin…" plays), colour shields as
// tinted bubbles, and world-space labels (bonus texts). Sprites whose name is a caption
// (compliments, bonus time) are drawn as big styled words that pop in and fade while their
// animator is out of "Idle"; bursts and effects shrink and fade over their first half second; a
// level backdrop ("Quad") is drawn under everything with the art's backdrop of that name; with
// paths on the screen it is painted into one floor picture with their tracks, drawn at the
// tracks' order.
// It does not present: the caller presents (or reads the pixels for a screenshot) afterwards.
// Images come from content's art, painted the first time a name is drawn (PaintAhead paints the
// rest a few at a time, so the first frame waits only for what it shows) and packed into atlas
// pages. Every draw is a run of triangles; consecutive ones that sample the same texture go to
// SDL as one batch, so a screen of hundreds of balls costs a handful of draw calls.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/art.h"
#include "engine/services.h"
#include "engine/types.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_text.h"

namespace beadline {
class SphereController;
}
namespace engine {
class World;
class Object;
class Component;
class SpriteRenderer;
class LineRenderer;
class Camera;
class Image;
class Text;
}  // namespace engine

namespace platform::sdl {

class SdlRenderer final : public engine::RenderBackend {
  public:
    /// `renderer` must outlive this. `fontFile` overrides the system font lookup.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string fontFile = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(engine::World& world) override;

    /// Colour of the bars around the letterboxed picture (and of the picture before anything is
    /// drawn).
    engine::Color clearColor{0.06f, 0.05f, 0.1f, 1.0f};

    /// Where the logical screen sits in the output of the last Render.
    const Letterbox& letterbox() const { return box_; }
    /// The same in whole output pixels: the area a screenshot reads.
    SDL_Rect viewport() const { return viewport_; }
    /// How many pictures, labels and ribbons the last Render drew.
    int drawCount() const { return draws_; }
    /// How many batches of triangles the last Render handed to SDL.
    int batchCount() const { return batches_; }
    /// Bytes of the atlas pages made so far.
    std::size_t atlasBytes() const { return atlas_.bytes(); }
    /// Paints up to `count` images not drawn yet; false once every image is made.
    bool PaintAhead(int count);
    SdlText& text() { return *text_; }

  private:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // its atlas page
        SDL_Rect rect{0, 0, 0, 0};       // where on the page
        float pageWidth = 1.0f, pageHeight = 1.0f;
        int width = 0, height = 0;
        float pixelsPerUnit = 100.0f;
        float pivotX = 0.5f, pivotY = 0.5f;
        int border = 0;
    };
    struct View;  // camera mapping for one frame
    struct Item;  // one thing the world pass draws

    /// The sprite of that name, painted on first use; nullptr for a name the art lacks.
    const Sprite* Find(std::string_view name);
    const Sprite* Make(const content::ArtImage& img);

    // Batching: triangles gather until the texture changes or something else must reach SDL
    // (a clip rectangle, another render target), then go out in one call.
    void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                   int indexCount);
    /// A quad with corners in the order top-left, top-right, bottom-right, bottom-left and the
    /// texture coordinates `uv` (left, top, right, bottom; 0–1 over the texture).
    void Quad(SDL_Texture* texture, const std::array<engine::Vec2, 4>& corners,
              const std::array<float, 4>& uv, SDL_Color colour);
    /// An upright quad over `dst` (logical pixels).
    void Quad(SDL_Texture* texture, SDL_FRect dst, const std::array<float, 4>& uv,
              SDL_Color colour);
    /// The texture coordinates of the part `src` (the sprite's own pixels) of a sprite.
    static std::array<float, 4> Uv(const Sprite& s, SDL_FRect src);
    static std::array<float, 4> Uv(const Sprite& s);
    void Flush();
    void DrawWorld(engine::World& world, const View& view);
    void CollectWorld(engine::Object& o, std::vector<Item>& items, std::uint32_t& seq);
    void DrawItem(engine::World& world, const Item& item, const View& view);
    void DrawSprite(engine::World& world, const engine::SpriteRenderer& s, const View& view);
    void DrawLine(const engine::LineRenderer& l, const View& view);
    /// A ribbon through screen points, `half` logical pixels either side, textured across.
    void DrawRibbon(const std::vector<engine::Vec2>& points, float half, const Sprite* sprite,
                    SDL_Color colour);
    /// A sprite placed by its pivot at a screen point, `size` logical pixels per image pixel,
    /// turned clockwise by `degrees`.
    void Blit(const Sprite& s, engine::Vec2 at, float size, double degrees, engine::Color c);
    /// Marks on a rolling ball's surface, turned with the ball, so its roll shows while its
    /// picture (lighting and colour symbol) stays upright.
    void DrawRollMarks(engine::Quat rotation, engine::Vec2 at, float radius, float alpha);
    /// A label of text at its texture's size over `dst`, tinted.
    void DrawLabel(const SdlText::Label& label, SDL_FRect dst, engine::Color c);
    /// The floor: the backdrop (backdrop_) and the tracks of this frame's paths (chains_), each
    /// ending in its hole.
    void DrawTracks(engine::World& world, const View& view);
    void StrokeTrack(const std::vector<engine::Vec2>& points, float half, SDL_Color c);
    void DrawCannon(const engine::Component& shooter, const View& view);
    void DrawShield(const engine::Component& shield, const View& view);
    void DrawCaption(std::string_view words, engine::Vec2 at, float height, float scale,
                     engine::Color c);
    void DrawWorldText(const engine::Text& t, const View& view);
    void DrawUi(engine::World& world);
    void DrawUiObject(engine::World& world, engine::Object& o, bool deferLayers);
    std::vector<engine::Object*> uiLayers_;  // this frame's layered interface subtrees
    void DrawImage(const engine::Image& img, SDL_FRect dst, engine::Color color);
    void DrawRadial(const Sprite& s, SDL_FRect dst, engine::Color color, float fill, int origin,
                    bool clockwise);
    void DrawText(const engine::Text& t, SDL_FRect dst, float canvasScale);
    void DrawSlash(SDL_FRect dst);
    /// A textured rectangle in logical pixels, nine-sliced when the sprite has a border.
    void DrawImageRect(const Sprite& s, SDL_FRect dst, engine::Color c);

    SDL_Renderer* renderer_;
    Atlas atlas_;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_map<std::string, bool> unknown_;  // names asked for that the art lacks
    std::vector<std::string> ahead_;                 // names PaintAhead has yet to paint
    std::unique_ptr<SdlText> text_;
    Letterbox box_;
    SDL_Rect viewport_{0, 0, 0, 0};
    float outputScale_ = 1.0f;  // output pixels per logical pixel
    int draws_ = 0;
    int batches_ = 0;
    std::vector<SDL_Vertex> vertices_;  // scratch for ribbons and radial fills
    std::vector<engine::Vec2> points_;  // scratch for tracks
    // When each effect object was first drawn (game time), for its shrink; forgotten once gone.
    std::unordered_map<const engine::Object*, double> born_;
    std::unordered_set<const void*> seen_;                   // effect objects drawn this frame
    std::vector<const beadline::SphereController*> chains_;  // this frame's paths, in order
    const engine::SpriteRenderer* backdrop_ = nullptr;       // this frame's level backdrop
    // Every path's track, painted once at output resolution.
    struct TrackPicture {
        SDL_Texture* texture = nullptr;
        std::vector<float> key;
    };
    TrackPicture track_;
    std::vector<int> indices_;
    // The batch being gathered.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchCrossing_ = false;           // some of it lies off the screen
    engine::Vec2 screen_{540.0f, 960.0f};  // the logical screen of this frame
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace platform::sdl
