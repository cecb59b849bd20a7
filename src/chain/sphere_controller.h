#pragma once
// SphereController: the chain of one path. The level driver adds one per path to its
// controllers object and sets `index` before the first frame. It builds the path, feeds it with
// waves of balls (a timed routine), keeps `spheres` (front — nearest the hole — first), the colour
// counts in play over all chains, moves its balls every frame and runs the chain-wide speed
// effects.
//
// Frame: Update moves every ball front to back (Sphere::MyUpdate), then runs the late step of
// the joins that finished in this frame (Sphere::MyLateUpdate).
//
// Statics are shared by both chains and survive a scene change: the level driver resets them
// at every level start (MainController::ResetLevelStatics), all but the colour generator's run.
//
// Hooks for the matching code: OnListSpheresChanged is the match check at a ball (called after a
// join and after a rolled-back section met the chain behind); its body here only runs the
// pusher bonus and is completed by the matching code.
#include <optional>
#include <vector>

#include "chain/sphere.h"
#include "core/attacks.h"
#include "core/sphere_type.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/types.h"

namespace beadline {

class SphereController : public engine::Component {
  public:
    using Type = Sphere::Type;

    static constexpr float SECTION_GAP = 1.04f;  // 4 × RADIUS: room for a new section
    static constexpr float SPACING = 2 * Sphere::RADIUS;

    std::vector<engine::Ref<Sphere>> spheres;
    int index = 0;
    double endSlowDownTime = 0.0;
    std::vector<engine::Ref<Sphere>> listPushers;
    std::vector<engine::Ref<Sphere>> listStones;
    std::vector<engine::Ref<Sphere>> listMultiColors;
    float defaultSpeed = 0.5f;
    bool completeSpawning = false;
    std::vector<engine::Ref<Sphere>> lateUpdateSpheres;
    int soluongKhien = 0;
    /// This path was reported cleared (reported once per level).
    bool pathCompleted = false;
    /// The path runner of this chain, while it runs.
    engine::Ref<Sphere> trace;

    static engine::Ref<SphereController> instance;
    static Attacks attacks;
    static std::vector<SphereType> currentTypes;
    /// The colour generator's run (last colour, how many in a row): process-wide, kept from one
    /// level to the next.
    static int lastSphere;
    static int sameSpheres;
    static int ballColor;
    static double beginDelayTime;
    static bool isPausing;
    static double endPausedTime;
    static double endBackwardingTime;
    static int a;
    /// Resets every static above but the colour generator's run; the level driver calls it at
    /// level start, before it creates the controllers.
    static void ResetStatics();

    // --- path --------------------------------------------------------------------------------
    const std::vector<engine::Vec3>& waypoints() const;
    /// Sets this chain's path (done by the set-up from the level's path template).
    void SetWaypoints(std::vector<engine::Vec3> w);
    /// Length of segment i (waypoint i to i + 1) and of the path from waypoint i to the end.
    float SegmentLength(int i) const;
    float LengthToEnd(int i) const;
    /// The axis a ball rolls about on its way from waypoint i towards waypoint i + direction:
    /// the path's normal in the screen plane, unit length; zero off the path or on a segment
    /// shorter than 1e-5.
    engine::Vec3 RollAxis(int i, int direction) const {
        // The table holds zero where waypoint i + direction is off the path.
        if ((direction == 1 || direction == -1) && i >= 0 &&
            static_cast<std::size_t>(i) < waypoints_.size())
            return rollAxis_[2 * static_cast<std::size_t>(i) + (direction == 1 ? 0 : 1)];
        return RollAxisAcross(i, direction);
    }
    /// The point `distance` of path length from `marker`, which lies on the segment starting at
    /// waypoint `pathMarker`; forward unless side == −1. None if the path ends first.
    std::optional<engine::Vec3> GetPosition(engine::Vec3 marker, int pathMarker, int side,
                                            float distance, int& outPathIndex) const;
    /// GetPosition backwards (side −1), read inline: every ball behind a leader asks each frame.
    std::optional<engine::Vec3> GetPositionBehind(engine::Vec3 marker, int pathMarker,
                                                  float distance, int& outPathIndex) const {
        const int n = static_cast<int>(waypoints_.size());
        if (pathMarker < 0 || pathMarker >= n) return std::nullopt;
        // The marker's own part of its segment, then whole segments, whose lengths are kept:
        // added one by one in path order to a sum that starts at zero.
        int k = pathMarker;
        float length = 0.0f + glm::distance(marker, waypoints_[static_cast<std::size_t>(k)]);
        while (!(length >= distance)) {
            if (--k < 0) return std::nullopt;
            length += segmentLength_[static_cast<std::size_t>(k)];
        }
        outPathIndex = k;
        const engine::Vec3 at = waypoints_[static_cast<std::size_t>(k)];
        const Step& ahead = stepAhead_[static_cast<std::size_t>(k)];
        if (!ahead.usable) return at;  // also on the last waypoint
        return at + ahead.unit * (length - distance);
    }

