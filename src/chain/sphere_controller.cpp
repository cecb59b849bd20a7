/*
 * Runs one chain of balls along one path. On start it builds the path and launches a coroutine
 * that spawns the level's waves at the entry; each frame it then steps the balls front to back.
 * The list `spheres` is ordered from the ball nearest the hole to the rear, and a ball's leader
 * must be moved before the ball itself is placed. Every ball that joins the list also subscribes
 * its removal, which takes it off the lists and colour counts and then tests whether the path is
 * cleared. The level data, colour counts, pause flag and colour generator are static, so all
 * chains of a level share them.
 */
#include "chain/sphere_controller.h"

#include <algorithm>
#include <cmath>

#include "chain/chain_host.h"
#include "chain/khien_ball.h"
#include "chain/mono_utils.h"
#include "core/ball_list.h"
#include "core/const.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/play_trace.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shell/utils.h"

namespace beadline {

using engine::Ref;
using engine::Vec3;
using engine::Wait;

// `instance` is the chain whose Awake ran last, so with two paths it does not identify a
// particular one.
engine::Ref<SphereController> SphereController::instance;
Attacks SphereController::attacks;
std::vector<SphereType> SphereController::currentTypes;
// State of the colour generator: the colour it gave last and the length of the current run of that
// colour.
int SphereController::lastSphere = 0;
int SphereController::sameSpheres = 0;
int SphereController::ballColor = 5;
double SphereController::beginDelayTime = 0.0;
bool SphereController::isPausing = false;
double SphereController::endPausedTime = 0.0;
double SphereController::endBackwardingTime = 0.0;
int SphereController::a = 0;

namespace {

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void EraseRef(std::vector<Ref<Sphere>>& list, const Sphere& ball) {
    // Compared by handle: the ball's own refs already read as none while it is being removed.
    std::erase_if(list, [&](const Ref<Sphere>& r) { return r.handle() == ball.handle(); });
}

}  // namespace

void SphereController::ResetStatics() {
    instance.Reset();
    attacks = Attacks{};
    currentTypes.clear();
    // The colour generator's run (lastSphere, sameSpheres) carries over from the level before.
    ballColor = 5;
    beginDelayTime = 0.0;
    isPausing = false;
    endPausedTime = 0.0;
    endBackwardingTime = 0.0;
    a = 0;
}

// --- path ------------------------------------------------------------------------------------

const std::vector<Vec3>& SphereController::waypoints() const {
    return waypoints_;
}

void SphereController::SetWaypoints(std::vector<Vec3> w) {
    waypoints_ = std::move(w);
    // The length, axis and step tables are derived from the waypoints, so they have to be rebuilt
    // whenever the path changes; a stale table would misplace balls.
    BuildLengths();
}

namespace {

// Unit vector at a right angle to the step, in the x-y plane: from (0, 0) to (3, 4) it is (-0.8,
// 0.6, 0). Points that coincide give the zero vector instead of a division by zero.
Vec3 AxisAcross(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 1e-5f ? Vec3{-d.y, d.x, 0.0f} / len : Vec3{0.0f};
}

// Direction of a step, marked usable only if the two points are at least 1e-5 apart. The result
// type is a template parameter, so this free function need not name the class's own Step type.
template <class Step>
Step UnitStep(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 1e-5f) return {};
    return {d / len, true};
}

}  // namespace

void SphereController::BuildLengths() {
    const std::size_t n = waypoints_.size();
    // Entry i holds the path length from waypoint i to the last one, summed from the end.
    // Waypoints at x = 0, 3 and 7 give segments 3, 4, 0 and lengths to the end 7, 4, 0. With fewer
    // than two waypoints the loop does not run and the zeros stay.
    lengthToEnd_.assign(n, 0.0f);
    segmentLength_.assign(n, 0.0f);
    for (std::size_t i = n; i-- > 1;) {
        segmentLength_[i - 1] = glm::distance(waypoints_[i - 1], waypoints_[i]);
        lengthToEnd_[i - 1] = lengthToEnd_[i] + segmentLength_[i - 1];
    }
    // Two axes per waypoint: slot 2i for rolling on to waypoint i + 1, slot 2i + 1 for rolling
    // back to i - 1. The missing neighbour at either end of the path leaves a zero axis and an
    // unusable step.
    rollAxis_.assign(2 * n, Vec3{0.0f});
    stepAhead_.assign(n, Step{});
    stepBack_.assign(n, Step{});
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n) {
            rollAxis_[2 * i] = AxisAcross(waypoints_[i], waypoints_[i + 1]);
            stepAhead_[i] = UnitStep<Step>(waypoints_[i], waypoints_[i + 1]);
        }
        if (i > 0) {
            rollAxis_[2 * i + 1] = AxisAcross(waypoints_[i], waypoints_[i - 1]);
            stepBack_[i] = UnitStep<Step>(waypoints_[i], waypoints_[i - 1]);
        }
    }
}

