#include "engine/triggers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace engine {
namespace {

// Grid cells are a little wider than the volumes placed in them: two such volumes touch only when
// their centres lie less than a cell apart on each axis, so in the same or neighbouring cells,
// with room to spare for rounding.
constexpr float CELLS_PER_EXTENT = 1.01f;
// Beyond this many cells from the origin a float no longer places a centre in its cell to a
// small fraction of a cell: such a volume is tested against every other.
constexpr float MAX_CELL_COORD = 65536.0f;
// Volumes wider than this many times the median are tested against every other, so that one
// large area does not make the cells of all the small ones large.
constexpr float LARGE_PER_MEDIAN = 2.0f;
constexpr std::uint32_t LARGE = 0xffffffffu;
// Up to this many volumes every pair is tested directly: cheaper than building the grid.
constexpr std::size_t SMALL_SCENE = 64;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// floor of a value within ±MAX_CELL_COORD: truncating and stepping down once is exact.
std::int32_t Floor(float v) {
    const auto t = static_cast<std::int32_t>(v);
    return static_cast<float>(t) > v ? t - 1 : t;
}

float ExtentOf(const WorldShape& w) {
    return 2.0f * std::max(w.half.x, w.half.y);
}

}  // namespace

// --- registries ----------------------------------------------------------------------------

template <class T>
std::uint32_t TriggerWorld::Registry<T>::Add(T& item) {
    const std::uint32_t serial = nextSerial++;
    entries.push_back({serial, &item});
    return serial;
}

template <class T>
void TriggerWorld::Registry<T>::Remove(std::uint32_t serial) {
    auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                               [](const Entry& e, std::uint32_t s) { return e.serial < s; });
    if (it != entries.end() && it->serial == serial && it->item != nullptr) {
        it->item = nullptr;
        ++removed;
    }
}

template <class T>
T* TriggerWorld::Registry<T>::Find(std::uint32_t serial) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                               [](const Entry& e, std::uint32_t s) { return e.serial < s; });
    return it != entries.end() && it->serial == serial ? it->item : nullptr;
}

template <class T>
void TriggerWorld::Registry<T>::Compact() {
    if (removed == 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.item == nullptr; });
    removed = 0;
}

TriggerWorld::TriggerWorld(World& /*world*/) {}
TriggerWorld::~TriggerWorld() = default;

void TriggerWorld::Register(Collider& c) {
    c.serial_ = colliders_.Add(c);
}
void TriggerWorld::Unregister(Collider& c) {
    colliders_.Remove(c.serial_);
}
void TriggerWorld::Register(Rigidbody& b) {
    b.serial_ = bodies_.Add(b);
}
void TriggerWorld::Unregister(Rigidbody& b) {
    bodies_.Remove(b.serial_);
}
Collider* TriggerWorld::FindCollider(std::uint32_t serial) const {
    return colliders_.Find(serial);
}

// --- bodies --------------------------------------------------------------------------------

void TriggerWorld::MoveBodies(float dt) {
    bodies_.Compact();
    for (const auto& e : bodies_.entries) {
        Rigidbody* b = e.item;
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        Transform& t = b->transform();
        t.SetPosition(t.position() + b->velocity * dt);
    }
}

// --- contacts ------------------------------------------------------------------------------

void TriggerWorld::Clear() {
    if (stepping_)
        cleared_ = true;  // the stage in progress drops the dead when it returns
    else
        DropDeadPairs();
}

void TriggerWorld::DropDeadPairs() {
    std::erase_if(pairs_, [this](std::uint64_t key) {
        const Collider* a = FindCollider(static_cast<std::uint32_t>(key >> 32));
        const Collider* b = FindCollider(static_cast<std::uint32_t>(key));
        return a == nullptr || b == nullptr || !a->alive() || !b->alive();
    });
}

void TriggerWorld::Gather() {
    shapes_.clear();
    volumes_.clear();
    for (const auto& e : colliders_.entries) {
        Collider* c = e.item;
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const WorldShape w = c->ComputeWorldShape();
        if (!std::isfinite(w.centre.x) || !std::isfinite(w.centre.y) || !std::isfinite(w.half.x) ||
            !std::isfinite(w.half.y))
            continue;  // a volume at no real place touches nothing
        shapes_.push_back(w);
        volumes_.push_back({e.serial, 0, 0, 0, c, &c->object()});
    }
}

std::uint32_t TriggerWorld::Bucket(std::int32_t x, std::int32_t y) const {
    if (gridWidth_ > 0) return static_cast<std::uint32_t>((y - gridY_) * gridWidth_ + (x - gridX_));
    const std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return h & bucketMask_;
}

