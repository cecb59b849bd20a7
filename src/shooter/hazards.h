#pragma once
// Hazards: what hostile field objects do to the chain balls they touch, told apart by their tag.
// Ice shards ("Bullet") and frost bolts ("thunder") freeze a ball, or add a layer to a frozen
// one (at most four); a thaw ("xoabang") melts every layer; dark bolts turn a ball black
// ("thunder1"), hidden ("thunder2"), one of the two ("thunder3"), one of the two half of the
// time ("thunder4"), or give it a random colour in play ("thunder5"). A flying ball that strikes
// the ice bomb ("Fire") defuses it (ice_boom.h).
//
// A ball is touched only while it rolls in a chain (Moving); ghosts and stones are immune. The
// touch never ends a flight: the touched ball is not flying. Each change is traced as a "hazard"
// event (tag, ball kind before, chain index, effect).
#include <string_view>

#include "chain/sphere.h"
#include "engine/object.h"

namespace beadline {

class Hazards {
  public:
    /// Seconds the colour flash follows a ball after ice changes, and after a dark or colour
    /// change.
    static constexpr double ICE_EFFECT_TIME = 1.0;
    static constexpr double COLOUR_EFFECT_TIME = 3.0;

    /// Registers the handler of every hazard tag with the impact code.
    static void Install();
    /// Whether a touch by an object tagged `tag` freezes a ball (or adds a layer to its ice).
    static bool Freezes(std::string_view tag) { return tag == "Bullet" || tag == "thunder"; }
    /// What touching an object tagged `tag` does to `ball` (`touched` is that object).
    static void OnTouch(std::string_view tag, Sphere& ball, engine::Object& touched);
};

}  // namespace beadline