// Computes the axis directly from the waypoints; for directions 1 and -1 it equals the entries in
// `rollAxis_`. A step that leaves the path gives the zero vector.
Vec3 SphereController::RollAxisAcross(int i, int direction) const {
    const int n = static_cast<int>(waypoints_.size());
    const int j = i + direction;
    if (i < 0 || i >= n || j < 0 || j >= n) return Vec3{0.0f};
    return AxisAcross(waypoints_[static_cast<std::size_t>(i)],
                      waypoints_[static_cast<std::size_t>(j)]);
}

float SphereController::SegmentLength(int i) const {
    // The last waypoint starts no segment, so its stored length is 0 as well, the same answer as
    // for an index off the path.
    if (i < 0 || i >= static_cast<int>(segmentLength_.size())) return 0.0f;
    return segmentLength_[static_cast<std::size_t>(i)];
}

float SphereController::LengthToEnd(int i) const {
    if (i < 0 || i >= static_cast<int>(lengthToEnd_.size())) return 0.0f;
    return lengthToEnd_[static_cast<std::size_t>(i)];
}

std::optional<Vec3> SphereController::GetPosition(Vec3 marker, int pathMarker, int side,
                                                  float distance, int& outPathIndex) const {
    if (side == -1) return GetPositionBehind(marker, pathMarker, distance, outPathIndex);
    // As GetPositionBehind, the other way.
    const auto& w = waypoints_;
    const int n = static_cast<int>(w.size());
    const auto at = [&](int i) { return w[static_cast<std::size_t>(i)]; };
    // `k` is the waypoint ahead of the marker. A marker already on the last waypoint, or one with
    // a negative index, has no segment ahead and gives no position.
    int k = pathMarker + 1;
    if (k >= n || k < 1) return std::nullopt;
    float length = 0.0f + glm::distance(marker, at(k));
    // Walks forward until the path covered reaches `distance`, then steps back from waypoint k by
    // the excess. With waypoints at x = 0, 3, 7, a marker at 1 and distance 4, the length goes 2,
    // then 6, and 7 - 2 gives x = 5 on segment 1. The negated test matters for NaN: the walk runs
    // off the path and returns none rather than a NaN position.
    while (!(length >= distance)) {
        if (++k >= n) return std::nullopt;
        length += segmentLength_[static_cast<std::size_t>(k - 1)];
    }
    // Written only on success, so a caller's index keeps its old value when the path is too short.
    outPathIndex = k - 1;
    const Step& back = stepBack_[static_cast<std::size_t>(k)];
    if (!back.usable) return at(k);
    return at(k) + back.unit * (length - distance);
}

// --- spawning --------------------------------------------------------------------------------

Sphere& SphereController::Spawn(bool isLeader, std::optional<Type> kind) {
    Sphere& ball = kind ? Spawn(*kind) : SpawnRandom();
    ball.transform().SetParent(&transform(), false);
    ball.Init(*this);
    // The link is made before the ball is appended, while `spheres.back()` is still the previous
    // rear ball. After the append it would be the new ball itself.
    if (!isLeader && !spheres.empty()) ball.SetLeader(spheres.back().get());
    ball.onDestroyed.Add(*this, [this](Sphere& b) { OnSphereDestroyed(b); });
    ball.status = Sphere::Status::Moving;
    spheres.emplace_back(ball);
    if (ball.type == Type::Pusher) listPushers.emplace_back(ball);
    if (ball.type == Type::Stone) listStones.emplace_back(ball);
    if (Utils::IsNormalBall(ball.type)) Add2ListTypes(ball.type);
    // A hidden ball counts under the colour it conceals, so that colour stays in play for draws
    // from `currentTypes`.
    if (ball.type == Type::Hidden) Add2ListTypes(ball.hiddenType);
    if (PlayTrace::enabled())
        PlayTrace::Emit(
            "spawn", {{"path", index}, {"kind", Sphere::TypeName(ball.type)}, {"head", isLeader}});
    return ball;
}

Sphere& SphereController::Spawn() {
    return SpawnFromTemplate(std::nullopt);
}

Sphere& SphereController::Spawn(Type kind) {
    return SpawnFromTemplate(kind);
}