void TriggerWorld::ChooseCellSize() {
    extents_.clear();
    for (const WorldShape& w : shapes_) extents_.push_back(ExtentOf(w));
    // Volumes seldom change size, so the last stage's cells usually still hold. lastExtents_
    // keeps them in volume order; extents_ is scratch from here on.
    if (extents_.size() == lastExtents_.size() &&
        std::memcmp(extents_.data(), lastExtents_.data(), extents_.size() * sizeof(float)) == 0)
        return;
    lastExtents_ = extents_;
    auto mid = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), mid, extents_.end());
    const float limit = LARGE_PER_MEDIAN * *mid;
    float typical = 0.0f;
    for (const float e : extents_)
        if (e <= limit) typical = std::max(typical, e);
    if (!(typical > 0.0f)) typical = *std::max_element(extents_.begin(), extents_.end());
    if (!(typical > 0.0f)) typical = 1.0f;
    typicalExtent_ = typical;
    cellSize_ = typical * CELLS_PER_EXTENT;
}

void TriggerWorld::BuildGrid() {
    ChooseCellSize();
    const float inv = 1.0f / cellSize_;
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    large_.clear();
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells in use
    for (std::uint32_t i = 0; i < n; ++i) {
        const WorldShape& w = shapes_[i];
        Volume& e = volumes_[i];
        const float fx = w.centre.x * inv, fy = w.centre.y * inv;
        if (!(lastExtents_[i] <= typicalExtent_) || !(std::abs(fx) < MAX_CELL_COORD) ||
            !(std::abs(fy) < MAX_CELL_COORD)) {
            e.bucket = LARGE;
            large_.push_back(i);
            continue;
        }
        e.bucket = 0;
        e.x = Floor(fx);
        e.y = Floor(fy);
        if (x1 < x0) {
            x0 = x1 = e.x;
            y0 = y1 = e.y;
        }
        x0 = std::min(x0, e.x), x1 = std::max(x1, e.x);
        y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
    }
    // Cells in a dense row-major table when the volumes fill their bounding cells well enough
    // (a block's two cells of a row then lie side by side), else hashed.
    const std::int64_t width = static_cast<std::int64_t>(x1) - x0 + 3;   // a cell of room around
    const std::int64_t height = static_cast<std::int64_t>(y1) - y0 + 2;  // and above
    std::uint32_t buckets = 64;
    if (width * height <= std::max<std::int64_t>(64, 4 * static_cast<std::int64_t>(n))) {
        gridX_ = x0 - 1;
        gridY_ = y0;
        gridWidth_ = static_cast<std::int32_t>(width);
        buckets = static_cast<std::uint32_t>(width * height);
    } else {
        gridWidth_ = 0;
        while (buckets < 2 * n) buckets *= 2;
        bucketMask_ = buckets - 1;
    }
    bucketStart_.assign(buckets + 1, 0);
    for (Volume& e : volumes_)
        if (e.bucket != LARGE) {
            e.bucket = Bucket(e.x, e.y);
            ++bucketStart_[e.bucket + 1];
        }
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    // Counting sort into buckets, stable, so each bucket lists its volumes in increasing order.
    grid_.resize(bucketStart_[buckets]);
    counts_.assign(bucketStart_.begin(), bucketStart_.end() - 1);  // write cursors
    for (std::uint32_t i = 0; i < n; ++i) {
        const Volume& e = volumes_[i];
        if (e.bucket != LARGE)
            grid_[counts_[e.bucket]++] = {e.x, e.y, i, shapes_[i].centre, shapes_[i].half};
    }
}

inline bool TriggerWorld::Touch(std::uint32_t i, std::uint32_t j) const {
    const WorldShape& a = shapes_[i];
    const WorldShape& b = shapes_[j];
    const Vec2 d = b.centre - a.centre;
    if (std::abs(d.x) > a.half.x + b.half.x || std::abs(d.y) > a.half.y + b.half.y) return false;
    return volumes_[i].object != volumes_[j].object && ShapesOverlap(a, b);
}