    // --- spawning ----------------------------------------------------------------------------
    /// Creates a chain ball on waypoint 0: a generator colour without `kind`. Unless isLeader it
    /// is linked behind the last ball.
    Sphere& Spawn(bool isLeader, std::optional<Type> kind = std::nullopt);
    /// Creates a ball object from the template of `kind`, in no chain (used by the cannon).
    static Sphere& Spawn(Type kind);
    /// The same for a colour in play (drawn from currentTypes).
    static Sphere& Spawn();
    Sphere& SpawnRandom();
    Sphere& SpawnPusher();
    static int GetNormalRandom();
    /// Up to n distinct values drawn from `list`; each drawn value leaves `list`.
    static std::vector<int> GetRandomValues(std::vector<int>& list, int n);
    static void Add2ListTypes(Type kind);
    static void RemoveFromListTypes(Type kind);
    static void ChangeSphereType(Sphere& ball, Type kind);

    // --- bookkeeping -------------------------------------------------------------------------
    /// Puts a joining ball into `spheres` at i (called by the impact that starts a join).
    void Insert(Sphere& ball, int i);
    void OnSphereDestroyed(Sphere& ball);
    /// Straight distance from waypoint 0 to the last ball.
    float DistanceToLast() const;
    int IndexOf(const Sphere& ball) const;
    // --- matching and gap closing (sphere_controller_matching.cpp) ---------------------------
    /// The match check at `ball`: a group of at least `minForExploding` like balls explodes
    /// (not one whose front ball is hidden or a stone), a pusher left at the front leaves with
    /// a bonus, and the gap check follows. May nest (multi-colour balls are checked again) and
    /// starts chain reactions through the roll-backs it begins.
    void OnListSpheresChanged(Sphere& ball, int minForExploding);
    /// The gap check: every section end either rolls back to the section behind it (when the
    /// balls on both sides can match; one roll-back at a time) or stops until pushed. A ball
    /// sliding in and the ball it goes behind are no section ends until it is in. With
    /// isExploding the roll-back waits 0.3 s first.
    void ArrangeSpheres(bool isExploding);
    /// Stops the section that ends with `s`.
    void Stop(Sphere& s);
    /// Rolls back the section that ends with `s`; registers Reversing until the sections meet.
    void Reverse(Sphere& s, bool isExploding);
    void DoReverse(Sphere& s);

    // --- special balls (sphere_controller_powers.cpp) -------------------------------------
    /// Marks the balls within reach 2 of `hit` to explode next frame.
    void OnBombTouchSphere(Sphere& hit);
    /// Removes every ball of `hit`'s kind in its section (iced ones lose a layer).
    void OnFireTouchSphere(Sphere& hit);
    /// Shows a hidden ball's colour (none or not hidden: nothing).
    static void RevealHiddenSphere(Sphere* ball);
    /// Takes one ice layer off an iced ball (none or not iced: nothing).
    static void BreakIceSphere(Sphere* ball);
    /// Gives a ball the look of colour index `look` (6 black, 7 hidden).
    static void SetLook(Sphere& ball, int look);
    /// The end-of-path bonus, with `last` the ball whose removal cleared the path.
    void GiveComplimentOnComplete(Sphere& last);

    // --- speed effects -----------------------------------------------------------------------
    float GetSlowDownTime() const;
    static void Pause();
    static void Backward();
    static void BackwardAds();
    void EndBackwarding();
    /// Path length from the front ball's segment to the hole, rounded to 2 decimals; with no
    /// balls, the whole path's length (the chain is as far from the hole as it can be).
    float KhoangCachLo() const;

    // --- component -----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    /// Below this a head's speed counts as standing.
    static constexpr float STANDING_SPEED = 1e-4f;
    /// True while something can still come from the entry and push the chain's rear section.
    bool RearCanBeReached() const;
    /// Sets the rear section rolling when it stands (stopped, or rolled back against the entry)
    /// and nothing can reach it any more, so a chain never stands for good.
    void KeepRearMoving();
    void ExplodeGroup(const std::vector<Sphere*>& group);
    void RemoveLeadingPushers();
    static Sphere& SpawnFromTemplate(std::optional<Type> kind);
    void SetUp();
    void BuildLengths();
    engine::Vec3 RollAxisAcross(int i, int direction) const;
    engine::Routine SpawnWaves();
    engine::Routine SpawnRandomWave(const Attack& wave);
    engine::Routine SpawnListedWave(const Attack& wave);
    engine::Routine SpawnShields();
    static void BackwardFor(double seconds);
    void CheckPathComplete(Sphere* last);

    std::vector<engine::Vec3> waypoints_;
    std::vector<float> segmentLength_;  // waypoint i to i + 1
    std::vector<float> lengthToEnd_;    // path length from waypoint i to the last one
    // RollAxis(i, 1) at 2i and RollAxis(i, −1) at 2i + 1: a ball asks every frame.
    std::vector<engine::Vec3> rollAxis_;
    // Unit step from waypoint i towards i + 1 (ahead) and towards i − 1 (back), for GetPosition;
    // unset where that segment is shorter than 1e-5.
    struct Step {
        engine::Vec3 unit{0.0f};
        bool usable = false;
    };
    std::vector<Step> stepAhead_, stepBack_;
};

}  // namespace beadline