// Without a kind, draws one of the colours currently in play; with a kind, uses that kind's
// template. It only creates the ball: adding it to the list, linking it and counting it are left
// to the caller.
Sphere& SphereController::SpawnFromTemplate(std::optional<Type> kind) {
    MonoUtils* utils = MonoUtils::instance.get();
    BL_CHECK(utils != nullptr);
    engine::World& world = engine::World::Current();
    engine::Random& random = world.random();
    const engine::Template* tpl = nullptr;
    int colorIndex = -1;
    bool hidden = false;
    if (!kind) {
        // Each colour in play is equally likely, however many balls it has: one with a single ball
        // comes up as often as one with thirty. While no colour is counted, the draw is among the
        // first `ballColor` colours.
        int c = currentTypes.empty()
                    ? random.Range(0, ballColor)
                    : static_cast<int>(currentTypes[static_cast<std::size_t>(random.Range(
                                                        0, static_cast<int>(currentTypes.size())))]
                                           .type);
        // The colour value doubles as an index into the templates, so it is capped at the last one
        // available.
        c = std::min(c, static_cast<int>(utils->spheres.size()) - 1);
        tpl = &utils->spheres[static_cast<std::size_t>(c)];
    } else {
        switch (*kind) {
            case Type::Sphere1:
            case Type::Sphere2:
            case Type::Sphere3:
            case Type::Sphere4:
            case Type::Sphere5:
            case Type::Sphere6:
                tpl = &utils->spheres[static_cast<std::size_t>(*kind)];
                break;
            case Type::Pusher:
                tpl = &utils->pusher;
                break;
            case Type::MultiColor:
                tpl = &utils->multiColor;
                break;
            case Type::Bomb:
                tpl = &utils->bomb;
                break;
            case Type::Black:
                tpl = &utils->black;
                break;
            case Type::Fire:
                tpl = &utils->fire;
                break;
            case Type::Ultimate:
                tpl = &utils->Ultimate;
                break;
            case Type::Ghost:
                tpl = &utils->Ghost;
                break;
            case Type::Thunder:
                tpl = &utils->Thunder;
                break;
            case Type::BombTime:
                tpl = &utils->BombTime;
                break;
            case Type::Laser:
                tpl = &utils->Laser;
                break;
            case Type::Arrow:
                tpl = &utils->Arrow;
                break;
            case Type::Stone:
                tpl = &utils->Stone;
                break;
            case Type::Color:
                // The variant drawn here is also stored on the new ball further down, so its
                // `colorIndex` matches the template it was built from.
                colorIndex = random.Range(0, static_cast<int>(utils->sphereColors.size()));
                tpl = &utils->sphereColors[static_cast<std::size_t>(colorIndex)];
                break;
            case Type::Hidden:
                tpl = &utils->hidden;
                hidden = true;
                break;
            // These kinds have no template here: `tpl` stays null and the check after the switch
            // fails.
            case Type::WillExplode:
            case Type::Trace:
                break;
        }
    }
    BL_CHECK(tpl != nullptr && tpl->build);
    engine::Object& o = world.Instantiate(*tpl);
    Sphere* ball = o.GetComponent<Sphere>();
    BL_CHECK(ball != nullptr);
    if (colorIndex >= 0) ball->colorIndex = colorIndex;
    // The concealed colour comes from the wave colour generator, so it also advances that
    // generator's run. It must be set before Spawn counts the ball under `hiddenType`.
    if (hidden) ball->hiddenType = static_cast<Type>(GetNormalRandom());
    return *ball;
}

Sphere& SphereController::SpawnRandom() {
    return Spawn(static_cast<Type>(GetNormalRandom()));
}

Sphere& SphereController::SpawnPusher() {
    return Spawn(Type::Pusher);
}

// Picks the next colour as a step r from the last one, where step 0 repeats it and is weighted by
// `sameBallCoef`. With a weight of 200 the total is 600: a draw of 250 passes the first weight,
// leaves 50, and falls in the second, so r = 1. If the last colour was 4 of 5, the result is (4 +
// 1) % 5 = 0.
int SphereController::GetNormalRandom() {
    engine::Random& random = engine::World::Current().random();
    const int colours = std::max(1, attacks.colorball);
    const int w[5] = {attacks.sameBallCoef, 100, 100, 100, 100};
    float x = static_cast<float>(w[0] + w[1] + w[2] + w[3] + w[4]) * random.Value();
    // Covers a draw that rounding leaves at or above the last weight, so that the loop finds no
    // match.
    int r = 4;
    for (int i = 0; i < 5; ++i) {
        if (static_cast<float>(w[i]) > x) {
            r = i;
            break;
        }
        x -= static_cast<float>(w[i]);
    }
    sameSpheres = r == 0 ? sameSpheres + 1 : 1;
    // A run that would exceed `maxSameBalls` is broken by a step from 1 to colours - 1, which
    // cannot land on the same colour again.
    if (sameSpheres > attacks.maxSameBalls) {
        sameSpheres = 1;
        r = random.Range(1, colours);
    }
    lastSphere = (lastSphere + r) % colours;
    return lastSphere;
}

