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
constexpr std::uint32_t NONE = 0xffffffffu;  // the end of a cell's list
// Up to this many volumes every pair is tested directly: cheaper than building the grid.
constexpr std::size_t SMALL_SCENE = 24;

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
    if (entries.empty() || serial < entries.front().serial) return nullptr;
    // Serials rise by at least one per entry, so this one lies no further than its distance from
    // the first; exactly there when none between was removed.
    const std::size_t bound =
        std::min<std::size_t>(entries.size() - 1, serial - entries.front().serial);
    if (entries[bound].serial == serial) return entries[bound].item;
    auto end = entries.begin() + static_cast<std::ptrdiff_t>(bound);
    auto it = std::lower_bound(entries.begin(), end, serial,
                               [](const Entry& e, std::uint32_t s) { return e.serial < s; });
    return it != end && it->serial == serial ? it->item : nullptr;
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
    // Written by index into buffers as long as every collider, then cut to the volumes found.
    shapes_.resize(colliders_.entries.size());
    volumes_.resize(colliders_.entries.size());
    extents_.resize(colliders_.entries.size());
    std::size_t n = 0;
    for (const auto& e : colliders_.entries) {
        Collider* c = e.item;
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const WorldShape w = c->ComputeWorldShape();
        if (!std::isfinite(w.centre.x) || !std::isfinite(w.centre.y) || !std::isfinite(w.half.x) ||
            !std::isfinite(w.half.y))
            continue;  // a volume at no real place touches nothing
        shapes_[n] = w;
        extents_[n] = ExtentOf(w);
        volumes_[n] = {e.serial, false, 0, 0, &c->object()};
        ++n;
    }
    shapes_.resize(n);
    volumes_.resize(n);
    extents_.resize(n);
}

std::uint32_t TriggerWorld::Bucket(std::int32_t x, std::int32_t y) const {
    if (gridWidth_ > 0) return static_cast<std::uint32_t>((y - gridY_) * gridWidth_ + (x - gridX_));
    const std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return h & bucketMask_;
}

void TriggerWorld::ChooseCellSize() {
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
    std::int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;  // cells in use
    for (std::uint32_t i = 0; i < n; ++i) {
        const WorldShape& w = shapes_[i];
        Volume& e = volumes_[i];
        const float fx = w.centre.x * inv, fy = w.centre.y * inv;
        if (!(lastExtents_[i] <= typicalExtent_) || !(std::abs(fx) < MAX_CELL_COORD) ||
            !(std::abs(fy) < MAX_CELL_COORD)) {
            e.large = true;
            large_.push_back(i);
            continue;
        }
        e.large = false;
        e.x = Floor(fx);
        e.y = Floor(fy);
        x0 = std::min(x0, e.x), x1 = std::max(x1, e.x);
        y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
    }
    // Cells in a dense row-major table, with a cell of room all round, when the volumes fill
    // their bounding cells well enough; else hashed.
    const std::int64_t width = static_cast<std::int64_t>(x1) - x0 + 3;
    const std::int64_t height = static_cast<std::int64_t>(y1) - y0 + 3;
    std::uint32_t buckets = 64;
    if (x1 >= x0 &&
        width * height <= std::max<std::int64_t>(1024, 8 * static_cast<std::int64_t>(n))) {
        gridX_ = x0 - 1;
        gridY_ = y0 - 1;
        gridWidth_ = static_cast<std::int32_t>(width);
        buckets = static_cast<std::uint32_t>(width * height);
    } else {
        gridWidth_ = 0;
        while (buckets < 2 * n) buckets *= 2;
        bucketMask_ = buckets - 1;
    }
    head_.assign(buckets, NONE);
    link_.resize(4 * static_cast<std::size_t>(n));
}

