#pragma once
// A small state machine standing in for an animation controller. The content sets it up: named
// states (optionally with a length and a state that follows when the length has played), and
// transitions taken when a trigger is set or a bool has a value. Game code sets triggers, bools,
// floats and the playback speed and asks for the current state.
//
// Timing: the animator advances in its LateUpdate (after updates, routines and tweens of the
// frame), by the frame time × speed. A trigger set during a frame is therefore seen at that
// frame's late update: the state reported until then is still the old one. A trigger that no
// transition of the current state uses stays set until one does (or ResetTrigger).
// Transitions are checked in the order they were added; at most one trigger or bool transition
// is taken per frame, then a state whose length has played moves to its next state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class Animator : public Component {
  public:
    /// Transitions with this source state apply from every state.
    static constexpr std::string_view ANY_STATE = "*";

    /// A state; length 0 means it plays until a transition leaves it. The first state added is
    /// the one the animator starts in.
    void AddState(std::string name, float length = 0.0f, std::string next = {});
    /// from → to when `trigger` is set (the trigger is consumed).
    void AddTriggerTransition(std::string_view from, std::string_view trigger, std::string_view to);
    /// from → to while the bool `name` equals `value`.
    void AddBoolTransition(std::string_view from, std::string_view name, bool value,
                           std::string_view to);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when never set

    /// Name of the current state ("" before any state was added).
    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    /// Seconds (scaled by speed) spent in the current state.
    float stateTime() const { return stateTime_; }
    /// The current state's length (0 for a state without one).
    float currentStateLength() const;
    /// Length of the named state (0 when it has none or is unknown).
    float StateLength(std::string_view name) const;
    /// Enters a state at once, without a transition (content and tests).
    void Play(std::string_view state);

    /// Raised with the state's name whenever a state is entered.
    Event<const std::string&> stateEntered;

    /// Playback speed: 1 normal, 0 paused.
    float speed = 1.0f;

    void LateUpdate() override;

  private:
    struct State {
        std::string name;
        float length;
        std::string next;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string parameter;
        bool isTrigger;
        bool value;
    };
    template <class T>
    struct Param {
        std::string name;
        T value;
    };
    const State* FindState(std::string_view name) const;
    void Enter(const std::string& name);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    std::vector<Param<bool>> bools_;
    std::vector<Param<float>> floats_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