// Draws up to n different values and removes them from the caller's list, so that successive calls
// on one list never share a value. Asking for more than the list holds returns what there is.
std::vector<int> SphereController::GetRandomValues(std::vector<int>& list, int n) {
    engine::Random& random = engine::World::Current().random();
    std::vector<int> out;
    for (int k = 0; k < n && !list.empty(); ++k) {
        const auto i = static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())));
        out.push_back(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

// Keeps one entry per kind with the number of its balls, so each entry's count is at least 1.
void SphereController::Add2ListTypes(Type kind) {
    for (auto& t : currentTypes)
        if (t.type == kind) {
            ++t.number;
            return;
        }
    currentTypes.push_back(SphereType{kind, 1});
}

void SphereController::RemoveFromListTypes(Type kind) {
    for (auto it = currentTypes.begin(); it != currentTypes.end(); ++it)
        if (it->type == kind) {
            // The entry goes with its last ball, so that new draws no longer pick that kind.
            // Erasing invalidates `it`, which is harmless only because the function returns at
            // once.
            if (--it->number <= 0) currentTypes.erase(it);
            return;
        }
}

void SphereController::ChangeSphereType(Sphere& ball, Type kind) {
    // The old kind has to be taken off the counts before `type` is overwritten, since afterwards
    // the colour to remove would be lost. Kinds that are not counted have no entry, so removing
    // them does nothing.
    RemoveFromListTypes(ball.type == Type::Hidden ? ball.hiddenType : ball.type);
    ball.type = kind;
    if (Utils::IsNormalBall(kind)) Add2ListTypes(kind);
}

// --- bookkeeping -----------------------------------------------------------------------------

void SphereController::Insert(Sphere& ball, int i) {
    // An index outside the list is pulled to its nearest end: -1 inserts at the front, 99 in a
    // list of 10 appends. Only the list is changed here; the leader and follower links remain the
    // caller's job.
    i = std::max(0, std::min(i, static_cast<int>(spheres.size())));
    spheres.insert(spheres.begin() + i, Ref<Sphere>(ball));
    if (Utils::IsNormalBall(ball.type)) Add2ListTypes(ball.type);
    if (ball.type == Type::MultiColor) listMultiColors.emplace_back(ball);
    ball.onDestroyed.Add(*this, [this](Sphere& b) { OnSphereDestroyed(b); });
}

void SphereController::OnSphereDestroyed(Sphere& ball) {
    // The ball leaves its lists before the completion test at the end, which compares their sizes
    // and would otherwise still count it.
    EraseRef(spheres, ball);
    if (Utils::IsNormalBall(ball.type)) RemoveFromListTypes(ball.type);
    if (ball.type == Type::MultiColor) EraseRef(listMultiColors, ball);
    if (ball.type == Type::Pusher) EraseRef(listPushers, ball);
    if (ball.type == Type::Stone) EraseRef(listStones, ball);
    if (ball.type == Type::Hidden) RemoveFromListTypes(ball.hiddenType);
    CheckPathComplete(&ball);
}

void SphereController::CheckPathComplete(Sphere* last) {
    // While waves are still due, an empty chain is only a gap between them.
    if (!completeSpawning || pathCompleted) return;
    // Stones do not hold up completion, and neither does one further ball. With 3 stones on the
    // path it is cleared at 4 balls left; with none, at a single ball.
    if (!spheres.empty() && spheres.size() != listStones.size() + 1) return;
    // Reported once: later removals that still meet the condition do not clear the path again.
    pathCompleted = true;
    if (PlayTrace::enabled()) PlayTrace::Emit("pathComplete", {{"path", index}});
    if (last != nullptr) GiveComplimentOnComplete(*last);
    if (auto* host = ChainHost::host.get()) host->OnCompletePath(index);
}

// Linear search by handle, returning -1 for a ball that is not in this chain.
int SphereController::IndexOf(const Sphere& ball) const {
    for (std::size_t i = 0; i < spheres.size(); ++i)
        if (spheres[i].handle() == ball.handle()) return static_cast<int>(i);
    return -1;
}

// Straight-line distance from the entry to the rear ball, not path length. It is 0 for an empty
// chain too, which reads as "no room yet", so the spawners test for an empty list separately.
float SphereController::DistanceToLast() const {
    if (spheres.empty() || waypoints_.empty()) return 0.0f;
    const Sphere* last = spheres.back().get();
    return last ? glm::distance(waypoints_.front(), last->position()) : 0.0f;
}

void SphereController::GiveComplimentOnComplete(Sphere& last) {
    // The bonus walk along the rest of the path: one point every 2.0 units from the last ball.
    std::vector<Vec3> positions{last.position()};
    Vec3 p = last.position();
    int i = last.pathIndex;
    for (;;) {
        int next = i;
        auto q = GetPosition(p, i, 1, 2.0f, next);
        if (!q) break;
        positions.push_back(*q);
        i = next;
        p = waypoints_[static_cast<std::size_t>(i)];
        if (positions.size() > waypoints_.size() + 1) break;  // a degenerate path never loops
    }
    auto* host = ChainHost::host.get();
    if (host == nullptr) return;
    // The completion time falls one second after the last bonus point: 6 points appear at 0.2 to
    // 1.2 s and the level time is set to 2.2 s from now.
    host->SetCompleteTime(world().time() + 1.0 + 0.2 * static_cast<double>(positions.size()));
    Ref<ChainHost> owner(host);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const Vec3 at = positions[k];
        // The task holds a weak ref to the host and a copy of the point, so it does not depend on
        // this chain or on the local list still existing when it runs.
        engine::Timer::Schedule(*host, 0.2 * static_cast<double>(k + 1), [owner, at] {
            if (owner) owner->GiveCompliment(at, 1000);
        });
    }
}

