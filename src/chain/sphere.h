#pragma once
// Sphere: one ball — a ball of a chain rolling along a path, a ball waiting in the cannon, a fired
// ball, or the path runner. It carries the ball's kind, life stage, speed, direction, place on
// the path and its links.
//
// Links: `leader` is the linked ball directly ahead (nearer the hole), `follower` the one directly
// behind. A ball without a leader heads its section; only heads move by themselves, every other
// ball is put 2 × RADIUS of path length behind its leader each frame. Links are weak refs: a
// destroyed neighbour reads as none.
//
// Speed: every change of a ball's speed goes through SetSpeedAtOnce, SetSpeed or
// ChangeSpeedValue, so that the entry rush ease (`tweeningTo`) stays consistent.
//
// Removal: MyDestroy unlinks the ball (OnRemove), destroys it (at once, or after the 0.4 s shrink
// of an exploding ball), calls `onDestroyed` once and leaves `status` = Destroyed.
#include <optional>
#include <vector>

#include "core/sphere_enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/types.h"

namespace beadline {

class SphereController;

class Sphere : public engine::Component, public SphereEnums {
  public:
    static constexpr float RADIUS = 0.26f;
    static constexpr float FLYING_SPEED = 12.0f;
    static constexpr float REVERSE_SPEED = 5.0f;
    static constexpr float BACKWARD_SPEED = 2.5f;
    static constexpr float PUSH_SPEED = 3.5f;
    static constexpr float REPLACE_SPEED = 3.4f;
    static constexpr float JOIN_TIME = 0.06f;
    static constexpr float SLOWDOWN_TIME_LONG = 5.0f;
    static constexpr float SLOWDOWN_TIME_SHORT = 3.0f;
    /// Speed of a head at the start of its wave's entry rush.
    static constexpr float ENTRY_SPEED = 4.0f;
    static constexpr int MAX_ICE_LAYERS = 4;

    // --- state -------------------------------------------------------------------------------
    engine::Vec3 rotateAxis{0.0f};
    engine::Vec3 velocity{0.0f};  // smoothing state while joining
    double beginJointTime = 0.0;  // set by the impact that starts a join
    bool pushing = false;
    bool pushedAhead = false;  // a joining ball whose push of the section ahead still runs
    bool pendingEndReplacingPusher = false;
    bool isPausing = false;
    bool needBackwarding = false;
    bool isFallingHole = false;
    engine::Ref<Sphere> touchedPusher;
    float speedBeforeBackwarding = 0.0f;
    float speedBeforePushing = 0.0f;
    int _direction = 1;
    engine::Ref<engine::Object> shadow;
    engine::Ref<engine::Object> iceCover;
    int y = 0;  // scratch value of the impact logic
    Status status = Moving;
    Type type = Sphere1;
    float speed = 0.0f;
    int pathIndex = 0;
    engine::Vec3 flyingDirection{0.0f};
    engine::Ref<Sphere> jointLeader;
    engine::Ref<Sphere> jointFollower;
    engine::Ref<SphereController> controller;
    bool isBackwarding = false;
    bool replacingPusher = false;
    bool pendingReplacingPusher = false;
    bool willExplode = false;
    int colorIndex = 0;
    Type hiddenType = Sphere1;
    int iceLayer = 0;
    std::optional<float> tweeningTo;
    /// Called once when the ball is removed (MyDestroy); the chain subscribes to it.
    engine::Event<Sphere&> onDestroyed;
    engine::Ref<Sphere> _leader;
    engine::Ref<Sphere> _follower;

    /// The ball created last.
    static engine::Ref<Sphere> instance;
    /// Counters owned by the boss logic (lowered by ice and ghost events).
    static int a;
    static int c;
    /// The cannon's current aim; waiting and fired balls roll about it. Written by the cannon.
    static engine::Vec3 aimDirection;
    /// Resets the statics above; the level driver calls it at every level start.
    static void ResetStatics();

    // --- links and queries -------------------------------------------------------------------
    Sphere* leader() const { return _leader.get(); }
    /// True when walking leader links from `from` (itself included) reaches `ball`.
    static bool LeadsTo(const Sphere* from, const Sphere& ball);
    /// Stores the link; a new leader gets this ball as its follower. None clears only this side.
    /// A link that would close a loop of leaders is refused.
    void SetLeader(Sphere* s);
    Sphere* follower() const { return _follower.get(); }
    /// Stores the link; a new follower gets this ball as its leader.
    void SetFollower(Sphere* s);
    bool isHeader() const { return leader() == nullptr; }
    /// The leader unless none or Hidden.
    Sphere* newLeader() const;
    /// The follower unless none, Hidden or Pusher.
    Sphere* newFollower() const;
    Sphere& GetHead() { return GetHead(*this); }
    static Sphere& GetHead(Sphere& from);
    static Sphere& GetTail(Sphere& from);
    /// The ball ahead in the chain list (index − 1), or none at index 0 / outside the list.
    Sphere* GetNext() const;
    Sphere* GetNext(int i) const;
    /// The ball behind in the chain list (index + 1), or none at the end.
    Sphere* GetPrevious() const;
    Sphere* GetPrevious(int i) const;
    /// This ball's index in its chain's list, or −1.
    int IndexInChain() const;
    /// Splits the section behind this ball.
    void OnCut();
    int direction() const { return _direction; }
    void SetDirection(int d) {
        if (_direction != d) _direction = d;
    }
    /// The waypoint the ball heads for: pathIndex + 1 going forward, pathIndex going backward.
    engine::Vec3 destination() const;
    const std::vector<engine::Ref<Sphere>>& spheres() const;
    const std::vector<engine::Vec3>& waypoints() const;
    engine::Vec3 position() const;
    void SetPosition(engine::Vec3 p);

