/*
 * Holds level configuration as plain data, together with two pieces of shared static state: the
 * current Paths and the play states. Paths registers itself in Awake, so readers must allow for an
 * empty `instance` before that. GameState keeps a list to which code adds a state when an activity
 * begins and from which it removes that state when the activity ends, so several activities can
 * overlap.
 */
#pragma once
// TEMPORARY stand-ins for the level configuration, paths and play-state stack, written against
// the names the level layer will provide. Deleted when that layer is merged.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/types.h"

namespace level {

enum class BallKind : int {
    Sphere1,
    Sphere2,
    Sphere3,
    Sphere4,
    Sphere5,
    Sphere6,
    Pusher,
    MultiColor,
    Bomb,
    WillExplode,
    Trace,
    Color,
    Hidden,
    Black,
    Fire,
    Ultimate,
    Ghost,
    Thunder,
    BombTime,
    Laser,
    Arrow,
    Stone
};
enum class BallStatus : int { Preparing, Joining, Moving, Flying, Exploding, Destroyed };

struct SphereType {
    BallKind type = BallKind::Sphere1;
    int number = 0;
};

/// One piece of a wave's ball list.
struct BallPiece {
    // Generator is the default, kept by a piece that neither equals a known name nor contains an
    // 'n'.
    enum class Rule { Exact, AnyColor, Generator };
    Rule rule = Rule::Generator;
    BallKind kind = BallKind::Sphere1;
    int ice = 0;
};
std::vector<BallPiece> ParseBallList(const std::string& listBalls);

struct ItemConfig {
    int maxItems = 5;
    float randomCoef = 30.0f;
    int minExplodeBalls = 4;
    float gapTime = 11.0f;
};

struct Attack {
    std::string listBalls;
    int ballFrom = 0, ballTo = 0;
    float delay = 0.0f;
    int numHidden = 0, numBlack = 0, numGhost = 0, numStone = 0;
};

struct Attacks {
    float speed = 0.5f;
    int numPaths = 1;
    int maxSameBalls = 4;
    int sameBallCoef = 200;
    ItemConfig itemConfig;
    int colorball = 5;
    std::vector<Attack> attacks;
    int shooterType = 0;
    engine::Vec3 cannonPosition{0.0f};
    engine::Template quad;
    engine::Template paths;
    int score = 2000;
    int pointShield = 1000;
    bool IsKhien = false;
    int SoLuongKhien = 0;
    float time_min = 0.0f, time_max = 0.0f;
};

struct Const {
    static constexpr float PAUSE_TIME = 5.0f;
    static constexpr float BACKWARD_TIME = 1.3f;
    static constexpr float BACKWARD_TIME_ADS = 5.0f;
};

class Paths : public engine::Component {
  public:
    static inline engine::Ref<Paths> instance;
    // There is room for two paths, so a path number must be 0 or 1 before it is used as an index.
    std::array<std::vector<engine::Vec3>, 2> waypoints;
    void Awake() override { instance = this; }
};

class GameState {
  public:
    enum class State { Normal, Flying, Joining, Reversing, ReplacingPusher, Backwarding };
    // Normal sits at the bottom and End does not remove it. A state may appear several times, and
    // each Begin needs its own End.
    static inline std::vector<State> states{State::Normal};
    static inline bool pauseGame = false;
    // Drops states left open by earlier play; `pauseGame` is left as it was.
    static void Init() { states = {State::Normal}; }
    static void Begin(State s) { states.push_back(s); }
    static void End(State s) {
        // Removes the oldest matching entry, wherever it stands, so activities may end in a
        // different order than they began. From Normal, Flying, Joining, Flying, ending Flying
        // leaves Normal, Joining, Flying. Ending a state that is not present changes nothing.
        for (auto it = states.begin(); it != states.end(); ++it)
            if (*it == s && s != State::Normal) {
                states.erase(it);
                // The erase invalidates the iterator, so the loop must stop here.
                return;
            }
    }
    static bool Has(State s) {
        for (State x : states)
            if (x == s) return true;
        return false;
    }
    static void BeginFlying() { Begin(State::Flying); }
    static void EndFlying() { End(State::Flying); }
    static void BeginJoining() { Begin(State::Joining); }
    static void EndJoining() { End(State::Joining); }
    static void BeginReversing() { Begin(State::Reversing); }
    static void EndReversing() { End(State::Reversing); }
    static void BeginReplacingPusher() { Begin(State::ReplacingPusher); }
    static void EndReplacingPusher() { End(State::ReplacingPusher); }
    static void BeginBackwarding() { Begin(State::Backwarding); }
    static void EndBackwarding() { End(State::Backwarding); }
    // True only when no other state is open, which is stricter than Has(State::Normal): that also
    // holds while balls fly or join.
    static bool IsNormal() { return states.size() == 1 && states[0] == State::Normal; }
    static bool IsJoining() { return Has(State::Joining); }
    static bool IsReversing() { return Has(State::Reversing); }
    static bool IsReplacingPusher() { return Has(State::ReplacingPusher); }
    static bool IsBackwarding() { return Has(State::Backwarding); }
};

}  // namespace level