// --- speed effects ---------------------------------------------------------------------------

float SphereController::GetSlowDownTime() const {
    // The slow start lasts 5 s with fewer than 10 balls in the chain and 3 s otherwise, halved
    // unless the level has exactly one path. Two paths with 4 balls give 2.5 s.
    const float paths = attacks.numPaths == 1 ? 1.0f : 0.5f;
    const float base =
        spheres.size() < 10 ? Sphere::SLOWDOWN_TIME_LONG : Sphere::SLOWDOWN_TIME_SHORT;
    return paths * base;
}

void SphereController::Pause() {
    auto* host = ChainHost::host.get();
    engine::World& world = engine::World::Current();
    // The flag is static, so a pause holds the spawners of all chains, not only this one.
    isPausing = true;
    endPausedTime = world.time() + Const::PAUSE_TIME;
    // A second pause within the 5 s moves endPausedTime, but the first task still ends it.
    if (host != nullptr)
        engine::Timer::Schedule(*host, Const::PAUSE_TIME, [] { isPausing = false; });
    Sound::PlayEffect(Sound::Others::Pause);
}

void SphereController::BackwardFor(double seconds) {
    engine::World& world = engine::World::Current();
    // The roll-back state is global and stays set until the timer below clears it; spawners do not
    // start a wave meanwhile. The timer ends the roll-back on each of the host's chains before it
    // clears the state.
    GameState::BeginBackwarding();
    endBackwardingTime = world.time() + seconds;
    if (auto* host = ChainHost::host.get()) {
        Ref<ChainHost> owner(host);
        engine::Timer::Schedule(*host, seconds, [owner] {
            for (auto& chain : owner->Chains())
                if (chain) chain->EndBackwarding();
            GameState::EndBackwarding();
        });
    }
    Sound::PlayEffect(Sound::Others::MoveBack);
    PlayTrace::Emit("backward", {{"seconds", seconds}});
}

void SphereController::Backward() {
    // A roll-back cuts a running pause short. The pause's own timer still fires later and clears
    // the flag again.
    isPausing = false;
    BackwardFor(Const::BACKWARD_TIME);
}

void SphereController::BackwardAds() {
    BackwardFor(Const::BACKWARD_TIME_ADS);
    if (auto* host = ChainHost::host.get()) host->OnContinued();
}

void SphereController::EndBackwarding() {
    for (auto& r : spheres)
        if (Sphere* s = r.get(); s != nullptr && s->isHeader() && s->isBackwarding)
            s->EndBackwarding();
}

float SphereController::KhoangCachLo() const {
    const Sphere* front = spheres.empty() ? nullptr : spheres.front().get();
    const float d = front ? front->GetDistanceToEnd() : LengthToEnd(0);
    return std::round(d * 100.0f) / 100.0f;
}

