#pragma once
// Drawing from state. A view component (a `Drawable`) is asked at the render stage, once per
// drawn frame, to describe what it shows in the primitives below: pictures, triangle meshes,
// text, and layers that are painted once and reused. The render backend draws them among the
// world's SpriteRenderers, LineRenderers and labels, by sorting order and then in the order they
// came (a drawable's primitives come where its component sits among its object's components).
// Headless runs draw nothing and never ask, so nothing a game rule reads may depend on a view.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/types.h"

namespace engine {

class DrawList;
class Object;
class World;

/// A component that draws its object's looks each frame.
class Drawable : public Component {
  public:
    /// Adds this frame's primitives. Called before anything of the frame is drawn.
    virtual void Draw(DrawList& out) = 0;
};

/// A picture by name, placed by its pivot at a world point.
struct SpriteDraw {
    std::string sprite;
    Vec3 position{0.0f};
    Vec2 offset{0.0f};     // logical pixels added on the screen (y down)
    Vec2 scale{1.0f};      // times the picture's own size; a negative factor mirrors it
    double degrees = 0.0;  // turned clockwise on the screen about the pivot
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
};

/// One line of text centred on a world point, drawn at `scale` times the size it was set at.
struct TextDraw {
    std::string text;
    Vec3 position{0.0f};
    Vec2 offset{0.0f};   // logical pixels
    float size = 32.0f;  // logical pixels
    float scale = 1.0f;
    Color color = Color::White();
    /// Drawn all round under the text, `outlineWidth` logical pixels out; alpha 0 for none.
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    /// Drawn under it all, `shadowOffset` logical pixels away; alpha 0 for none.
    Color shadow = Color::Clear();
    Vec2 shadowOffset{0.0f};
};

/// A vertex of a mesh: logical screen pixels, a colour, and where it samples the mesh's picture
/// (0–1 across it; ignored without one).
struct MeshVertex {
    Vec2 position{0.0f};
    Color color = Color::White();
    Vec2 uv{0.0f};
};

/// The primitives of one frame, in the order they came, each with its sorting order.
class DrawList {
  public:
    enum class Kind : std::uint8_t {
        Sprite,
        Text,
        Mesh,
        Layer,
        SpriteRenderer,
        LineRenderer,
        Label
    };
    struct Entry {
        Kind kind;
        int order;
        std::uint32_t seq;  // arrival
        int layer;          // the layer it is painted into; -1 for the screen
        int index;          // into the list of its kind (a component: into components())
    };
    struct Mesh {
        std::string sprite;  // empty: flat colour
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct Layer {
        std::vector<float> key;
        Color clear;  // what the picture starts as
    };

    // --- what views add ---------------------------------------------------------------------

    void Add(int order, SpriteDraw sprite);
    void Add(int order, TextDraw text);
    /// Starts a mesh; its vertices and triangles follow with Vertex and Triangle.
    void BeginMesh(int order, std::string_view sprite = {});
    /// Adds a vertex to the mesh begun last; returns its number within that mesh.
    int Vertex(Vec2 position, Color color, Vec2 uv = Vec2{0.0f});
    void Triangle(int a, int b, int c);
    /// Room for `vertices` more vertices and `triangles` more triangles: a view that knows how
    /// big its meshes come out (a floor of many strokes) has them held without the list growing
    /// by halves.
    void Reserve(std::size_t vertices, std::size_t triangles);
    /// What is added until EndLayer is painted into one picture of the whole screen, which is
    /// drawn at `order` and painted again only when `key`, the camera or the screen changes: a
    /// floor of many strokes costs one picture a frame. The picture starts as `clear`. False
    /// when the picture of that key is already painted: what it holds need not be added.
    bool BeginLayer(int order, std::vector<float> key, Color clear = Color::Clear());
    void EndLayer();

    // --- the frame, for views that lay out on the screen -----------------------------------

    /// World point to logical screen pixels (origin top-left, y down) through the play camera.
    Vec2 ToScreen(Vec3 world) const;
    /// Logical pixels per world unit.
    float pixelsPerUnit() const { return frame_.pixelsPerUnit; }
    /// A picture's size in world units at scale 1; zero for a name there is no picture of.
    Vec2 PictureSize(std::string_view sprite) const;

    // --- for the render backend --------------------------------------------------------------

    struct Frame {
        Vec2 screen{540.0f, 960.0f};  // logical pixels
        Vec2 centre{0.0f};            // the camera's, world units
        float pixelsPerUnit = 96.0f;
        std::function<Vec2(std::string_view)> pictureSize;
        /// Whether layer number `layer` is painted with `key` already.
        std::function<bool(int layer, const std::vector<float>& key)> layerPainted;
    };
    /// Empties the list for a frame.
    void Reset(Frame frame);
    /// Adds what every active object of `world` draws, in creation order: its visible
    /// SpriteRenderers and LineRenderers, its labels off the canvas (a Text over the play field at
    /// LABEL_ORDER), and what its Drawables add. Then Sort.
    void Gather(World& world);
    static constexpr int LABEL_ORDER = 100;
    /// A component the backend draws itself, at its place in the order.
    void AddComponent(Kind kind, int order, const Component& component);
    /// Sorts the screen's entries by order, then arrival; a layer's stay in arrival order.
    void Sort();

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<SpriteDraw>& sprites() const { return sprites_; }
    const std::vector<TextDraw>& texts() const { return texts_; }
    const std::vector<Mesh>& meshes() const { return meshes_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<const Component*>& components() const { return components_; }
    /// The entries painted into layer `layer`, in arrival order (after Sort).
    std::vector<Entry> LayerEntries(int layer) const;

  private:
    void Push(Kind kind, int order, int index);
    void GatherObject(Object& o);
    /// What the list makes of a component: the same for every component of one type, so it is
    /// worked out once per type (a frame meets hundreds of components, and a failed
    /// dynamic_cast walks the type's whole ancestry).
    enum class Role : std::uint8_t { None, SpriteRenderer, LineRenderer, Drawable, Text };
    Role RoleOf(const Component& c);
    std::unordered_map<const std::type_info*, Role> roles_;

    std::vector<Entry> entries_;
    std::vector<SpriteDraw> sprites_;
    std::vector<TextDraw> texts_;
    std::vector<Mesh> meshes_;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Layer> layers_;
    std::vector<const Component*> components_;
    std::uint32_t seq_ = 0;
    int openLayer_ = -1;
    Frame frame_;
};

/// Degrees clockwise on the screen of a world direction measured from +x: how far to turn a
/// picture that points along +x so it points along `direction`.
double ScreenDegrees(Vec3 direction);

}  // namespace engine
