#pragma once
// engine::RenderBackend over SDL_Renderer. Draws one World per call, into the renderer's current
// target, letterboxed into the portrait 540 × 960 logical screen:
//   1. the world as the frame's DrawList gathers it (engine/draw_list.h): visible SpriteRenderers
//      and LineRenderers, labels off the canvas, and what each Drawable adds (pictures, meshes,
//      text, painted-once layers), through the play camera (orthographic, half-height 5),
//      ordered by sorting order and then by object creation order (components of one object in
//      the order they were added); sprites take their object's position, z rotation and scale,
//      their tint and flips;
//   2. the interface over it: Image (tint, fill amount), Text, and the states of Button and
//      Toggle, in canvas space, in hierarchy order (parents under their children).
// It knows the engine's primitives only: what the game looks like is its view components' work.
// It does not present: the caller presents (or reads the pixels for a screenshot) afterwards.
// Pictures come from the picture source, painted the first time a name is drawn (those of the
// first frame together on several threads before it is drawn, so it waits only for what it
// shows) and packed into atlas pages by sheet. Every draw is a run of triangles; it joins the
// latest batch of its texture unless a draw since then may cover a pixel of it, so a screen of
// hundreds of balls and a bar of buttons cost a draw call per texture rather than per draw, with
// every pixel as the draws in their own order would leave it.
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/pictures.h"
#include "engine/services.h"
#include "engine/types.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_text.h"

namespace engine {
class World;
class Object;
class SpriteRenderer;
class LineRenderer;
class Image;
class Text;
}  // namespace engine

namespace platform::sdl {

class SdlRenderer final : public engine::RenderBackend {
  public:
    /// `renderer` must outlive this. Without `pictures` only flat colours and text are drawn.
    /// Text is set in `face` (by default the system font).
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<const engine::PictureSource> pictures,
                SdlText::Face face = SdlText::Face::Open());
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
    /// How many pictures, labels, ribbons and meshes the last Render drew.
    int drawCount() const { return draws_; }
    /// How many batches of triangles the last Render handed to SDL.
    int batchCount() const { return batchCount_; }
    /// Bytes of the atlas pages made so far.
    std::size_t atlasBytes() const { return atlas_.bytes(); }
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

    /// The sprite of that name, painted on first use; nullptr for a name there is no picture of.
    const Sprite* Find(std::string_view name);
    /// Before the first frame is drawn: walks its draws once to learn which pictures it shows,
    /// and paints those side by side on several threads as the walk meets them (the first
    /// frame waits for the slowest picture, not for all of them in turn).
    void PaintFirstFrame(engine::World& world, const View& view);
    const Sprite* Make(const engine::Picture& picture);

    // Batching: triangles gather by texture until something else must reach SDL (a clip
    // rectangle, another render target, the end of the frame), then go out a call per batch.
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
    void DrawEntry(const engine::DrawList::Entry& entry, const View& view);
    void DrawSpriteRenderer(const engine::SpriteRenderer& s, const View& view);
    /// A picture placed by its pivot at a screen point, `scale` times its own size in the world
    /// (a negative factor mirrors it), turned clockwise by `degrees`.
    void DrawPicture(const Sprite& sp, engine::Vec2 at, engine::Vec2 scale, double degrees,
                     bool flipX, bool flipY, engine::Color colour, const View& view);
    void DrawLine(const engine::LineRenderer& l, const View& view);
    /// A ribbon through screen points, `half` logical pixels either side, textured across.
    void DrawRibbon(const std::vector<engine::Vec2>& points, float half, const Sprite* sprite,
                    SDL_Color colour);
    void DrawMesh(const engine::DrawList::Mesh& mesh);
    void DrawTextDraw(const engine::TextDraw& t, const View& view);
    /// Paints a layer when its key changed and draws its picture over the screen.
    void DrawLayer(int layer, const View& view);
    /// A layer's key with what else its picture depends on: the camera and the output size.
    std::vector<float> LayerKey(const std::vector<float>& key, const View& view) const;
    /// A label of text at its texture's size over `dst`, tinted.
    void DrawLabel(const SdlText::Label& label, SDL_FRect dst, engine::Color c);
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
    // Looked up by the names draws carry, without making a string of each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
    std::unordered_map<std::string, bool> unknown_;  // names asked for with no picture
    bool firstFramePainted_ = false;
    bool collecting_ = false;  // a walk that only learns which pictures are missing
    struct FirstFramePainting;
    FirstFramePainting* painting_ = nullptr;  // where the walk hands what it meets unpainted
    // The first frame's pictures, painted before their first use (none: the source has no such
    // picture).
    std::unordered_map<std::string, std::optional<engine::Picture>> painted_;
    std::unique_ptr<SdlText> text_;
    Letterbox box_;
    SDL_Rect viewport_{0, 0, 0, 0};
    float outputScale_ = 1.0f;  // output pixels per logical pixel
    int draws_ = 0;
    int batchCount_ = 0;
    std::vector<SDL_Vertex> vertices_;  // scratch for ribbons and radial fills
    std::vector<engine::Vec2> points_;  // scratch for lines
    std::shared_ptr<const engine::PictureSource> pictures_;
    engine::DrawList list_;  // this frame's world
    // Each layer's picture, painted at output resolution, by layer number.
    struct LayerPicture {
        SDL_Texture* texture = nullptr;
        std::vector<float> key;
    };
    std::vector<LayerPicture> layerPictures_;
    std::vector<int> indices_;
    // The batches being gathered, in drawing order (the first openBatches_ of batches_; the
    // rest keep their room for later frames).
    struct Box {
        float x0, y0, x1, y1;  // logical pixels
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool crossing = false;  // it lies across the screen's edge
        Box bounds{0.0f, 0.0f, 0.0f, 0.0f};
        std::vector<Box> items;  // each draw's
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    /// Whether two boxes may cover a pixel in common.
    static bool Touch(const Box& a, const Box& b);
    static constexpr int JOIN_SEARCH = 256;  // batches and draws a draw looks back past at most
    std::vector<Batch> batches_;
    std::size_t openBatches_ = 0;
    // The batch handed to SDL last in this frame and target.
    SDL_Texture* lastTexture_ = nullptr;
    bool lastCrossing_ = false;
    engine::Vec2 screen_{540.0f, 960.0f};  // the logical screen of this frame
};

}  // namespace platform::sdl
