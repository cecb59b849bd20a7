#include "chain/sphere.h"

#include <algorithm>
#include <cmath>

#include "chain/chain_contacts.h"
#include "chain/chain_host.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/play_trace.h"
#include "engine/check.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shell/utils.h"

namespace beadline {

using engine::Ref;
using engine::Vec3;

engine::Ref<Sphere> Sphere::instance;
int Sphere::a = 0;
int Sphere::c = 0;
engine::Vec3 Sphere::aimDirection{0.0f, 1.0f, 0.0f};

namespace {

const std::vector<Ref<Sphere>> kNoSpheres;
const std::vector<Vec3> kNoWaypoints;

// The ball, while it is still in its chain: an exploding one shrinks away for a while after it
// has left it, and is no place to join.
Sphere* InPlay(const Ref<Sphere>& ball) {
    Sphere* s = ball.get();
    return s != nullptr && s->status != Sphere::Status::Exploding &&
                   s->status != Sphere::Status::Destroyed
               ? s
               : nullptr;
}

// A unit vector from a to b, or zero when they (nearly) coincide.
Vec3 UnitTowards(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : Vec3{0.0f};
}

}  // namespace

void Sphere::ResetStatics() {
    instance.Reset();
    a = 0;
    c = 0;
    aimDirection = Vec3{0.0f, 1.0f, 0.0f};
}

// --- links and queries -----------------------------------------------------------------------

bool Sphere::LeadsTo(const Sphere* from, const Sphere& ball) {
    for (const Sphere* s = from; s != nullptr; s = s->leader())
        if (s == &ball) return true;
    return false;
}

void Sphere::SetLeader(Sphere* s) {
    // Heads are found by walking leader links: a link that closed a loop would keep every such
    // walk going for ever, so it is refused.
    if (LeadsTo(s, *this)) {
        engine::Log().warn("Sphere: a leader link that would close a loop is refused");
        return;
    }
    _leader = s;
    if (s != nullptr) s->_follower = this;
}

void Sphere::SetFollower(Sphere* s) {
    if (s != nullptr && LeadsTo(this, *s)) {
        engine::Log().warn("Sphere: a follower link that would close a loop is refused");
        return;
    }
    _follower = s;
    if (s != nullptr) s->_leader = this;
}

Sphere* Sphere::newLeader() const {
    Sphere* l = leader();
    return (l == nullptr || l->type == Type::Hidden) ? nullptr : l;
}

Sphere* Sphere::newFollower() const {
    Sphere* f = follower();
    return (f == nullptr || f->type == Type::Hidden || f->type == Type::Pusher) ? nullptr : f;
}

Sphere& Sphere::GetHead(Sphere& from) {
    Sphere* s = &from;
    while (Sphere* l = s->leader()) s = l;
    return *s;
}

Sphere& Sphere::GetTail(Sphere& from) {
    Sphere* s = &from;
    while (Sphere* f = s->follower()) s = f;
    return *s;
}

int Sphere::IndexInChain() const {
    return controller ? controller->IndexOf(*this) : -1;
}

Sphere* Sphere::GetNext() const {
    const int i = IndexInChain();
    return i < 0 ? nullptr : GetNext(i);
}

Sphere* Sphere::GetNext(int i) const {
    const auto& list = spheres();
    if (i <= 0 || i > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(i - 1)].get();
}

Sphere* Sphere::GetPrevious() const {
    const int i = IndexInChain();
    return i < 0 ? nullptr : GetPrevious(i);
}

Sphere* Sphere::GetPrevious(int i) const {
    const auto& list = spheres();
    if (i < -1 || i + 1 >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(i + 1)].get();
}

void Sphere::OnCut() {
    if (Sphere* f = follower()) f->_leader.Reset();
    _follower.Reset();
}

Vec3 Sphere::destination() const {
    const auto& w = waypoints();
    if (w.empty()) return position();
    const int last = static_cast<int>(w.size()) - 1;
    int i = _direction == 1 ? pathIndex + 1 : pathIndex;
    i = std::max(0, std::min(i, last));
    return w[static_cast<std::size_t>(i)];
}

const std::vector<Ref<Sphere>>& Sphere::spheres() const {
    return controller ? controller->spheres : kNoSpheres;
}

const std::vector<Vec3>& Sphere::waypoints() const {
    return controller ? controller->waypoints() : kNoWaypoints;
}

Vec3 Sphere::position() const {
    return transform().position();
}
void Sphere::SetPosition(Vec3 p) {
    transform().SetPosition(p);
}

// --- speed control ---------------------------------------------------------------------------

void Sphere::StopSpeedEase() {
    if (speedEase_ != 0) world().tweens().Stop(speedEase_);
    speedEase_ = 0;
}

void Sphere::SetSpeedAtOnce(float v) {
    StopSpeedEase();
    speed = v;
}

void Sphere::SetSpeed(float v) {
    StopSpeedEase();
    if (pushing || replacingPusher) {
        speed = v;
    } else if (tweeningTo) {
        ChangeSpeedValue(v, *tweeningTo, GetRemainingTime());
    } else {
        speed = v;
    }
}

void Sphere::ChangeSpeedValue(float from, float to, float time) {
    StopSpeedEase();
    if (from == to || time == 0.0f) {
        speed = to;
        return;
    }
    speed = from;
    speedEase_ = world()
                     .tweens()
                     .Value(object(), from, to, time)
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate([this](float v) { speed = v; })
                     .OnComplete([this] {
                         speedEase_ = 0;
                         tweeningTo.reset();
                     })
                     .id();
}

float Sphere::GetRemainingTime() const {
    if (!controller) return 0.0f;
    return static_cast<float>(std::max(controller->endSlowDownTime - world().time(), 0.0));
}

void Sphere::BeginBackwarding() {
    isBackwarding = true;
    speedBeforeBackwarding = speed;
    SetSpeedAtOnce(BACKWARD_SPEED);
    SetDirection(-1);
}

void Sphere::EndBackwarding() {
    isBackwarding = false;
    SetSpeed(speedBeforeBackwarding);
    SetDirection(1);
}

// --- life stage ------------------------------------------------------------------------------

void Sphere::Init(SphereController& chain) {
    controller = chain;
    pathIndex = 0;
    const auto& w = chain.waypoints();
    if (!w.empty()) SetPosition(w.front());
}

void Sphere::Fly() {
    status = Status::Flying;
    GameState::BeginFlying();
    transform().SetParent(nullptr);
}

void Sphere::BeginJoining() {
    status = Status::Joining;
    GameState::BeginJoining();
    PlayTrace::Emit("join", {{"kind", TypeName(type)}});
}

void Sphere::LeaveJoining() {
    if (status != Status::Joining) return;
    GameState::EndJoining();
    TakeBackPush();
}

void Sphere::TakeBackPush() {
    if (!pushedAhead) return;
    pushedAhead = false;
    // The section pushed is the one ahead of this ball in the list, when the ball it was to
    // join behind has gone meanwhile.
    Sphere* ahead = InPlay(jointLeader);
    if (ahead == nullptr) ahead = GetNext();
    if (ahead == nullptr) return;
    // A pushing head keeps its speed through every later change, so each push not taken back
    // would leave another PUSH_SPEED on it: a chain shot at its rear at the path's start while
    // it rushed in ran at 14 units/s.
    Sphere& head = ahead->GetHead();
    if (!head.pushing) return;
    head.pushing = false;
    float v = head.speed - PUSH_SPEED;
    if (head.pendingEndReplacingPusher) {
        head.pendingEndReplacingPusher = false;
        v -= REPLACE_SPEED;
        GameState::EndReplacingPusher();
    }
    // A section rolling back took a speed of its own after the push.
    if (head.direction() == 1) head.SetSpeed(std::max(v, 0.0f));
}

void Sphere::Explode2(Sphere& /*look*/) {
    LeaveJoining();
    status = Status::Exploding;
    MyDestroy();
}

void Sphere::MyDestroy() {
    if (status == Status::Destroyed) return;  // removed already: never counted or reported twice
    LeaveJoining();
    OnRemove();
    engine::World& w = world();
    if (status == Status::Exploding) {
        // It stays visible while it shrinks, but touches nothing any more.
        if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
        StopSpeedEase();
        w.tweens().ScaleTo(object(), Vec3{0.0f}, 0.4f).SetEase(engine::Ease::Linear);
        w.Destroy(object(), 0.4);
        if (shadow) w.Destroy(*shadow, 0.4);
        if (iceCover) w.Destroy(*iceCover, 0.4);
    } else {
        w.Destroy(object());
        if (shadow) w.Destroy(*shadow);
        if (iceCover) w.Destroy(*iceCover);
        if (isFallingHole) {
            const bool counts = type != Type::Pusher && type != Type::Trace && type != Type::Stone;
            if (PlayTrace::enabled())
                PlayTrace::Emit("fall", {{"path", controller ? controller->index : -1},
                                         {"kind", TypeName(type)},
                                         {"counted", counts}});
            if (counts)
                if (auto* host = ChainHost::host.get()) host->IncreaseFallingHole();
        }
    }
    onDestroyed.Invoke(*this);
    status = Status::Destroyed;
}

void Sphere::OnRemove() {
    // The last ball of a section rolling back to close a gap (a laser, an arrow or a strike can
    // take a whole short section): nothing is left to meet the balls behind, and its roll-back
    // would keep the cannon blocked for good.
    if (_direction == -1 && !isBackwarding && leader() == nullptr && follower() == nullptr &&
        controller && GameState::IsReversing())
        GameState::EndReversing();
    if (Sphere* f = follower()) {
        f->_leader.Reset();
        if (status == Status::Moving ||
            (status == Status::Exploding && f->status == Status::Moving)) {
            const bool extra = replacingPusher || pendingReplacingPusher;
            if (extra) speed -= REPLACE_SPEED;
            f->tweeningTo = tweeningTo;
            f->pushing = pushing;
            // The extra a pusher replacement left on this head is taken back by the head that
            // ends the push.
            if (pendingEndReplacingPusher) {
                pendingEndReplacingPusher = false;
                f->pendingEndReplacingPusher = true;
            }
            f->SetSpeed(speed);
            for (Sphere* s = f->follower(); s != nullptr; s = s->follower())
                s->SetSpeedAtOnce(speed);
            // The extra is taken back once. Every ball of an exploding group carries its head's
            // marks; one further back (behind an iced ball the group keeps), handed this speed,
            // would take it back again and send the balls behind it backwards off the path.
            if (extra)
                for (Sphere* s = f; s != nullptr; s = s->follower())
                    s->replacingPusher = s->pendingReplacingPusher = false;
        }
    }
    if (Sphere* l = leader()) l->_follower.Reset();
    _leader.Reset();
    _follower.Reset();
    EndReplacingPusher();
}

// --- distances -------------------------------------------------------------------------------

float Sphere::DistanceToIndex() const {
    const auto& w = waypoints();
    if (w.empty()) return 0.0f;
    return glm::distance(position(), w[static_cast<std::size_t>(pathIndex)]);
}

float Sphere::GetDistance(const Sphere& from, const Sphere& to) {
    if (from.pathIndex > to.pathIndex) return -from.DistanceToIndex();
    const SphereController* chain = from.controller.get();
    const float along =
        chain ? chain->LengthToEnd(from.pathIndex) - chain->LengthToEnd(to.pathIndex) : 0.0f;
    return along + to.DistanceToIndex() - from.DistanceToIndex();
}

float Sphere::GetDistanceToEnd() const {
    return controller ? controller->LengthToEnd(pathIndex) : 0.0f;
}

// --- motion ----------------------------------------------------------------------------------

std::optional<Vec3> Sphere::GetPosition(const Sphere& marker, int side, float distance,
                                        int& outPathIndex) const {
    if (!controller) return std::nullopt;
    return controller->GetPosition(marker.position(), marker.pathIndex, side, distance,
                                   outPathIndex);
}

bool Sphere::UpdateLeaderPosition(float v) {
    const auto& w = waypoints();
    const int n = static_cast<int>(w.size());
    if (n < 2) return true;
    const float step = world().deltaTime() * v;
    const Vec3 pos = position();
    float rest = step - glm::distance(pos, destination());
    if (rest > 0.0f) {
        int k = pathIndex + _direction;
        pathIndex = k;
        while (k >= 1 && k < n - 1) {
            rest -= controller->SegmentLength(_direction == 1 ? k : k - 1);
            if (rest <= 0.0f || k == n - 2) {
                pathIndex = k;
                break;
            }
            k += _direction;
        }
    }
    if (pathIndex >= n - 1) {
        isFallingHole = true;
        MyDestroy();
        return false;
    }
    if (pathIndex < 0) pathIndex = 0;
    SetPosition(pos + UnitTowards(pos, destination()) * step);
    return true;
}

void Sphere::CopyArgs(const Sphere& from) {
    speed = from.speed;
    tweeningTo = from.tweeningTo;
    _direction = from._direction;
    isPausing = from.isPausing;
}

void Sphere::MyUpdate() {
    if (status == Status::Joining) {
        UpdateJoining();
        return;
    }
    if (status != Status::Moving) return;
    Sphere* l = leader();
    if (l == nullptr) {
        const float normal = controller ? controller->defaultSpeed : speed;
        // A head at the chain's normal speed stands still under the pause power-up; one rolling
        // back, pushing or rushing in keeps going. A dialog pause stops every head but the runner.
        if (SphereController::isPausing && engine::math::Approximately(speed, normal))
            isPausing = true;
        else
            isPausing = GameState::pauseGame && type != Type::Trace;
        needBackwarding = GameState::IsBackwarding() && engine::math::Approximately(speed, normal);
        if (isPausing) return;
        if (needBackwarding) BeginBackwarding();
        if (UpdateLeaderPosition(speed)) UpdateRotation(speed);
        return;
    }
    CopyArgs(*l);
    const SphereController* chain = controller.get();
    if (chain == nullptr) return;
    int idx = pathIndex;
    if (auto p = chain->GetPositionBehind(l->position(), l->pathIndex, 2 * RADIUS, idx)) {
        pathIndex = idx;
        SetPosition(*p);
        if (!isPausing) UpdateRotation(speed);
    }
}

void Sphere::UpdateJoining() {
    Sphere* jf = InPlay(jointFollower);
    Sphere* jl = InPlay(jointLeader);
    std::optional<Vec3> target;
    int idx = pathIndex;
    if (jf != nullptr)
        target = GetPosition(*jf, jf->_direction, 2 * RADIUS, idx);
    else if (jl != nullptr)
        target = GetPosition(*jl, -jl->_direction, RADIUS, idx);
    if (!target) {
        MyDestroy();  // ends the join too
        return;
    }
    pathIndex = idx;
    SetPosition(
        engine::math::SmoothDamp(position(), *target, velocity, JOIN_TIME, world().deltaTime()));

    const double elapsed = world().time() - beginJointTime;
    const bool finished = (jf == nullptr && elapsed > JOIN_TIME) ||
                          (jl == nullptr && elapsed > JOIN_TIME) ||
                          (jf != nullptr && jl != nullptr && GetDistance(*jf, *jl) > 1.014f);
    if (!finished) return;

    SetLeader(jl);
    if (jl == nullptr) {
        // The ball becomes the front of its follower's section; the section ahead, if it was
        // pushed for it and the ball it was to join behind has gone, gets its speed back.
        TakeBackPush();
        SetPosition(*target);
        tweeningTo = jf->tweeningTo;
        SetSpeed(jf->speed);
        if (pendingReplacingPusher) {
            pendingReplacingPusher = false;
            Sphere* next = GetNext();
            if (next != nullptr && next->type == Type::Pusher) BeginReplacingPusher(*next);
        }
    } else {
        // The section ahead gets back the speed it had before it was pushed, and rolls the way
        // the balls behind do.
        pushedAhead = false;
        float v = jl->speed - PUSH_SPEED + (jf ? jf->speed : 0.0f) - speedBeforePushing;
        const int d = jf != nullptr ? jf->_direction : 1;
        Sphere& head = GetHead();
        for (Sphere* s = &head; s != nullptr; s = s->follower()) {
            if (jf != nullptr) s->tweeningTo = jf->tweeningTo;
            s->SetDirection(d);
            if (s == &head) {
                if (s->pendingEndReplacingPusher) {
                    s->pendingEndReplacingPusher = false;
                    v -= REPLACE_SPEED;
                    GameState::EndReplacingPusher();
                }
                // A push that was cut short (the section was stopped meanwhile) leaves no
                // negative speed, the extra of a pusher replacement taken back included: the
                // section would run off its path.
                v = std::max(v, 0.0f);
                s->pushing = false;
                s->SetSpeed(v);
            } else {
                s->SetSpeedAtOnce(v);
            }
            if (s == this) break;
        }
    }
    if (controller) controller->lateUpdateSpheres.push_back(Ref<Sphere>(this));
}

void Sphere::MyLateUpdate() {
    if (status != Status::Joining) return;
    status = Status::Moving;
    if (Sphere* jf = jointFollower.get()) jf->SetLeader(this);
    GameState::EndJoining();
    if (controller) {
        transform().SetParent(&controller->transform());
        if (shadow) shadow->transform().SetParent(&controller->transform());
    }
    for (Sphere* s = follower(); s != nullptr; s = s->follower()) s->SetSpeedAtOnce(speed);
    if (!controller) return;
    if (PlayTrace::enabled())
        PlayTrace::Emit(
            "join",
            {{"path", controller->index}, {"index", IndexInChain()}, {"kind", TypeName(type)}});
    controller->OnListSpheresChanged(*this, 3);
}

void Sphere::PushHeadToJoin() {
    Sphere* jl = jointLeader.get();
    if (jl == nullptr) return;
    TakeBackPush();  // the push for a place that has gone meanwhile
    Sphere& h = jl->GetHead();
    if (h.direction() == -1) {
        // The push must open the gap in front of this ball. A section rolling back would only
        // roll back faster, run over the balls behind it (the joining ball stands between them
        // in the list, so they never touch) and keep the join, and the cannon, waiting for good:
        // it is pushed forward instead, and afterwards rolls on as the balls behind do.
        for (Sphere* s = &h; s != nullptr; s = s->follower()) {
            s->SetDirection(1);
            if (s == jl) break;
        }
        h.SetSpeedAtOnce(0.0f);
    }
    speedBeforePushing = h.speed;
    h.SetSpeedAtOnce(h.speed + PUSH_SPEED);
    h.pushing = true;
    pushedAhead = true;
    jl->OnCut();
}

void Sphere::BeginReplacingPusher(Sphere& pusher) {
    pusher.Explode2(pusher);
    if (IndexInChain() == 0 || GameState::IsReplacingPusher() || leader() != nullptr) return;
    SetSpeedAtOnce(speed + REPLACE_SPEED);
    replacingPusher = true;
    GameState::BeginReplacingPusher();
}

void Sphere::EndReplacingPusher() {
    // A pusher replacement handed on to this head with a push still runs until the push ends:
    // dropped without ending it, the cannon (which waits while one runs) would never fire again.
    if (replacingPusher || pendingEndReplacingPusher) GameState::EndReplacingPusher();
    replacingPusher = false;
    pendingEndReplacingPusher = false;
}

void Sphere::OnSectionContact(Sphere& other) {
    const bool reversing = _direction != other._direction;
    if (other.type == Type::Pusher) {
        BeginReplacingPusher(other);
        return;
    }
    if (replacingPusher && !pushing) {
        replacingPusher = false;
        GameState::EndReplacingPusher();
        pendingEndReplacingPusher = false;
        SetSpeed(speed - REPLACE_SPEED);
    }
    for (Sphere* s = &other; s != nullptr; s = s->leader()) {
        s->tweeningTo = tweeningTo;
        s->_direction = _direction;
        if (s->isHeader()) {
            if (replacingPusher && pushing) {
                replacingPusher = false;
                s->pendingEndReplacingPusher = true;
            }
            // Handed over, not copied: the extra speed is taken back once, by the head that
            // ends the push. Left on this ball too, it would lower the speed again the next
            // time this ball heads a push, and the section would run backwards off its path.
            if (pendingEndReplacingPusher) {
                pendingEndReplacingPusher = false;
                s->pendingEndReplacingPusher = true;
            }
            if (pushing) {
                pushing = false;
                s->pushing = true;
            }
            s->SetSpeed(speed);
        } else {
            s->SetSpeedAtOnce(speed);
        }
    }
    SetLeader(&other);
    if (reversing && controller) {
        Ref<Sphere> self(this);
        Ref<SphereController> chain = controller;
        controller->Invoke(0.0, [self, chain] {
            GameState::EndReversing();
            if (self && chain) chain->OnListSpheresChanged(*self, 3);
        });
    }
}

void Sphere::RotateBy(Vec3 axis, float degrees) {
    if (axis == Vec3{0.0f} || degrees == 0.0f) return;
    transform().RotateInWorld(rollStep_(axis * degrees));
}

void Sphere::UpdateRotation(float v) {
    if (type == Type::Pusher || type == Type::Bomb || type == Type::BombTime) return;
    const SphereController* chain = controller.get();
    rotateAxis = chain ? chain->RollAxis(pathIndex, _direction) : Vec3{0.0f};
    RotateBy(rotateAxis, world().deltaTime() * -160.0f * v);
}

void Sphere::UpdateRotation(Vec3 v, float rate) {
    if (type == Type::Pusher || type == Type::Bomb || type == Type::BombTime) return;
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    rotateAxis = len > 1e-5f ? Vec3{-v.y, v.x, 0.0f} / len : Vec3{0.0f};
    RotateBy(rotateAxis, world().deltaTime() * -rate);
}

// --- component -------------------------------------------------------------------------------

void Sphere::Awake() {
    instance = this;
}

void Sphere::Start() {
    if (isHeader() && status == Status::Moving && type != Type::Trace && controller) {
        // The entry rush: in at 4.0, easing down to the chain's speed by the end of the wave's
        // slow-down time.
        tweeningTo = controller->defaultSpeed;
        SetSpeed(ENTRY_SPEED);
        Sound::PlayEffect(Sound::Others::banhra);
    }
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr) return;
    engine::Transform* parent = controller ? &controller->transform() : nullptr;
    if ((Utils::IsNormalBall(type) || type == Type::MultiColor) && utils->ballShadow.build) {
        shadow = world().Instantiate(utils->ballShadow, position() + Vec3{0.07f, -0.07f, 0.0f},
                                     engine::kIdentity, parent);
    }
    if (iceLayer > 0 && utils->iceCover.build) {
        iceCover = world().Instantiate(utils->iceCover, position(), engine::kIdentity, parent);
        UpdateIceCover();  // the picture of its layer count from the start
    }
}

void Sphere::UpdateOffChain() {
    const float dt = world().deltaTime();
    switch (status) {
        case Status::Preparing:
            UpdateRotation(aimDirection, 500.0f);
            break;
        case Status::Joining:
            RotateBy(Vec3{0.0f, 0.0f, 1.0f}, -200.0f * dt);
            break;
        case Status::Flying:
            SetPosition(position() + flyingDirection * dt * FLYING_SPEED);
            UpdateRotation(aimDirection, 200.0f);
            break;
        default:
            break;
    }
}

void Sphere::Update() {
    // A chain ball (most of them, every frame) only takes its shadow and ice cover along.
    if (status != Status::Moving) UpdateOffChain();
    if (shadow) shadow->transform().SetPosition(position() + Vec3{0.07f, -0.07f, 0.0f});
    if (iceLayer > 0 && iceCover) iceCover->transform().SetPosition(position());
}

// Contacts between chain balls are the chain's own; every other kind goes to the installed handler.
void Sphere::OnTriggerEnter(engine::Collider& other) {
    ChainContacts::OnContact(*this, other.object());
}

void Sphere::OnTriggerExit(engine::Collider& other) {
    ChainContacts::OnContactEnd(*this, other.object());
}

}  // namespace beadline
