// The names of the game's pictures and the one list of them: which painter paints each name, in
// the order the art is painted.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/art/painters.h"

namespace content {
namespace art {

// Turns game values such as a ball kind, a colour or a stage into picture names, and pairs names
// with the functions that paint them. The builders that take a number bring it into range first.
// The painter list is filled through these same builders, so the name a caller asks for and the
// registered one are spelled alike; a range changed in a builder must change in the list's loop
// too. The list is built on first use and then shared by lookup, bulk painting and name listing.
// No picture is painted until an entry's function is called.
std::string BallSprite(std::string_view kindName) {
    // A seven-character name starting with "Sphere" keeps only its last character, so "Sphere1"
    // gives "ball_1".
    if (kindName.size() == 7 && kindName.substr(0, 6) == "Sphere")
        return "ball_" + std::string(kindName.substr(6));
    std::string name = "ball_";
    // Only the letters A to Z are lowered, without the locale, so "MultiColor" gives
    // "ball_multicolor" everywhere.
    for (char c : kindName) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

// A kind outside BALL_KINDS falls back to kind 0, so the index below stays in range.
std::string BallSprite(int kind) {
    if (kind < 0 || kind >= static_cast<int>(BALL_KINDS.size())) kind = 0;
    return BallSprite(BALL_KINDS[static_cast<std::size_t>(kind)]);
}

// Colours count from 0 but names from 1: colour 0 gives "ball_color_1", and 9 is clamped to 5 and
// gives "ball_color_6". The plain "ball_color" is a separate picture.
std::string ColorChangerSprite(int colour) {
    return "ball_color_" + std::to_string(std::clamp(colour, 0, 5) + 1);
}

std::string BurstSprite(int colour) {
    return "burst_" + std::to_string(std::clamp(colour, 0, 5) + 1);
}

// Returns the text of the first caption with this exact sprite name, or an empty view when there
// is none.
std::string_view CaptionText(std::string_view sprite) {
    for (const Caption& c : CAPTIONS)
        if (c.sprite == sprite) return c.text;
    return {};
}

// Layers count from 1, hence the minus one for the index. Zero or less gives the first picture,
// and more layers than there are pictures gives the last.
std::string_view IceSprite(int layers) {
    return ICE[static_cast<std::size_t>(std::clamp(layers, 1, static_cast<int>(ICE.size())) - 1)];
}

std::string DangerHoleSprite(int stage) {
    return "danger_hole_" + std::to_string(std::clamp(stage, 0, DANGER_STAGES - 1));
}

// A known name is used as it is; another name, even an empty one, is hashed to one of BACKDROPS,
// so the result is always a registered picture.
std::string BackdropSprite(std::string_view name) {
    for (std::string_view known : BACKDROPS)
        if (known == name) return "backdrop_" + std::string(known);
    // FNV-1a: a stable pick for names the art does not paint.
    std::uint32_t h = 2166136261u;
    // The cast to an unsigned byte keeps characters above 127 from being sign-extended, which
    // would make the pick depend on the platform's char. The 32-bit product is meant to wrap.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return "backdrop_" + std::string(BACKDROPS[h % BACKDROPS.size()]);
}

// Stage 1 has no number in its name: stages 1 and 2 give "cannon_base" and "cannon_base_2".
std::string CannonBaseSprite(int stage) {
    stage = std::clamp(stage, 1, CANNON_STAGES);
    return stage == 1 ? "cannon_base" : "cannon_base_" + std::to_string(stage);
}

std::string CannonBarrelSprite(int stage) {
    stage = std::clamp(stage, 1, CANNON_STAGES);
    return stage == 1 ? "cannon_barrel" : "cannon_barrel_" + std::to_string(stage);
}

// The range 0 to 6 matches the seven boss entries added to the painter list.
std::string BossSprite(int kind) {
    return "boss_" + std::to_string(std::clamp(kind, 0, 6));
}

std::string BossLivesSprite(int hearts) {
    return "boss_lives_" + std::to_string(std::clamp(hearts, 0, 5));
}

}  // namespace art

namespace {

using namespace paint;

// One entry of the list. The function type holds plain painter functions and lambdas that carry an
// argument alike.
struct Painter {
    std::string name;
    std::function<ArtImage()> paint;
};

// The list is a local static: the first call builds it, later calls return the same vector, and
// references to it stay valid.
const std::vector<Painter>& Painters() {
    static const std::vector<Painter> painters = [] {
        std::vector<Painter> p;
        // This helper refers to the local vector and serves only while the list is built. The
        // painters it stores outlive the loops, so they capture their loop variables by value.
        auto add = [&](std::string name, std::function<ArtImage()> fn) {
            p.push_back({std::move(name), std::move(fn)});
        };
        // The painter of a name that chooses its look by name.
        auto byName = [&](std::string_view name, ArtImage (*fn)(std::string_view)) {
            // The entry's name is a copy, but the painter keeps a view, so the characters behind
            // it must last as long as the list.
            add(std::string(name), [name, fn] { return fn(name); });
        };
        // The first six entries of BALL_KINDS must be the ball colours in colour order, because
        // the kind index is also passed on as the colour.
        for (int c = 0; c < 6; ++c) add(art::BallSprite(c), [c] { return ColourBall(c); });
        add(art::BallSprite("Pusher"), Pusher);
        add(art::BallSprite("MultiColor"), MultiColor);
        add(art::BallSprite("Bomb"), Bomb);
        add(art::BallSprite("WillExplode"), WillExplode);
        add(art::BallSprite("Trace"), Trace);
        add(art::BallSprite("Color"), ColorChanger);
        add(art::BallSprite("Hidden"), Hidden);
        add(art::BallSprite("Black"), Black);
        add(art::BallSprite("Fire"), Fire);
        add(art::BallSprite("Ultimate"), Ultimate);
        add(art::BallSprite("Ghost"), Ghost);
        add(art::BallSprite("Thunder"), Thunder);
        add(art::BallSprite("BombTime"), BombTime);
        add(art::BallSprite("Laser"), Laser);
        add(art::BallSprite("Arrow"), Arrow);
        add(art::BallSprite("Stone"), Stone);
        for (int c = 0; c < 6; ++c)
            add(art::ColorChangerSprite(c), [c] { return ColorChangerOf(c); });
        add(std::string(art::PUSHER_BODY), PusherBody);
        add(std::string(art::PUSHER_FEET), PusherFeet);
        for (int layers = 1; layers <= static_cast<int>(art::ICE.size()); ++layers)
            add(std::string(art::IceSprite(layers)), [layers] { return Ice(layers); });
        add(std::string(art::SHADOW), Shadow);
        add(std::string(art::SHIELD), Shield);
        add(std::string(art::TOKEN), Token);
        for (int c = 0; c < 6; ++c) add(art::BurstSprite(c), [c] { return Burst(c); });
        for (std::string_view fx : art::EFFECTS) byName(fx, Effect);
        add(std::string(art::TRACK), Track);
        add(std::string(art::HOLE), Hole);
        // Both cannon parts are added for a stage together, from 1 up to the same CANNON_STAGES
        // the name builders clamp to.
        for (int stage = 1; stage <= art::CANNON_STAGES; ++stage) {
            add(art::CannonBaseSprite(stage), [stage] { return CannonBase(stage); });
            add(art::CannonBarrelSprite(stage), [stage] { return CannonBarrel(stage); });
        }
        for (std::string_view panel : {art::PANEL, art::BUTTON, art::BUTTON_BLUE})
            byName(panel, Panel);
        add(std::string(art::STAR), [] { return StarIcon(true); });
        add(std::string(art::STAR_EMPTY), [] { return StarIcon(false); });
        add(std::string(art::RUBY), Ruby);
        add(std::string(art::LOCK), Lock);
        add(std::string(art::SPARK), Spark);
        add(std::string(art::DISC), Disc);
        add(std::string(art::BAR_BACK), [] { return Bar(false); });
        add(std::string(art::BAR_FILL), [] { return Bar(true); });
        for (std::string_view icon :
             {art::ICON_PAUSE, art::ICON_PLAY, art::ICON_CLOSE, art::ICON_MUSIC, art::ICON_SOUND,
              art::ICON_MUSIC_OFF, art::ICON_SOUND_OFF})
            byName(icon, Icon);
        add(std::string(art::BOOSTER_ICONS[0]), BombRain);
        add(std::string(art::BOOSTER_ICONS[4]), Backward);
        add(std::string(art::ITEM_HALO), ItemHalo);
        add(std::string(art::ITEM_PAUSE), ItemPause);
        add(std::string(art::ITEM_COIN), ItemCoin);
        add(std::string(art::ITEM_TIME), ItemTime);
        add(std::string(art::HAMMER), Hammer);
        for (int k = 0; k < 7; ++k) add(art::BossSprite(k), [k] { return Boss(k); });
        for (std::string_view shot : art::BOSS_SHOTS) byName(shot, BossShot);
        add(std::string(art::BOSS_BAR_BACK), [] { return BossBar(false); });
        add(std::string(art::BOSS_BAR_FILL), [] { return BossBar(true); });
        for (int k = 0; k <= 5; ++k) add(art::BossLivesSprite(k), [k] { return BossLives(k); });
        for (std::string_view name :
             {art::OBSTACLE_BLOCK, art::OBSTACLE_BOMB, art::CREATURE, art::GUN, art::FIRE,
              art::FROST_FIRE, art::MOVE_SPOT, art::ICE_BOMB, art::ICE_ZONE, art::ICE_BLAST,
              art::HOLE_SMOKE, art::CANNON_SLOW, art::CANNON_BLOCKED})
            byName(name, AttackPicture);
        for (std::string_view name : art::SHOTS) byName(name, AttackPicture);
        for (int stage = 0; stage < art::DANGER_STAGES; ++stage)
            add(art::DangerHoleSprite(stage), [stage] { return DangerHole(stage); });
        // The prefix is part of the registered name only; the painter receives the bare backdrop
        // name.
        for (std::string_view name : art::BACKDROPS)
            add("backdrop_" + std::string(name), [name] { return Backdrop(name); });
        return p;
    }();
    return painters;
}

}  // namespace

// Searches the list in order and paints the picture anew on each call, keeping no copy. An unknown
// name gives an empty result.
std::optional<ArtImage> PaintArt(std::string_view name) {
    for (const Painter& p : Painters())
        if (p.name == name) return p.paint();
    return std::nullopt;
}

// Paints the whole list at once, in the order AllNames uses, so the two results match index by
// index.
std::vector<ArtImage> GenerateArt() {
    std::vector<ArtImage> out;
    for (const Painter& p : Painters()) out.push_back(p.paint());
    return out;
}

namespace art {
// Copies the names without painting anything, so a caller can filter them cheaply before asking
// for pictures.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const Painter& p : Painters()) names.push_back(p.name);
    return names;
}
}  // namespace art

}  // namespace content
