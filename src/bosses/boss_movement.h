#pragma once
// How a boss moves between its points and fires while it stays (BossMover, one routine per
// movement kind), and the small movers: the chain-seeking flyer (MoveNgang), the spinner
// (CsRotate) and the upright keeper (DontRotate). The projectiles fly by their own kinds
// (projectiles.h).
//
// The vanishing kinds fire their volleys, vanish ("bienmat", the boss's canvas and hit volume
// off), jump to the next point and appear ("hienra"); the walking kinds walk there at `speed`;
// the patrols walk from point to point without pause. A routine that follows a manager's lives
// stops, without holding up the frame, once those lives are gone: a dead boss neither fires
// nor moves on.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/field_objects.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/skeleton.h"

namespace beadline {

class BossMover : public engine::Component {
  public:
    static constexpr float DEAD_DEPTH = 2.0f;

    BossMoveKind kind = BossMoveKind::None;
    std::string bossName;  // for the trace
    std::optional<engine::Vec3> A, B, C;
    engine::Vec3 startPos{0.0f};
    engine::Vec3 currentPos{0.0f};
    float contTime = 0.0f;  // volleys since the boss arrived (Move3: its pause, seconds)
    float luotban = 3.0f;
    float timeBan = 2.0f;
    int count = 0;
    int maxcount = 2;
    float speed = 1.0f;
    /// Hidden while the boss is away (its health bar); the boss's own hit volume goes too.
    engine::Ref<engine::Object> bossCanvas;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    /// The projectile templates by role ("ballTemplate", "ballBossTrai", …).
    std::vector<std::pair<std::string, engine::Template>> templates;
    /// True from "bienmat" until the boss has appeared again (vanishing kinds).
    bool away() const { return away_; }
    /// Patrols: the point last reached and the one walked to.
    engine::Vec3 curPos{0.0f}, nexPos{0.0f};

    static inline engine::Ref<BossMover> moveLaser;  // MoveLaser's `instance`

    /// The point choice: the next target from where the boss stands.
    void changeDirection();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine TransformVertical();
    engine::Routine WalkWithSalvos();
    engine::Routine WalkAndShoot();
    engine::Routine WalkAndFreeze();
    engine::Routine Volley();
    engine::Routine Salvo();
    engine::Routine WalkTo(engine::Vec3 target);
    /// Whether the tracked manager still lives; when not, the boss sinks back and the routine
    /// ends.
    bool TrackedAlive();
    engine::Object* Fire(std::string_view role, engine::Vec3 offset, double lifetime = 0.0);
    bool LeftOfShooter() const;
    void Anim(int track, const char* name, bool loop);
    void QueueIdle(int track);
    void SetAway(bool away);
    void Moving(engine::Vec3 to);

    bool away_ = false;
};

/// Flies at 2 units a second to a chain ball chosen at its start; removes itself when it leaves
/// the field or a ball touches it. With fewer than two chain balls to choose from it stays.
class MoveNgang : public engine::Component {
  public:
    static constexpr float SPEED = 2.0f;
    std::optional<engine::Vec3> position;  // the point it flies to
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// The target among `candidates` (index by index across the chains) for draws `first`
    /// (0–9) and `pick`: candidate 4 or 5 on a first draw of 5 or less when there are six or
    /// more; otherwise any but the last. None with fewer than two.
    static std::optional<std::size_t> Choose(std::size_t candidates, int first, int pick);
};

/// Turns its object about its own up axis, 5 degrees a second.
class CsRotate : public engine::Component {
  public:
    void Update() override;
};

/// Keeps its object unrotated.
class DontRotate : public engine::Component {
  public:
    void LateUpdate() override;
};

}  // namespace beadline