void TriggerWorld::FindPairs() {
    found_.clear();
    if (shapes_.size() < 2) return;
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    if (n <= SMALL_SCENE) {
        // Every pair in (i, j) order, sorted as it comes: cheaper than cells for a few dozen.
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = i + 1; j < n; ++j)
                if (Touch(i, j))
                    found_.push_back({PairKey(volumes_[i].serial, volumes_[j].serial), i, j});
        return;
    }
    BuildGrid();
    // Two grid volumes touch only when their cells are neighbours: each volume meets the later
    // volumes of its own cell and every volume of the four neighbouring cells ahead of it
    // (right, and the three above), so each pair is tried once.
    constexpr std::int32_t AHEAD[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (std::uint32_t i = 0; i < n; ++i) {
        const Volume& e = volumes_[i];
        if (e.bucket == LARGE) continue;
        const WorldShape& a = shapes_[i];
        auto meet = [&](const Cell& c) {
            // Touch(i, c.index), with the bounds test on the copy at hand.
            const Vec2 d = c.centre - a.centre;
            if (std::abs(d.x) > a.half.x + c.half.x || std::abs(d.y) > a.half.y + c.half.y) return;
            if (volumes_[c.index].object != e.object && ShapesOverlap(a, shapes_[c.index]))
                local_.push_back(i < c.index ? i : c.index), local_.push_back(std::max(i, c.index));
        };
        // A bucket lists its volumes in increasing order: walk the own one from the end and stop
        // at the first one not after i.
        for (std::uint32_t k = bucketStart_[e.bucket + 1]; k-- > bucketStart_[e.bucket];) {
            const Cell& c = grid_[k];
            if (c.index <= i) break;
            if (c.x == e.x && c.y == e.y) meet(c);
        }
        for (const auto& step : AHEAD) {
            const std::int32_t x = e.x + step[0], y = e.y + step[1];
            const std::uint32_t b = Bucket(x, y);
            for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
                const Cell& c = grid_[k];
                if (c.x == x && c.y == y) meet(c);
            }
        }
    }
    // Large volumes against all others (two large ones once).
    for (std::uint32_t l : large_)
        for (std::uint32_t j = 0; j < n; ++j)
            if (j != l && (j > l || volumes_[j].bucket != LARGE) && Touch(l, j))
                local_.push_back(std::min(l, j)), local_.push_back(std::max(l, j));
    SortPairs();
}

void TriggerWorld::SortPairs() {
    // local_ holds the pairs found as (i, j), i < j, in no order: two stable counting sorts, by j
    // and then by i, give them in (i, j) order, which is the order of their keys.
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    const std::size_t pairs = local_.size() / 2;
    sortBuffer_.resize(local_.size());
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t digit = pass == 0 ? 1 : 0;  // j first, then i
        counts_.assign(n + 1, 0);
        for (std::size_t p = 0; p < pairs; ++p) ++counts_[local_[2 * p + digit] + 1];
        for (std::uint32_t v = 0; v < n; ++v) counts_[v + 1] += counts_[v];
        for (std::size_t p = 0; p < pairs; ++p) {
            const std::uint32_t at = counts_[local_[2 * p + digit]]++;
            sortBuffer_[2 * at] = local_[2 * p];
            sortBuffer_[2 * at + 1] = local_[2 * p + 1];
        }
        local_.swap(sortBuffer_);
    }
    found_.resize(pairs);
    for (std::size_t p = 0; p < pairs; ++p) {
        const std::uint32_t i = local_[2 * p], j = local_[2 * p + 1];
        found_[p] = {PairKey(volumes_[i].serial, volumes_[j].serial), i, j};
    }
    local_.clear();
}

bool TriggerWorld::Notify(Collider& self, Collider& other, bool enter) {
    const auto& components = self.object().components();
    // Components added by a callback wait for the next contact.
    const std::size_t count = components.size();
    for (std::size_t k = 0; k < count; ++k) {
        Component& c = *components[k];
        if (!c.alive()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
        if (cleared_ || !self.alive() || !other.alive()) return false;
    }
    return true;
}

void TriggerWorld::Step() {
    colliders_.Compact();
    Gather();
    FindPairs();

    kept_.clear();
    ended_.clear();
    begun_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j].key)) {
            ended_.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || found_[j].key < pairs_[i]) {
            begun_.push_back(found_[j++]);
        } else {
            kept_.push_back(pairs_[i++]);
            ++j;
        }
    }

    stepping_ = true;
    cleared_ = false;
    delivered_.clear();
    for (std::uint64_t key : ended_) {
        Collider* a = FindCollider(static_cast<std::uint32_t>(key >> 32));
        Collider* b = FindCollider(static_cast<std::uint32_t>(key));
        if (a == nullptr || b == nullptr || !a->alive() || !b->alive()) continue;  // destroyed
        if (Notify(*a, *b, false)) Notify(*b, *a, false);
        if (cleared_) break;
    }
    for (const Found& f : begun_) {
        if (cleared_) break;
        Collider& a = *volumes_[f.a].collider;
        Collider& b = *volumes_[f.b].collider;
        if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;  // switched off meanwhile
        delivered_.push_back(f.key);
        if (Notify(a, b, true)) Notify(b, a, true);
    }
    stepping_ = false;

    next_.resize(kept_.size() + delivered_.size());
    std::merge(kept_.begin(), kept_.end(), delivered_.begin(), delivered_.end(), next_.begin());
    pairs_.swap(next_);
    if (cleared_) DropDeadPairs();
}

}  // namespace engine
