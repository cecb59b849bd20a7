#pragma once
// The persistent screen fader: a full-screen black image over everything, and an animator with
// the states "ScreenFader_In" (clear; the start), "ScreenFader_Out" (covered) and the triggers
// "fade_out" and "fade_in" between them. Under `parent` it lives as long as that object (the
// persistent services object); without one it is a persistent object of its own.
namespace engine {
class Object;
class Transform;
class World;
}  // namespace engine

namespace beadline {

/// The fader's drawing layer: over everything, the toast included.
inline constexpr int SCREEN_FADER_LAYER = 200;

engine::Object& CreateScreenFader(engine::World& world, engine::Transform* parent = nullptr);

}  // namespace beadline
