#pragma once
// The process-wide record of short-lived play activities (a ball in flight, an insertion, a
// roll-back, a pusher replacement, a push-back) and the dialog pause flag.
//
// Whoever starts one of the activities calls Begin…, and End… when it is done; the shooter,
// boosters and spawner ask IsNormal() before acting. `states` may hold a state several times
// (one entry per running activity). The level driver calls Init() at every level start; the
// record otherwise survives scene changes. Main thread only.
#include <vector>

namespace beadline {

class GameState {
  public:
    enum State : int {
        Normal = 0,           // always present once; the base entry
        Flying = 1,           // a fired ball is in flight
        Joining = 2,          // a fired ball is being inserted into a chain
        Reversing = 3,        // a chain section rolls back to close a gap
        ReplacingPusher = 4,  // a chain head speeds up after the pusher ahead was removed
        Backwarding = 5,      // the chains are pushed back by a booster or a continue
    };

    static inline std::vector<State> states{Normal};
    /// While set, every chain head except the path runner stands still.
    static inline bool pauseGame = false;

    /// `states` becomes a list holding only Normal.
    static void Init();

    static void BeginFlying() { Begin(Flying); }
    static void BeginJoining() { Begin(Joining); }
    static void BeginReversing() { Begin(Reversing); }
    static void BeginReplacingPusher() { Begin(ReplacingPusher); }
    static void BeginBackwarding() { Begin(Backwarding); }
    /// Each removes the first entry of its state; nothing happens when there is none.
    static void EndFlying() { End(Flying); }
    static void EndJoining() { End(Joining); }
    static void EndReversing() { End(Reversing); }
    static void EndReplacingPusher() { End(ReplacingPusher); }
    static void EndBackwarding() { End(Backwarding); }

    /// True exactly when `states` holds one entry and it is Normal.
    static bool IsNormal();
    static bool IsReversing() { return Contains(Reversing); }
    static bool IsReplacingPusher() { return Contains(ReplacingPusher); }
    static bool IsBackwarding() { return Contains(Backwarding); }
    static bool IsJoining() { return Contains(Joining); }
    /// The last entry of `states` (Normal when the list is somehow empty).
    static State GetLastState();

  private:
    static void Begin(State s) { states.push_back(s); }
    static void End(State s);
    static bool Contains(State s);
};

}  // namespace beadline
