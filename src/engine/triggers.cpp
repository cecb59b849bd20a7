#include "engine/triggers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace engine {
namespace {

// A volume covering more cells than this is tested against every other volume instead.
constexpr std::int64_t MAX_CELLS_PER_VOLUME = 32;
constexpr float MAX_CELL_COORD = 1.0e9f;
// Up to this many volumes every pair is tested directly: cheaper than building the grid.
constexpr std::size_t SMALL_SCENE = 64;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

std::int32_t CellOf(float v, float inv) {
    // floor of the clamped value; within ±1e9 truncating and stepping down once is exact.
    const float f = std::clamp(v * inv, -MAX_CELL_COORD, MAX_CELL_COORD);
    const auto t = static_cast<std::int32_t>(f);
    return static_cast<float>(t) > f ? t - 1 : t;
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

void TriggerWorld::BuildProxies() {
    proxies_.clear();
    for (const auto& e : colliders_.entries) {
        Collider* c = e.item;
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const WorldShape w = c->ComputeWorldShape();
        if (!std::isfinite(w.centre.x) || !std::isfinite(w.centre.y) || !std::isfinite(w.half.x) ||
            !std::isfinite(w.half.y))
            continue;  // a volume at no real place touches nothing
        proxies_.push_back({w, 0, 0, 0, 0, false, e.serial, c, &c->object()});
    }
}

std::uint32_t TriggerWorld::Bucket(std::int32_t x, std::int32_t y) const {
    const std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return h & bucketMask_;
}

void TriggerWorld::PlaceInCells() {
    // Cells as large as the median volume: a typical volume covers at most 2 × 2 cells.
    extents_.clear();
    for (const Proxy& p : proxies_)
        extents_.push_back(2.0f * std::max(p.shape.half.x, p.shape.half.y));
    // Volumes seldom change size, so the last stage's cell usually still holds.
    if (extents_.size() != lastExtents_.size() ||
        std::memcmp(extents_.data(), lastExtents_.data(), extents_.size() * sizeof(float)) != 0) {
        lastExtents_ = extents_;
        auto mid = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
        std::nth_element(extents_.begin(), mid, extents_.end());
        float cell = *mid;
        if (!(cell > 0.0f)) cell = *std::max_element(extents_.begin(), extents_.end());
        if (!(cell > 0.0f)) cell = 1.0f;
        cellSize_ = cell;
    }
    const float inv = 1.0f / cellSize_;
    for (Proxy& p : proxies_) {
        const WorldShape& w = p.shape;
        p.x0 = CellOf(w.centre.x - w.half.x, inv);
        p.x1 = CellOf(w.centre.x + w.half.x, inv);
        p.y0 = CellOf(w.centre.y - w.half.y, inv);
        p.y1 = CellOf(w.centre.y + w.half.y, inv);
        const std::int64_t covered = (static_cast<std::int64_t>(p.x1) - p.x0 + 1) *
                                     (static_cast<std::int64_t>(p.y1) - p.y0 + 1);
        p.large = covered > MAX_CELLS_PER_VOLUME;
    }
}

void TriggerWorld::BuildGrid() {
    PlaceInCells();
    large_.clear();
    cells_.clear();
    for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.large) {
            large_.push_back(i);
            continue;
        }
        for (std::int32_t y = p.y0; y <= p.y1; ++y)
            for (std::int32_t x = p.x0; x <= p.x1; ++x) cells_.push_back({x, y, i});
    }

    // Counting sort of the cell entries into hash buckets; stable, so each bucket lists its
    // volumes in increasing order.
    std::uint32_t buckets = 64;
    while (buckets < 2 * cells_.size()) buckets *= 2;
    bucketMask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    for (const Cell& c : cells_) ++bucketStart_[Bucket(c.x, c.y) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sorted_.resize(cells_.size());
    local_.assign(bucketStart_.begin(), bucketStart_.end() - 1);  // write cursors
    for (const Cell& c : cells_) sorted_[local_[Bucket(c.x, c.y)]++] = c;
}

inline bool TriggerWorld::Touch(std::uint32_t i, std::uint32_t j) const {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    if (a.object == b.object) return false;
    const Vec2 d = b.shape.centre - a.shape.centre;
    if (std::abs(d.x) > a.shape.half.x + b.shape.half.x ||
        std::abs(d.y) > a.shape.half.y + b.shape.half.y)
        return false;
    return ShapesOverlap(a.shape, b.shape);
}

void TriggerWorld::FindPairs() {
    found_.clear();
    if (proxies_.size() < 2) return;
    const auto n = static_cast<std::uint32_t>(proxies_.size());
    if (n <= SMALL_SCENE) {
        FindPairsDirect();
        return;
    }
    BuildGrid();
    // Pairs come out sorted by (i, j): volumes are visited in registration order and each one's
    // few partners with a later index are sorted on the spot.
    for (std::uint32_t i = 0; i < n; ++i) {
        const Proxy& p = proxies_[i];
        local_.clear();
        if (p.large) {
            for (std::uint32_t j = i + 1; j < n; ++j)
                if (Touch(i, j)) local_.push_back(j);
        } else {
            for (std::int32_t y = p.y0; y <= p.y1; ++y)
                for (std::int32_t x = p.x0; x <= p.x1; ++x) {
                    const std::uint32_t b = Bucket(x, y);
                    // A bucket lists its volumes in increasing order: walk it from the end
                    // and stop at the first one not after i.
                    for (std::uint32_t k = bucketStart_[b + 1]; k-- > bucketStart_[b];) {
                        const Cell& c = sorted_[k];
                        if (c.proxy <= i) break;
                        if (c.x != x || c.y != y) continue;
                        const Proxy& q = proxies_[c.proxy];
                        // A pair sharing several cells is taken in one of them only: the cell
                        // holding the low corner of the two bounds' intersection.
                        if (x != std::max(p.x0, q.x0) || y != std::max(p.y0, q.y0)) continue;
                        if (Touch(i, c.proxy)) local_.push_back(c.proxy);
                    }
                }
            for (std::uint32_t l : large_)
                if (l > i && Touch(i, l)) local_.push_back(l);
            for (std::size_t a = 1; a < local_.size(); ++a)  // insertion sort: a handful at most
                for (std::size_t b = a; b > 0 && local_[b - 1] > local_[b]; --b)
                    std::swap(local_[b - 1], local_[b]);
        }
        for (std::uint32_t j : local_)
            found_.push_back({PairKey(p.serial, proxies_[j].serial), i, j});
    }
}

void TriggerWorld::FindPairsDirect() {
    // The same pairs as the grid finds, without building it: two small volumes are candidates
    // when their covered cell ranges meet (that is when they share a cell), a large one with
    // every other. Visiting (i, j) in order yields them sorted.
    PlaceInCells();
    constexpr std::int32_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t HIGH = std::numeric_limits<std::int32_t>::max();
    ranges_.clear();
    for (const Proxy& p : proxies_)
        ranges_.push_back(p.large ? CellRange{LOW, LOW, HIGH, HIGH}
                                  : CellRange{p.x0, p.y0, p.x1, p.y1});
    const auto n = static_cast<std::uint32_t>(proxies_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const CellRange r = ranges_[i];
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const CellRange& q = ranges_[j];
            if (q.x0 > r.x1 || r.x0 > q.x1 || q.y0 > r.y1 || r.y0 > q.y1) continue;
            if (Touch(i, j))
                found_.push_back({PairKey(proxies_[i].serial, proxies_[j].serial), i, j});
        }
    }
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
    BuildProxies();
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
        Collider& a = *proxies_[f.a].collider;
        Collider& b = *proxies_[f.b].collider;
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
