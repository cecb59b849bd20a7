#pragma once
// The persistent screen fader: a full-screen black image over everything, and an animator with
// the states "ScreenFader_In" (clear; the start), "ScreenFader_Out" (covered) and the triggers
// "fade_out" and "fade_in" between them.
namespace engine {
class Object;
class World;
}  // namespace engine

namespace beadline {

engine::Object& CreateScreenFader(engine::World& world);

}  // namespace beadline
