#pragma once
// Every painter of the game's art, by the file that holds it. A painter paints one picture (or
// one of a family, by its argument) and names it; the registry (registry.cpp) lists them in the
// order the art is painted and looked up.
#include <string_view>

#include "content/art.h"
#include "content/art/canvas.h"

namespace content::paint {

// balls.cpp: the six colour balls, the colour-changing ball, and what lies over and under balls.
ArtImage ColourBall(int colour);
/// The colour-changing ball in its rainbow look, and while it shows one colour.
ArtImage ColorChanger();
ArtImage ColorChangerOf(int colour);
/// The ice cover for 1–4 layers.
ArtImage Ice(int layers);
ArtImage Shadow();

// power_balls.cpp: one painter per special ball kind, and the pusher's animated parts.
ArtImage Pusher();
ArtImage PusherBody();
ArtImage PusherFeet();
ArtImage MultiColor();
ArtImage Bomb();
ArtImage BombTime();
ArtImage WillExplode();
ArtImage Trace();
ArtImage Hidden();
ArtImage Black();
ArtImage Fire();
ArtImage Ultimate();
ArtImage Ghost();
ArtImage Thunder();
ArtImage Laser();
ArtImage Arrow();
ArtImage Stone();
/// The bomb ball's look (body, fuse, spark and band) at a place, for pictures of bombs.
void PaintBomb(Canvas& cv, Place place);

// field.cpp: the path track, the hole and the cannon of each stage.
ArtImage Track();
ArtImage Hole();
/// The cannon of stage 1 … art::CANNON_STAGES.
ArtImage CannonBase(int stage);
ArtImage CannonBarrel(int stage);

// effects.cpp: the shield bubble, the score token and the explosions.
ArtImage Shield();
ArtImage Token();
/// The burst of a ball colour.
ArtImage Burst(int colour);
/// One of art::EFFECTS.
ArtImage Effect(std::string_view name);

// icons.cpp: panels and buttons, stars, the ruby, the lock, glows, bars, icons and boosters.
/// art::PANEL, art::BUTTON or art::BUTTON_BLUE.
ArtImage Panel(std::string_view name);
ArtImage StarIcon(bool filled);
ArtImage Ruby();
ArtImage Lock();
ArtImage Spark();
ArtImage Disc();
ArtImage Bar(bool fill);
/// One of the art::ICON_ names.
ArtImage Icon(std::string_view name);
/// The pictures of the boosters that are not balls (art::BOOSTER_ICONS).
ArtImage BombRain();
ArtImage Backward();

// items.cpp: the pick-ups' halo and the pictures of the pick-ups that are not balls, and the
// hammer.
ArtImage ItemHalo();
ArtImage ItemPause();
ArtImage ItemCoin();
ArtImage ItemTime();
ArtImage Hammer();

// bosses.cpp: the boss creatures by manager kind, their shots, health bar and lives picture.
ArtImage Boss(int kind);
/// One of art::BOSS_SHOTS.
ArtImage BossShot(std::string_view name);
ArtImage BossBar(bool fill);
ArtImage BossLives(int hearts);
// hazards.cpp: the boss attacks, their shots, the obstacles and the danger hole.
/// One of the named pictures of art.h's attack section (OBSTACLE_BLOCK … CANNON_BLOCKED, SHOTS).
ArtImage AttackPicture(std::string_view name);
ArtImage DangerHole(int stage);

// backdrops.cpp
/// The backdrop of one of art::BACKDROPS.
ArtImage Backdrop(std::string_view name);

}  // namespace content::paint