inline bool TriggerWorld::Touch(std::uint32_t i, std::uint32_t j) const {
    const WorldShape& a = shapes_[i];
    const WorldShape& b = shapes_[j];
    const Vec2 d = b.centre - a.centre;
    if (std::abs(d.x) > a.half.x + b.half.x || std::abs(d.y) > a.half.y + b.half.y) return false;
    return volumes_[i].object != volumes_[j].object && ShapesOverlap(a, b);
}

template <bool DENSE>
void TriggerWorld::SweepGrid() {
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    const auto w = static_cast<std::uint32_t>(gridWidth_);
    // Raw pointers, so that what the loop writes does not make it read them again.
    const WorldShape* shapes = shapes_.data();
    const Volume* volumes = volumes_.data();
    std::uint32_t* head = head_.data();
    std::uint32_t* link = link_.data();
    near_.resize(n);  // one volume's pairs: fewer than n
    std::uint32_t* near = near_.data();
    const std::uint32_t* largeEnd = large_.data() + large_.size();
    const std::uint32_t* largeAfter = largeEnd;  // the large volumes after i, increasing
    std::uint64_t* begin = sweep_.data();        // the pairs go from dst to the end
    std::uint64_t* dst = begin + sweep_.size();
    for (std::uint32_t i = n; i-- > 0;) {
        const Volume& e = volumes[i];
        const WorldShape& a = shapes[i];
        const Vec2 centre = a.centre, half = a.half;
        std::uint32_t* out = near;
        // Touch(i, j) with i's values at hand.
        auto meet = [&](std::uint32_t j) {
            const WorldShape& o = shapes[j];
            const Vec2 d = o.centre - centre;
            if (std::abs(d.x) > half.x + o.half.x || std::abs(d.y) > half.y + o.half.y) return;
            if (volumes[j].object != e.object && ShapesOverlap(a, o)) *out++ = volumes[j].serial;
        };
        if (e.large && !a.circle) {
            // A large box, such as a play area, mostly holds the circles it meets: one whose
            // centre lies in it touches it (ShapesOverlap's nearest point is the centre itself).
            const float x0 = centre.x - half.x, x1 = centre.x + half.x;
            const float y0 = centre.y - half.y, y1 = centre.y + half.y;
            for (std::uint32_t j = n - 1; j > i; --j) {  // in decreasing order already
                const WorldShape& o = shapes[j];
                const Vec2 d = o.centre - centre;
                if (std::abs(d.x) > half.x + o.half.x || std::abs(d.y) > half.y + o.half.y ||
                    volumes[j].object == e.object)
                    continue;
                if ((o.circle && o.centre.x >= x0 && o.centre.x <= x1 && o.centre.y >= y0 &&
                     o.centre.y <= y1) ||
                    ShapesOverlap(a, o))
                    *out++ = volumes[j].serial;
            }
            --largeAfter;
        } else if (e.large) {
            for (std::uint32_t j = n - 1; j > i; --j) meet(j);  // in decreasing order already
            --largeAfter;
        } else {
            const std::uint32_t b = DENSE ? Bucket(e.x, e.y) : 0;
            for (std::int32_t row = -1; row <= 1; ++row) {
                const std::int32_t y = e.y + row;
                const std::uint32_t start =
                    DENSE ? b + static_cast<std::uint32_t>(row) * w : Bucket(e.x, y);
                for (std::uint32_t k = head[start]; k != NONE; k = link[k]) {
                    const std::uint32_t j = k / 4;
                    // A hashed bucket may hold other cells too.
                    if (!DENSE && (volumes[j].x - 1 + static_cast<std::int32_t>(k % 4) != e.x ||
                                   volumes[j].y != y))
                        continue;
                    meet(j);
                }
            }
            for (const std::uint32_t* l = largeAfter; l < largeEnd; ++l) meet(*l);
            // Insertion sort into decreasing order (serials rise with the volume index): a volume
            // has a handful of pairs at most.
            for (std::uint32_t* p = near + 1; p < out; ++p) {
                const std::uint32_t v = *p;
                std::uint32_t* q = p;
                for (; q > near && q[-1] < v; --q) *q = q[-1];
                *q = v;
            }
            for (std::uint32_t d = 0; d < 3; ++d) {
                std::uint32_t& h =
                    head[DENSE ? b - 1 + d : Bucket(e.x - 1 + static_cast<std::int32_t>(d), e.y)];
                link[4 * i + d] = h;
                h = 4 * i + d;
            }
        }
        // Written from the back, so that the pairs come out in increasing order.
        const auto count = static_cast<std::size_t>(out - near);
        if (count > static_cast<std::size_t>(dst - begin)) {
            const std::size_t old = sweep_.size();
            const auto used = static_cast<std::size_t>(begin + old - dst);
            sweep_.resize(2 * old + count);
            begin = sweep_.data();
            dst = begin + sweep_.size() - used;
            std::memmove(dst, begin + old - used, used * sizeof(std::uint64_t));
        }
        for (const std::uint32_t* p = near; p < out; ++p) *--dst = PairKey(e.serial, *p);
    }
    found_.assign(dst, sweep_.data() + sweep_.size());
}