    // --- speed control -----------------------------------------------------------------------
    void SetSpeedAtOnce(float v);
    void SetSpeed(float v);
    void ChangeSpeedValue(float from, float to, float time);
    /// Seconds left of the chain's entry rush.
    float GetRemainingTime() const;
    void BeginBackwarding();
    void EndBackwarding();

    // --- life stage --------------------------------------------------------------------------
    void Init(SphereController& chain);
    void Move() { status = Status::Moving; }
    void Fly();
    void BeginJoining();
    /// Ends the join of a ball taken out of play while it slides in (no place is left for it,
    /// or a laser or an explosion takes it): the cannon stops waiting for it, and the section
    /// pushed to make room for it gets its speed back.
    void LeaveJoining();
    /// Marks the ball Exploding and removes it (shrinking). The burst effect of `look`'s colour
    /// is added by the special-ball code.
    void Explode2(Sphere& look);
    /// As Explode2, with the burst effect of `look`'s colour (plain colours only) at the ball.
    void Explode(Sphere& look);
    /// Removes one ice layer: the cover shows the new count, and goes with the last layer.
    void BreakIce();
    /// Removes every ice layer and the cover at once.
    void ClearIce();
    /// Puts one more ice layer on the ball, up to MAX_ICE_LAYERS (false when it already has as
    /// many): a cover is made for the first and shows the count. A pusher keeps the layers but
    /// never shows a cover.
    bool AddIceLayer();
    /// Shows the cover picture of the current layer count.
    void UpdateIceCover();
    void MyDestroy();
    /// Unlinks a ball that leaves its section, handing its motion to the follower.
    void OnRemove();

    // --- neighbourhood (matching and special balls; sphere_matching.cpp) ---------------------
    /// The run of balls like this one, front first: same kind, or marked `willExplode` next to
    /// a marked ball. A ghost has no run.
    std::vector<Sphere*> GetTheSames();
    /// The group a multi-colour ball completes with its usable neighbours, or none.
    std::optional<std::vector<Sphere*>> GetTheSamesOfMultiColor();
    /// Up to r balls ahead (nearest first, not past a stone), this ball, and up to r behind (not
    /// past a pusher or a stone).
    std::vector<Sphere*> GetAroundSpheres(int r);

    // --- distances ---------------------------------------------------------------------------
    float DistanceToIndex() const;
    /// Path length from ball `from` forward to ball `to` (−from.DistanceToIndex() when `from`
    /// is past `to`'s segment).
    static float GetDistance(const Sphere& from, const Sphere& to);
    float GetDistanceToEnd() const;

    // --- motion (one chain step) -------------------------------------------------------------
    /// The point `distance` of path length from `marker` (forward unless side == −1).
    std::optional<engine::Vec3> GetPosition(const Sphere& marker, int side, float distance,
                                            int& outPathIndex) const;
    /// Advances a head by one frame; false when it ran into the hole and was removed.
    bool UpdateLeaderPosition(float v);
    /// The chain movement step of this ball (called by its controller, front to back).
    void MyUpdate();
    /// The step after a join finished this frame (called by the controller after MyUpdate).
    void MyLateUpdate();
    void CopyArgs(const Sphere& from);
    /// Starts the push that makes room for this joining ball.
    void PushHeadToJoin();
    void BeginReplacingPusher(Sphere& pusher);
    void EndReplacingPusher();
    /// This moving head touched `other`, the last ball of the section ahead: merge, or replace
    /// `other` if it is a pusher.
    void OnSectionContact(Sphere& other);
    virtual void UpdateRotation(float v);
    /// The cannon's variant: rolls about the direction v at `rate`.
    void UpdateRotation(engine::Vec3 v, float rate);

    // --- component -----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    /// Contacts go to the impact code (shooter/sphere_impact.h).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    void RotateBy(engine::Vec3 axis, float degrees);
    void UpdateJoining();
    /// Update's turn and move of a ball in the cannon, flying or joining.
    void UpdateOffChain();
    /// Ends the push this joining ball started without the ball getting in: the pushed head
    /// gets back the speed it had (less any pusher-replacement extra it was to take back).
    void TakeBackPush();
    void StopSpeedEase();

    engine::TweenId speedEase_ = 0;  // the running speed ease, if any

  private:
    engine::math::EulerMemo rollStep_;  // a ball rolling steadily turns by the same step
};

}  // namespace beadline