// --- component -------------------------------------------------------------------------------

void SphereController::Awake() {
    spheres.clear();
    listPushers.clear();
    listStones.clear();
    listMultiColors.clear();
    lateUpdateSpheres.clear();
    instance = this;
    currentTypes.clear();
}

void SphereController::Start() {
    // Comes first because the spawn routine and the distance queries need the waypoints and
    // default speed that it sets.
    SetUp();
    if (auto* host = ChainHost::host.get()) host->OnChainStart(attacks);
    StartRoutine(SpawnWaves());
    ballColor = attacks.colorball;
}

void SphereController::SetUp() {
    engine::World& w = world();
    defaultSpeed = attacks.speed;
    // Objects left from an earlier setup are removed first, so that the background and path are
    // not built on top of them.
    for (const char* tag : {"Quad", "Paths"})
        for (engine::Object* o : w.FindAllWithTag(tag)) w.Destroy(*o);
    if (!attacks.quad.empty()) {
        engine::Object& quad = w.CreateObject("Quad");
        quad.SetTag("Quad");
        quad.AddComponent<engine::SpriteRenderer>().sprite = attacks.quad;
    }
    // Creating the path object builds the waypoints of every path from the level's nodes.
    w.Instantiate(MakePathsTemplate(attacks.paths));
    // The chain keeps its own copy of its path's waypoints, so its later steps do not read the
    // Paths object. The index is limited to 0 or 1, the two paths a level can have.
    if (auto* paths = Paths::instance.get())
        SetWaypoints(paths->waypoints[static_cast<std::size_t>(std::clamp(index, 0, 1))]);
    soluongKhien = attacks.SoLuongKhien;
    if (attacks.IsKhien) StartRoutine(SpawnShields());
}

void SphereController::Update() {
    // Front to back, so every leader has moved before its followers are placed. The count is
    // read again at every step: a ball that moves into a removed ball's index waits a frame.
    for (std::size_t i = 0; i < spheres.size(); ++i)
        if (Sphere* s = spheres[i].get()) s->MyUpdate();
    // Each entry is copied and taken off the list before its call, so a ball that MyLateUpdate
    // adds is handled in this same loop without upsetting the iteration. A ball destroyed
    // meanwhile is skipped.
    while (!lateUpdateSpheres.empty()) {
        Ref<Sphere> s = lateUpdateSpheres.front();
        lateUpdateSpheres.erase(lateUpdateSpheres.begin());
        if (s) s->MyLateUpdate();
    }
    KeepRearMoving();
}

bool SphereController::RearCanBeReached() const {
    // The spawner starts a new section only once the rear is a section gap from the entry, and
    // after the last wave nothing comes at all. A ball fired into a standing section does not
    // set it going either.
    return !completeSpawning && DistanceToLast() >= SECTION_GAP;
}

// Sets the rear section going again when it stands still, or has rolled back to the entry, and no
// ball will come to push it. Only the last section is looked at, since sections further ahead can
// still be reached from behind.
void SphereController::KeepRearMoving() {
    if (spheres.empty() || GameState::pauseGame || GameState::IsBackwarding()) return;
    Sphere* last = spheres.back().get();
    if (last == nullptr || last->status != Sphere::Status::Moving) return;
    Sphere& head = Sphere::GetHead(*last);
    if (head.status != Sphere::Status::Moving || head.isBackwarding) return;
    const bool stopped = std::abs(head.speed) < STANDING_SPEED;
    // A roll-back with nothing behind it to meet ends against the entry (about which the head
    // then swings by a frame's step), and would keep the cannon blocked (Reversing) for good.
    const float step = std::abs(head.speed) * static_cast<float>(world().deltaTime());
    // The tolerance is one frame's travel plus a small margin: a head at speed 5 covers 0.08 in a
    // 0.016 s frame, so it may be that far from the entry in any frame and would miss a tighter
    // test.
    const bool rolledBackToEntry =
        GameState::IsReversing() && head.direction() == -1 && head.pathIndex == 0 &&
        !waypoints_.empty() &&
        glm::distance(head.position(), waypoints_.front()) <= step + STANDING_SPEED;
    // A head still pushing for a join that no longer runs (the joining ball was taken while
    // its section rolled back) has nothing to wait for at the entry either.
    if (head.pushing && !(rolledBackToEntry && !GameState::IsJoining())) return;
    // A section that still moves normally is left alone, and so is one the spawner can still push.
    if ((!stopped && !rolledBackToEntry) || RearCanBeReached()) return;
    if (rolledBackToEntry) {
        // Ends the global reversing state, which would otherwise keep the cannon blocked, and
        // drops the head's push, which no join will finish.
        GameState::EndReversing();
        head.pushing = false;
    }
    // Nothing can reach this section any more: it rolls on at the chain's speed.
    for (Sphere* s = &head; s != nullptr; s = s->follower()) {
        // Followers get the direction and speed as well as the head, because any of them may head
        // a section of its own after a split.
        s->tweeningTo.reset();
        s->SetDirection(1);
        s->SetSpeedAtOnce(defaultSpeed);
    }
    if (PlayTrace::enabled()) PlayTrace::Emit("rearRollsOn", {{"path", index}});
}