void TriggerWorld::FindPairs() {
    found_.clear();
    if (shapes_.size() < 2) return;
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    if (n <= SMALL_SCENE) {
        // Every pair in (i, j) order: cheaper than cells for a couple of dozen.
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = i + 1; j < n; ++j)
                if (Touch(i, j)) found_.push_back(PairKey(volumes_[i].serial, volumes_[j].serial));
        return;
    }
    BuildGrid();
    // Two grid volumes touch only when their cells are neighbours. Every cell keeps a list of the
    // volumes in it and in the cells left and right of it, so that the lists of a volume's own
    // cell and of the cells above and below it hold exactly the volumes of the nine cells around
    // it. Entry 4j + d of link_ (d < 3) is volume j in the list of cell (x - 1 + d, y) of its own
    // (x, y).
    //
    // Volumes are taken from the last to the first: each meets the volumes already listed and the
    // large volumes after it, and then joins the lists at their heads, so every list runs in
    // increasing order and each pair is tried once. A volume's few pairs go out in decreasing
    // order, written from the back of a buffer, which gives (i, j) order.
    if (gridWidth_ > 0)
        SweepGrid<true>();
    else
        SweepGrid<false>();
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
    if (found_ == pairs_) return;  // the usual frame: no contact began or ended

    ended_.clear();
    begun_.clear();
    const std::uint64_t *p = pairs_.data(), *pEnd = p + pairs_.size();
    const std::uint64_t *f = found_.data(), *fEnd = f + found_.size();
    while (p < pEnd && f < fEnd) {
        if (*p == *f)
            ++p, ++f;
        else if (*p < *f)
            ended_.push_back(*p++);
        else
            begun_.push_back(*f++);
    }
    ended_.insert(ended_.end(), p, pEnd);
    begun_.insert(begun_.end(), f, fEnd);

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
    for (std::uint64_t key : begun_) {
        if (cleared_) break;
        Collider* a = FindCollider(static_cast<std::uint32_t>(key >> 32));
        Collider* b = FindCollider(static_cast<std::uint32_t>(key));
        if (a == nullptr || b == nullptr || !a->isActiveAndEnabled() || !b->isActiveAndEnabled())
            continue;  // destroyed or switched off meanwhile
        delivered_.push_back(key);
        if (Notify(*a, *b, true)) Notify(*b, *a, true);
    }
    stepping_ = false;

    // Touching from now on: the pairs found, less those begun but not delivered.
    if (delivered_.size() != begun_.size()) {
        std::size_t kept = 0, b = 0, d = 0;
        for (const std::uint64_t key : found_) {
            if (b < begun_.size() && begun_[b] == key) {
                ++b;
                if (d == delivered_.size() || delivered_[d] != key) continue;
                ++d;
            }
            found_[kept++] = key;
        }
        found_.resize(kept);
    }
    pairs_.swap(found_);
    if (cleared_) DropDeadPairs();
}

}  // namespace engine
