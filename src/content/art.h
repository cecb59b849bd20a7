#pragma once
// The game's art, painted in code at start-up: shaded balls for every kind, ice covers, shadows,
// the path track and hole, the cannon, interface panels and icons, and one backdrop per level
// backdrop name (the painters live in content/art/). Images are plain RGBA buffers (no graphics
// library here); a front end turns them into textures once. Content code refers to images by the
// names below, so the names are the contract between scene code, its views and the renderer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pictures.h"

namespace content {

/// One painted image: an engine picture, so a front end takes it as it is. Fully transparent
/// pixels carry the colour of their nearest painted neighbour, so linear filtering never darkens
/// an edge.
using ArtImage = engine::Picture;

namespace art {

/// Ball kind names in `Sphere.Type` order (index = kind value).
inline constexpr std::array<std::string_view, 22> BALL_KINDS = {
    "Sphere1", "Sphere2",     "Sphere3",  "Sphere4", "Sphere5", "Sphere6", "Pusher", "MultiColor",
    "Bomb",    "WillExplode", "Trace",    "Color",   "Hidden",  "Black",   "Fire",   "Ultimate",
    "Ghost",   "Thunder",     "BombTime", "Laser",   "Arrow",   "Stone"};

/// The ball templates' picture names: "ball_1" … "ball_6" for the six colours, otherwise "ball_"
/// + the kind name in lower case, e.g. "ball_bomb", "ball_pusher", "ball_willexplode".
std::string BallSprite(std::string_view kindName);
/// The sprite of kind value `kind` (0–21); "ball_1" for a value out of range.
std::string BallSprite(int kind);
/// The colour-changing ball currently showing colour `colour` (0–5): "ball_color_1" … "_6".
std::string ColorChangerSprite(int colour);

/// The body colour of ball colour `colour` (0–5, clamped), 0–1 per channel, so that shields,
/// bursts and trails match the balls.
std::array<float, 3> BallColour(int colour);

/// Ice cover over a ball, one image per number of layers (1–4).
inline constexpr std::array<std::string_view, 4> ICE = {"ice_cover_1", "ice_cover_2", "ice_cover_3",
                                                        "ice_cover_4"};
/// The ice cover for `layers` (clamped to 1–4).
std::string_view IceSprite(int layers);

/// The boss attacks' and obstacles' pictures (painted in art/hazards.cpp).
inline constexpr std::string_view OBSTACLE_BLOCK = "obstacle_block";
inline constexpr std::string_view OBSTACLE_BOMB = "obstacle_bomb";
inline constexpr std::string_view CREATURE = "creature";
inline constexpr std::string_view GUN = "gun_turret";
inline constexpr std::string_view FIRE = "hazard_fire";
/// The same flame burning cold: a fire whose touch freezes.
inline constexpr std::string_view FROST_FIRE = "hazard_frost_fire";
inline constexpr std::string_view MOVE_SPOT = "move_spot";
inline constexpr std::string_view ICE_BOMB = "ice_bomb";
inline constexpr std::string_view ICE_ZONE = "ice_zone";
inline constexpr std::string_view ICE_BLAST = "ice_blast";
inline constexpr std::string_view HOLE_SMOKE = "hole_smoke";
inline constexpr std::string_view CANNON_SLOW = "cannon_slow";
inline constexpr std::string_view CANNON_BLOCKED = "cannon_blocked";
/// Projectiles and hazard shots, each painted white-hot in the middle and tinted by its view.
inline constexpr std::array<std::string_view, 8> SHOTS = {"shot_orb",   "shot_laser", "shot_skull",
                                                          "shot_kunai", "shot_shard", "shot_bolt",
                                                          "shot_drop",  "fx_cry"};
/// The danger hole for each stage, far (0) to at hand (20).
inline constexpr int DANGER_STAGES = 21;
std::string DangerHoleSprite(int stage);

inline constexpr std::string_view SHADOW = "ball_shadow";
/// The pusher's two animated parts over its shell: head and legs.
inline constexpr std::string_view PUSHER_BODY = "pusher_body";
inline constexpr std::string_view PUSHER_FEET = "pusher_feet";
/// A colour shield on a path (tint it with the colour).
inline constexpr std::string_view SHIELD = "shield";
/// The token that flies from an explosion to the score.
inline constexpr std::string_view TOKEN = "token";

/// Effects: a burst per colour ("burst_1" … "burst_6") and the special explosions. Their view
/// shrinks and fades them over their life.
std::string BurstSprite(int colour);
inline constexpr std::array<std::string_view, 10> EFFECTS = {
    "fx_bomb",   "fx_reveal", "fx_colour", "fx_ghost", "fx_bombtime",
    "fx_shield", "fx_ice_0",  "fx_ice_1",  "fx_ice_2", "fx_ice_3"};

/// Pictures that are words: compliments and bonus-time effects are drawn as styled labels.
struct Caption {
    std::string_view sprite;
    std::string_view text;
};
inline constexpr std::array<Caption, 11> CAPTIONS = {{{"threehit", "Nice!"},
                                                      {"fourhit", "Super!"},
                                                      {"goodjob", "Good job!"},
                                                      {"great", "Great!"},
                                                      {"welldone", "Well done!"},
                                                      {"excellent", "Excellent!"},
                                                      {"awesome", "Awesome!"},
                                                      {"fx_time_1", "+1s"},
                                                      {"fx_time_2", "+2s"},
                                                      {"fx_time_3", "+3s"},
                                                      {"fx_time_4", "+4s"}}};
/// The words of a caption sprite; empty for any other name.
std::string_view CaptionText(std::string_view sprite);
/// Cross-section of the path track, stretched along a polyline by the track drawing.
inline constexpr std::string_view TRACK = "track";
inline constexpr std::string_view HOLE = "hole";
/// The cannon's look steps up with its stage (1 … CANNON_STAGES, every ten levels): "cannon_base"
/// and "cannon_barrel" at stage 1, then "cannon_base_2", "cannon_barrel_2" … (stage clamped).
/// The barrel points up (+y); its pivot is where it joins the base.
inline constexpr int CANNON_STAGES = 6;
std::string CannonBaseSprite(int stage);
std::string CannonBarrelSprite(int stage);
inline constexpr std::string_view PANEL = "panel";
inline constexpr std::string_view BUTTON = "button";
inline constexpr std::string_view BUTTON_BLUE = "button_blue";
inline constexpr std::string_view STAR = "star";
inline constexpr std::string_view STAR_EMPTY = "star_empty";
inline constexpr std::string_view RUBY = "ruby";
inline constexpr std::string_view LOCK = "lock";
/// A soft white glow: explosions, sparkles, token flights (tint it).
inline constexpr std::string_view SPARK = "spark";
/// A plain anti-aliased white disc (tint it).
inline constexpr std::string_view DISC = "disc";
/// Rounded bar background and fill (score bar, progress); nine-sliced.
inline constexpr std::string_view BAR_BACK = "bar_back";
inline constexpr std::string_view BAR_FILL = "bar_fill";
inline constexpr std::string_view ICON_PAUSE = "icon_pause";
inline constexpr std::string_view ICON_PLAY = "icon_play";
inline constexpr std::string_view ICON_CLOSE = "icon_close";
inline constexpr std::string_view ICON_MUSIC = "icon_music";
inline constexpr std::string_view ICON_SOUND = "icon_sound";
/// A switch that is off shows its icon struck out: "icon_music" + "_off".
inline constexpr std::string_view ICON_MUSIC_OFF = "icon_music_off";
inline constexpr std::string_view ICON_SOUND_OFF = "icon_sound_off";

/// The boosters' pictures, by booster id: bomb rain, bomb, multi-colour, colour, backward. A
/// booster that loads a ball into the cannon shows that ball.
inline constexpr std::array<std::string_view, 5> BOOSTER_ICONS = {
    "booster_bombrain", "ball_bomb", "ball_multicolor", "ball_color", "booster_backward"};

/// The glowing ring every pick-up in the field sits in; the pictures of the pick-ups that are
/// not balls (a pause, a coin and a clock); the hammer and its button.
inline constexpr std::string_view ITEM_HALO = "item_halo";
inline constexpr std::string_view ITEM_PAUSE = "item_pause";
inline constexpr std::string_view ITEM_COIN = "item_coin";
/// The bonus-time pick-up of a timed level: a clock.
inline constexpr std::string_view ITEM_TIME = "item_time";
inline constexpr std::string_view HAMMER = "hammer";

/// The backdrops painted at start-up, by level backdrop name.
inline constexpr std::array<std::string_view, 14> BACKDROPS = {
    "meadow", "lagoon", "sunset",  "desert",  "candy", "night", "temple",
    "dusk",   "canyon", "glacier", "orchard", "ember", "tide",  "aurora"};
/// "backdrop_" + name when `name` is one of BACKDROPS; any other name (a level's own backdrop
/// name the art does not know) maps to one of them, always the same for the same name.
std::string BackdropSprite(std::string_view name);

/// The bosses, one creature per manager kind (in the order of BOSS_MANAGER_NAMES):
/// "boss_0" … "boss_6".
std::string BossSprite(int kind);
/// Boss projectiles: the plain ball ("Ball"), frost ("Ball1"), laser ("BallLaser"), a laser's
/// launcher (a still template) and the chain-seeking flyer.
inline constexpr std::array<std::string_view, 5> BOSS_SHOTS = {
    "boss_shot_ball", "boss_shot_frost", "boss_shot_laser", "boss_shot_launcher",
    "boss_shot_flyer"};
/// A boss's health bar over it (tint the fill), and its lives picture with 0–5 hearts.
inline constexpr std::string_view BOSS_BAR_BACK = "boss_bar_back";
inline constexpr std::string_view BOSS_BAR_FILL = "boss_bar_fill";
std::string BossLivesSprite(int hearts);

/// Every image name GenerateArt paints, in the order it returns them.
std::vector<std::string> AllNames();

}  // namespace art

/// Paints one image by name (a few milliseconds each); nothing for a name the art lacks.
/// Deterministic: the same pixels on every run and machine.
std::optional<ArtImage> PaintArt(std::string_view name);
/// Paints every image, in the order of art::AllNames.
std::vector<ArtImage> GenerateArt();

}  // namespace content