// --- the wave spawner ------------------------------------------------------------------------

engine::Routine SphereController::SpawnWaves() {
    engine::World& w = world();
    co_await Wait(0.5);
    MonoUtils* utils = MonoUtils::instance.get();
    const int paths = ChainHost::host ? ChainHost::host->NumPaths() : attacks.numPaths;
    if (utils != nullptr && !utils->trace.empty()) {
        // The runner's template is chosen by the number of paths, one path using the first, and is
        // capped at the last available.
        const auto t = static_cast<std::size_t>(
            std::clamp(paths - 1, 0, static_cast<int>(utils->trace.size()) - 1));
        if (utils->trace[t].build) {
            engine::Object& o =
                w.Instantiate(utils->trace[t], Vec3{0.0f}, engine::kIdentity, &transform());
            if (Sphere* runner = o.GetComponent<Sphere>()) {
                // The runner belongs to the chain but is not put in `spheres`, so Update does not
                // step it and it does not hold up completion.
                runner->Init(*this);
                trace = runner;
            }
        }
    }
    co_await Wait(3.0);
    // Copied because the static `attacks` can be reset while this coroutine is suspended, and the
    // wave routines hold references into the list across their waits.
    const std::vector<Attack> waves = attacks.attacks;
    for (std::size_t k = 0; k < waves.size(); ++k) {
        const Attack& wave = waves[k];
        beginDelayTime = w.time();
        // The delay is polled every 0.2 s so that it can be cut short: if the chain empties 5 s
        // into a 20 s delay, the wave starts about a second later. A first wave with a delay finds
        // the chain empty and so waits about 1.2 s.
        while (w.time() - beginDelayTime < wave.delay) {
            co_await Wait(0.2);
            if (spheres.empty()) {
                co_await Wait(1.0);
                break;
            }
        }
        // The second path starts its first wave 4 to 7 s later, so the two chains do not enter
        // together.
        if (k == 0 && index == 1) co_await Wait(w.random().Range(4, 8));
        while (isPausing && w.time() < endPausedTime) co_await Wait(endPausedTime - w.time());
        // A new wave needs the rear ball a full section gap from the entry; otherwise its head
        // would enter right against the section before it.
        while (GameState::IsBackwarding() || (!spheres.empty() && DistanceToLast() < SECTION_GAP))
            co_await Wait(1.0);
        // A list of nothing but white space counts as no list and gives a random wave.
        if (wave.listBalls.find_first_not_of(" \t\r\n") == std::string::npos)
            co_await SpawnRandomWave(wave);
        else
            co_await SpawnListedWave(wave);
    }
    // Has to be set before the check below, which returns at once while spawning is incomplete.
    completeSpawning = true;
    // A chain that emptied before its last wave's rear was spawned is cleared now; otherwise no
    // later removal would ever report it.
    CheckPathComplete(nullptr);
}

