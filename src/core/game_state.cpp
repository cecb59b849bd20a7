/*
 * Counts running activities as entries in one list beside the base Normal, so two overlapping
 * activities of a kind need two End calls before IsNormal() is true again.
 */
#include "core/game_state.h"

#include <algorithm>

namespace beadline {

void GameState::Init() {
    states = {Normal};
}

bool GameState::IsNormal() {
    return states.size() == 1 && states.front() == Normal;
}

GameState::State GameState::GetLastState() {
    return states.empty() ? Normal : states.back();
}

void GameState::End(State s) {
    auto it = std::find(states.begin(), states.end(), s);
    if (it != states.end()) states.erase(it);
}

bool GameState::Contains(State s) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

}  // namespace beadline
