#pragma once
// How the play field looks: view components that turn the state of balls, effects, words, the
// cannon, shields and the paths into the engine's drawing primitives each drawn frame. They read
// and never change what a game rule reads, so a headless run (which draws nothing) plays the
// same. A view that draws its object's picture itself finds the picture's name, tint and flips
// on the object's SpriteRenderer, which its template leaves hidden.
#include "engine/draw_list.h"

namespace beadline {

/// Sorting orders of the play field, bottom to top. Balls and most pictures draw at 0.
struct FieldOrder {
    static constexpr int BACKDROP = -1000;  // the level backdrop when there is no path
    static constexpr int FLOOR = -50;       // the backdrop with the tracks, and the holes
    static constexpr int CANNON = -2;       // under the two balls it holds
    static constexpr int SHIELD = 1;
    static constexpr int WORDS = 100;  // compliments and bonus texts, over everything in play
};

/// A ball: its picture upright while it rolls (the light does not turn with it), with marks on
/// its surface that turn with the ball so the roll shows; a ball that does not roll (pushers,
/// bombs) turns its picture with its object.
class BallView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

/// A burst or effect: flashes at full size, then shrinks and fades away over half a second from
/// when it is first drawn.
class EffectView final : public engine::Drawable {
  public:
    static constexpr double SHRINK_TIME = 0.5;
    void Draw(engine::DrawList& out) override;

  private:
    double born_ = -1.0;
};

/// Words whose picture name is a caption (compliments, bonus time): big gold letters with a dark
/// outline, over the play field. With an animator they pop in and fade while it is out of
/// "Idle", and show nothing in it.
class CaptionView final : public engine::Drawable {
  public:
    static constexpr float HEIGHT = 64.0f;  // logical pixels
    void Draw(engine::DrawList& out) override;
};

/// A floating bonus text ("+1000"): its BonusText's words once, over the play field, from its
/// text layers (which it draws in their place). A bonus text that starts where another one is
/// showing takes the line below it, so the points and the gauge's share of one explosion both
/// read instead of printing over each other.
class BonusTextView final : public engine::Drawable {
  public:
    static constexpr float LINE = 34.0f;  // logical pixels from one line to the next
    void Draw(engine::DrawList& out) override;

  private:
    int line_ = -1;  // chosen when first drawn
};

/// The cannon: base and barrel turned to its aim, with recoil while "ban…" plays, an icy tint
/// and an ice block while frozen ("dongbang…" and it cannot shoot), icy while it cannot shoot,
/// a dim red tint and a no-entry sign while "cantshoot…" blocks it, an hourglass while its
/// balls fly slowed, growing in while "begin…" plays.
class CannonView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

/// A pick-up in the field: a pulsing halo (art::ITEM_HALO) with its picture bobbing over it,
/// so it reads as something to collect rather than a ball; it flickers in its last seconds
/// unless it is `lasting` (a pick-up that stays until taken).
class ItemView final : public engine::Drawable {
  public:
    static constexpr int ORDER = 5;  // over the chains
    bool lasting = false;
    void Draw(engine::DrawList& out) override;

  private:
    double born_ = -1.0;
};

/// A colour shield on a path: a bubble tinted with its colour, grey once broken.
class ShieldView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

/// The floor of the play field: the level's backdrop (the "Quad" object's picture, which this
/// view hides and draws) and every chain's path as a track with a drop shadow, painted once into
/// one picture; each path's hole at its end.
class FloorView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

}  // namespace beadline
