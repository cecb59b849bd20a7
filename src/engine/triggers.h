#pragma once
// The trigger-contact stage: finds which colliders (collider.h) began or stopped touching and
// calls the components of both objects; it also moves the Rigidbody components (rigidbody.h).
//
// Contacts, once per frame at the trigger stage (world.h), from the positions of that moment:
//   - Two enabled colliders on active objects touch when their shapes overlap or share a boundary
//     point. Two colliders of the same object never touch each other.
//   - When a pair starts touching, OnTriggerEnter(other) is called on every live component of
//     both objects (enabled or not): first on the object of the collider that registered first,
//     with the other collider, then on the other object. When it stops touching, OnTriggerExit
//     likewise, exactly once per begun contact. Nothing is called while a pair keeps touching.
//   - Switching a volume off (disabling the collider or deactivating its object) ends its
//     contacts at the next trigger stage with OnTriggerExit on both sides. A destroyed collider
//     or object ends its contacts silently: neither side gets OnTriggerExit.
//   - Order: first every ended contact, then every begun one, each sorted by the registration
//     order of the two colliders (a collider registers when it first wakes).
//   - A callback may destroy objects or switch colliders off: a pair's callbacks stop as soon as
//     either collider is destroyed, and a contact that had not begun yet whose collider was
//     switched off by then does not begin (so it gets no exit either).
// The broadphase is a grid: every volume sits in the one cell holding its centre, cells a little
// wider than the largest typical volume, so a volume meets only volumes of the nine cells around
// its own. The volumes are taken from the last registered to the first, each meeting those already
// in the grid before joining it, so the pairs come out in registration order with no sort but a
// tiny one per volume. The cells form a dense table when the volumes fill their bounding cells
// well, else a hash. Volumes much larger than the typical one (or too far out for a float to place
// in a cell) are tested against all others. A scene of a couple of dozen volumes skips the grid
// and tests every pair, which finds the same pairs. Cost grows with the number of volumes and
// touching pairs; the stage allocates nothing once its buffers have grown.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/collider.h"

namespace engine {

class World;
class Object;
class Rigidbody;

class TriggerWorld {
  public:
    explicit TriggerWorld(World& world);
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    /// Trigger-contact stage: finds begun and ended contacts and calls the components.
    void Step();
    /// Moves every active, enabled Rigidbody by velocity × dt.
    void MoveBodies(float dt);
    /// Scene change: forgets the contacts of destroyed volumes without callbacks (contacts between
    /// persistent volumes carry on). Called from inside a callback, it also drops the rest of that
    /// stage's callbacks.
    void Clear();

    /// Pairs touching since the last trigger stage.
    std::size_t contactCount() const { return pairs_.size(); }
    /// Calls f(a, b) for every live touching pair, in dispatch order.
    template <class F>
    void ForEachContact(F&& f) const {
        for (std::uint64_t key : pairs_) {
            Collider* a = FindCollider(static_cast<std::uint32_t>(key >> 32));
            Collider* b = FindCollider(static_cast<std::uint32_t>(key));
            if (a != nullptr && b != nullptr) f(*a, *b);
        }
    }

  private:
    friend class Collider;
    friend class Rigidbody;

    // Registered things in registration order; a removed one leaves a null until the next stage.
    template <class T>
    struct Registry {
        struct Entry {
            std::uint32_t serial;
            T* item;
        };
        std::vector<Entry> entries;
        std::uint32_t nextSerial = 1;
        std::size_t removed = 0;
        std::uint32_t Add(T& item);
        void Remove(std::uint32_t serial);
        T* Find(std::uint32_t serial) const;
        void Compact();
    };

    struct Volume {
        std::uint32_t serial;
        bool large;         // tested with all others rather than placed in a cell
        std::int32_t x, y;  // the cell holding its centre
        const Object* object;
    };

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    Collider* FindCollider(std::uint32_t serial) const;

    void Gather();
    void ChooseCellSize();
    void BuildGrid();
    void FindPairs();
    template <bool DENSE>
    void SweepGrid();
    bool Touch(std::uint32_t i, std::uint32_t j) const;
    std::uint32_t Bucket(std::int32_t x, std::int32_t y) const;
    /// Calls every live component of `self`'s object; false once either collider is destroyed
    /// (or the scene was cleared) and the pair's dispatch must stop.
    bool Notify(Collider& self, Collider& other, bool enter);
    void DropDeadPairs();

    Registry<Collider> colliders_;
    Registry<Rigidbody> bodies_;
    std::vector<std::uint64_t> pairs_;  // touching pairs: serial of a << 32 | serial of b, a < b
    bool stepping_ = false;
    bool cleared_ = false;

    // Per-stage buffers, kept to avoid allocation. The volumes of this stage in registration
    // order: their shapes in one flat array, what the pair search needs beside it.
    std::vector<WorldShape> shapes_;
    std::vector<Volume> volumes_;
    std::vector<float> extents_;      // the volumes' extents, in volume order
    std::vector<float> lastExtents_;  // the extents the cell size was chosen from
    float typicalExtent_ = 1.0f;      // volumes up to this wide go in the grid
    float cellSize_ = 1.0f;
    std::vector<std::uint32_t> large_;
    std::vector<std::uint32_t> head_;  // per bucket the first entry of its list, into link_
    std::vector<std::uint32_t> link_;  // per list entry the next one
    std::uint32_t bucketMask_ = 0;     // hashed cells
    std::int32_t gridX_ = 0, gridY_ = 0, gridWidth_ = 0;  // a dense table of cells (width > 0)
    std::vector<std::uint32_t> near_;   // the serials of one volume's pairs, while found
    std::vector<std::uint64_t> found_;  // touching pairs found this stage, as pairs_
    std::vector<std::uint64_t> sweep_;  // the grid sweep's pairs, filled from its end
    std::vector<std::uint64_t> ended_;
    std::vector<std::uint64_t> begun_;
    std::vector<std::uint64_t> delivered_;
};

}  // namespace engine
