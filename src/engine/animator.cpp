/*
 * Holds the current state by name and advances it in LateUpdate: first a transition chosen from
 * the stored triggers and bools, then the clock, then hand-overs of states whose length has
 * played. Play, transitions and hand-overs all go through Enter, which restarts the clock and
 * raises stateEntered. Floats are only stored for callers and do not affect which state is chosen.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

void Animator::AddState(std::string name, float length, std::string next) {
    // Copied before the move below empties the name. The starting state is set without Enter, so
    // stateEntered is not raised for it.
    if (states_.empty()) current_ = name;
    states_.push_back({std::move(name), length, std::move(next)});
}

void Animator::AddTriggerTransition(std::string_view from, std::string_view trigger,
                                    std::string_view to) {
    transitions_.push_back({std::string(from), std::string(to), std::string(trigger), true, true});
}

void Animator::AddBoolTransition(std::string_view from, std::string_view name, bool value,
                                 std::string_view to) {
    transitions_.push_back({std::string(from), std::string(to), std::string(name), false, value});
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is held once, so setting it twice before it is consumed causes one transition, not
    // two.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& p : bools_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    bools_.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& p : bools_)
        if (p.name == name) return p.value;
    return false;
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& p : floats_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    floats_.push_back({std::string(name), value});
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& p : floats_)
        if (p.name == name) return p.value;
    return 0.0f;
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

float Animator::currentStateLength() const {
    return StateLength(current_);
}

float Animator::StateLength(std::string_view name) const {
    const State* s = FindState(name);
    return s ? s->length : 0.0f;
}

void Animator::Play(std::string_view state) {
    Enter(std::string(state));
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0.0f;
    stateEntered.Invoke(current_);
}

void Animator::LateUpdate() {
    for (const Transition& t : transitions_) {
        if (t.from != current_ && t.from != ANY_STATE) continue;
        if (t.isTrigger) {
            if (!IsTriggerSet(t.parameter)) continue;
            ResetTrigger(t.parameter);
        } else if (GetBool(t.parameter) != t.value || t.to == current_) {
            // A bool keeps its value after the transition, so without the test on the target an
            // ANY_STATE transition would re-enter its own state every frame and keep restarting
            // its clock.
            continue;
        }
        Enter(t.to);
        break;
    }
    // Added after the transition, so a state entered above is already charged with this frame's
    // time.
    stateTime_ += world().deltaTime() * speed;
    // A state that has played its length hands over to its next one, carrying the excess time
    // so that chains of timed states keep their total length.
    for (int guard = 0; guard < 8; ++guard) {
        // The guard limits a frame to eight hand-overs, so a cycle of very short states cannot
        // hang it.
        const State* s = FindState(current_);
        if (s == nullptr || s->length <= 0.0f || s->next.empty() || stateTime_ + 1e-6f < s->length)
            break;
        // Taken before Enter zeroes the clock: a state of length 0.5 at time 0.6 starts its
        // successor at 0.1. Listeners of stateEntered still read 0.
        const float excess = stateTime_ - s->length;
        Enter(s->next);
        stateTime_ = excess;
    }
}

}  // namespace engine
