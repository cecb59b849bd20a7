/*
 * Collects what one frame shows into one array per kind of primitive, plus entries that give each
 * item's order, arrival number, layer and index into its array. A frame starts with Reset; Gather
 * then walks the active objects, lets Drawables add to this same list, and ends with Sort. While a
 * layer is open, new entries are tagged with it instead of the screen. Meshes share one vertex
 * array and one index array, each owning a range.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/check.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {
namespace {

// A frame that paints a layer can hold far more mesh than the frames that only show it: storage
// the last frame used less than a quarter of goes back.
template <class T>
void Empty(std::vector<T>& v) {
    // With room for 10000 elements, 2000 in use gives the storage back and 2500 keeps it.
    if (v.capacity() > 4096 && v.size() < v.capacity() / 4)
        v = std::vector<T>();  // not `v = {}`: that assigns an empty list and keeps the storage
    else
        v.clear();
}

}  // namespace

void DrawList::Reset(Frame frame) {
    entries_.clear();
    sprites_.clear();
    texts_.clear();
    meshes_.clear();
    Empty(vertices_);
    Empty(indices_);
    layers_.clear();
    components_.clear();
    seq_ = 0;
    openLayer_ = -1;
    frame_ = std::move(frame);
}

// Callers pass the size of the kind's array before they append to it, so index is where the new
// item lands.
void DrawList::Push(Kind kind, int order, int index) {
    entries_.push_back(Entry{kind, order, seq_++, openLayer_, index});
}

void DrawList::Add(int order, SpriteDraw sprite) {
    Push(Kind::Sprite, order, static_cast<int>(sprites_.size()));
    sprites_.push_back(std::move(sprite));
}

void DrawList::Add(int order, TextDraw text) {
    Push(Kind::Text, order, static_cast<int>(texts_.size()));
    texts_.push_back(std::move(text));
}

void DrawList::BeginMesh(int order, std::string_view sprite) {
    Push(Kind::Mesh, order, static_cast<int>(meshes_.size()));
    meshes_.push_back(Mesh{std::string(sprite), static_cast<int>(vertices_.size()), 0,
                           static_cast<int>(indices_.size()), 0});
}

// Numbers restart at 0 for each mesh: with firstVertex 4, the first call returns 0 and stores at
// vertices_[4]. Only the mesh begun last can grow, which keeps its range contiguous.
int DrawList::Vertex(Vec2 position, Color color, Vec2 uv) {
    BL_CHECK(!meshes_.empty());
    vertices_.push_back(MeshVertex{position, color, uv});
    return meshes_.back().vertexCount++;
}

void DrawList::Reserve(std::size_t vertices, std::size_t triangles) {
    vertices_.reserve(vertices_.size() + vertices);
    indices_.reserve(indices_.size() + 3 * triangles);
}

void DrawList::Triangle(int a, int b, int c) {
    BL_CHECK(!meshes_.empty());
    indices_.insert(indices_.end(), {a, b, c});
    meshes_.back().indexCount += 3;
}

bool DrawList::BeginLayer(int order, std::vector<float> key, Color clear) {
    BL_CHECK(openLayer_ < 0);
    const int layer = static_cast<int>(layers_.size());
    // Pushed while openLayer_ is still -1, so the layer's own picture sorts among the screen's
    // entries.
    Push(Kind::Layer, order, layer);
    // The key is compared before it is moved into layers_; without a callback the layer counts as
    // unpainted.
    const bool painted = frame_.layerPainted && frame_.layerPainted(layer, key);
    layers_.push_back(Layer{std::move(key), clear});
    // Opened even when the result is false, so EndLayer must come before the next BeginLayer
    // either way.
    openLayer_ = layer;
    return !painted;
}

void DrawList::EndLayer() {
    openLayer_ = -1;
}

// Only the address is kept, so the component must outlive the list's use of it.
void DrawList::AddComponent(Kind kind, int order, const Component& component) {
    Push(kind, order, static_cast<int>(components_.size()));
    components_.push_back(&component);
}

void DrawList::Gather(World& world) {
    world.ForEachObject([&](Object& o) {
        if (o.activeInHierarchy()) GatherObject(o);
    });
    Sort();
}

DrawList::Role DrawList::RoleOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (auto it = roles_.find(type); it != roles_.end()) return it->second;
    Role role = Role::None;
    if (dynamic_cast<const SpriteRenderer*>(&c) != nullptr)
        role = Role::SpriteRenderer;
    else if (dynamic_cast<const LineRenderer*>(&c) != nullptr)
        role = Role::LineRenderer;
    else if (dynamic_cast<const Drawable*>(&c) != nullptr)
        role = Role::Drawable;
    else if (dynamic_cast<const Text*>(&c) != nullptr)
        role = Role::Text;
    roles_.emplace(type, role);
    return role;
}

void DrawList::GatherObject(Object& o) {
    const bool onCanvas = o.GetComponent<RectTransform>() != nullptr;
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        Component* comp = c.get();
        switch (RoleOf(*comp)) {
            case Role::SpriteRenderer: {
                const auto* s = static_cast<const SpriteRenderer*>(comp);
                if (s->visible && !s->sprite.empty() && s->color.a > 0.0f)
                    AddComponent(Kind::SpriteRenderer, s->sortingOrder, *s);
                break;
            }
            case Role::LineRenderer: {
                const auto* l = static_cast<const LineRenderer*>(comp);
                if (l->visible && l->points.size() >= 2)
                    AddComponent(Kind::LineRenderer, l->sortingOrder, *l);
                break;
            }
            case Role::Drawable:
                static_cast<Drawable*>(comp)->Draw(*this);
                break;
            case Role::Text:
                if (!onCanvas) AddComponent(Kind::Label, LABEL_ORDER, *comp);
                break;
            case Role::None:
                break;
        }
    }
}

void DrawList::Sort() {
    // The screen's entries first, by order and then arrival; each layer's after them, as they
    // came.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.layer < 0 && a.order != b.order) return a.order < b.order;
        // No two entries of a frame share a seq, so std::sort, which is not stable, still gives
        // one fixed order.
        return a.seq < b.seq;
    });
}

std::vector<DrawList::Entry> DrawList::LayerEntries(int layer) const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.layer == layer) out.push_back(e);
    return out;
}

// The camera's centre lands mid-screen and y flips. On a 540 by 960 screen at 96 pixels per unit,
// centred on the origin, (1, 2) becomes (366, 288).
Vec2 DrawList::ToScreen(Vec3 p) const {
    return {frame_.screen.x * 0.5f + (p.x - frame_.centre.x) * frame_.pixelsPerUnit,
            frame_.screen.y * 0.5f - (p.y - frame_.centre.y) * frame_.pixelsPerUnit};
}

Vec2 DrawList::PictureSize(std::string_view sprite) const {
    return frame_.pictureSize ? frame_.pictureSize(sprite) : Vec2{0.0f};
}

// atan2 turns counter-clockwise with y up, so the sign is flipped for clockwise degrees: straight
// up, (0, 1), gives -90.
double ScreenDegrees(Vec3 dir) {
    return -std::atan2(dir.y, dir.x) * 180.0 / 3.14159265358979323846;
}

}  // namespace engine