engine::Routine SphereController::SpawnRandomWave(const Attack& wave) {
    engine::World& w = world();
    engine::Random& random = w.random();
    MonoUtils* utils = MonoUtils::instance.get();
    lastSphere = random.Range(0, utils ? static_cast<int>(utils->spheres.size()) : 1);
    // The upper bound of Range is exclusive, hence the + 1: limits 10 and 12 give 10, 11 or 12.
    int n = random.Range(wave.ballFrom, wave.ballTo + 1);
    std::vector<int> slots;
    // Slots are values of the countdown `n`. Slot 1 is left out because the last place belongs to
    // the pusher.
    for (int s = 2; s <= n; ++s) slots.push_back(s);
    // The four draws share one list and each removes what it takes, so no slot is given two
    // special kinds. When slots run out, the later kinds get fewer balls.
    const std::vector<int> hidden = GetRandomValues(slots, wave.numHidden);
    const std::vector<int> black = GetRandomValues(slots, wave.numBlack);
    const std::vector<int> ghost = GetRandomValues(slots, wave.numGhost);
    const std::vector<int> stone = GetRandomValues(slots, wave.numStone);

    // The head comes on top of the count: n = 20 gives the head, 19 balls and the pusher, 21 in
    // all, unless the chain is cleared on the way.
    Spawn(true);
    endSlowDownTime = w.time() + GetSlowDownTime();
    co_await engine::NextFrame();
    while (n > 0) {
        if (spheres.empty()) {
            if (n == 1) {
                n = 0;  // the wave is gone: no pusher
            } else {
                Spawn(true);
                --n;
            }
        } else {
            const float d = DistanceToLast();
            if (d >= SECTION_GAP) {
                // A new section, the pusher included: linked behind a section that has stopped
                // it would copy its standstill, and nothing would ever come to push them on.
                Spawn(true, n == 1 ? std::optional<Type>(Type::Pusher) : std::nullopt);
                // The countdown drops only when a ball is actually spawned, so frames without room
                // at the entry cost the wave nothing.
                --n;
            } else if (d >= SPACING) {
                std::optional<Type> kind;
                if (n == 1)
                    kind = Type::Pusher;
                else if (Contains(hidden, n))
                    kind = Type::Hidden;
                else if (Contains(black, n))
                    kind = Type::Black;
                else if (Contains(ghost, n))
                    kind = Type::Ghost;
                else if (Contains(stone, n))
                    kind = Type::Stone;
                Spawn(false, kind);
                --n;
            }
        }
        // At most one ball enters per frame, and the next distance is measured after the chain has
        // had a chance to move.
        co_await engine::NextFrame();
    }
}

engine::Routine SphereController::SpawnListedWave(const Attack& wave) {
    engine::World& w = world();
    const std::vector<BallPiece> pieces = ParseBallList(wave.listBalls).pieces;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const BallPiece& piece = pieces[k];
        // Left empty for any other rule, in which case Spawn uses the wave colour generator with
        // its limited runs.
        std::optional<Type> kind;
        if (piece.rule == BallPiece::Exact) kind = piece.type;
        // Draws evenly among all six plain colours, regardless of the level's `colorball` limit.
        if (piece.rule == BallPiece::AnyColor) kind = static_cast<Type>(w.random().Range(0, 6));
        Sphere* ball = nullptr;
        if (k == 0) {
            ball = &Spawn(true, kind);
            endSlowDownTime = w.time() + GetSlowDownTime();
        } else {
            // Waits frame by frame for room. A chain that was cleared, or whose rear is a section
            // gap away, gets a new head; from SPACING up to that gap the ball is linked to the
            // rear. Each way out sets `ball`, so it is not null below.
            for (;;) {
                if (spheres.empty() || DistanceToLast() >= SECTION_GAP) {
                    ball = &Spawn(true, kind);
                    break;
                }
                if (DistanceToLast() >= SPACING) {
                    ball = &Spawn(false, kind);
                    break;
                }
                co_await engine::NextFrame();
            }
        }
        ball->iceLayer = piece.ice;
    }
    // The pusher closes the wave behind its last ball and is left out if the chain has already
    // been emptied.
    if (!spheres.empty()) Spawn(false, Type::Pusher);
}

engine::Routine SphereController::SpawnShields() {
    engine::World& w = world();
    while (soluongKhien > 0) {
        co_await Wait(w.random().Range(attacks.time_min, attacks.time_max));
        MonoUtils* utils = MonoUtils::instance.get();
        // Without shield templates or a path the routine ends for good rather than trying again.
        if (utils == nullptr || utils->shields.empty() || waypoints_.empty()) break;
        // The shield's colour is drawn from the level's colours and capped at the last template,
        // in case there are fewer shields than colours.
        const int c = std::min(w.random().Range(0, attacks.colorball),
                               static_cast<int>(utils->shields.size()) - 1);
        const auto at =
            static_cast<std::size_t>(w.random().Range(0, static_cast<int>(waypoints_.size())));
        // The shield is placed on a random waypoint, the ends included, and shifted by -0.3 in z
        // from the path.
        engine::Object& o = w.Instantiate(utils->shields[static_cast<std::size_t>(c)],
                                          waypoints_[at] + Vec3{0.0f, 0.0f, -0.3f});
        if (auto* shield = o.GetComponent<KhienBall>()) shield->controller = this;
        --soluongKhien;
    }
}

}  // namespace beadline
