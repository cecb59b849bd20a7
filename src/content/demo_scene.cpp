/*
 * Builds a self-running showcase of the level's look: backdrop, tracks with rolling chains, a
 * swaying cannon and a top bar. UseLevel can first copy a level's paths, speed, backdrop and
 * cannon place into the options; BuildDemoScene then creates the objects and links them to two
 * components that animate them. DemoChain derives the ball positions from one travelled distance,
 * and DemoCannon derives its shot from the world clock, so neither tracks single balls. No
 * matching or scoring happens, and the score, rubies and star fill are fixed values.
 */
#include "content/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "content/art.h"
#include "engine/camera.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/attacks.h"
#include "level/paths.h"

namespace content {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

constexpr float RADIUS = 0.26f;
constexpr float PI = 3.14159265358979f;

// Sorting orders of the demo's layers.
constexpr int ORDER_BACKDROP = -100, ORDER_TRACK = -10, ORDER_SHADOW = 0, ORDER_BALL = 2,
              ORDER_ICE = 3, ORDER_CANNON = 10;

engine::SpriteRenderer& AddSprite(Object& o, std::string_view sprite, int order) {
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.sprite = std::string(sprite);
    s.sortingOrder = order;
    return s;
}

/// Rolls a chain of balls along a path, looping back to the entry once the head reaches the hole.
class DemoChain : public engine::Component {
  public:
    std::vector<Vec3> waypoints;
    float speed = 0.35f;
    // One ball diameter, 0.52, so neighbours touch. BuildDemoScene lowers it when a chain would
    // not fit its path.
    float spacing = 2.0f * RADIUS;
    // Distance of the first ball from the path's start. Ball i sits at head - i * spacing, so this
    // one number moves the whole chain.
    float head = 0.0f;
    struct Ball {
        Ref<engine::SpriteRenderer> body, shadow, ice;
        bool pusher = false;
    };
    // Order matters: entry 0 leads and the last entry is the tail, where BuildDemoScene puts the
    // pusher.
    std::vector<Ball> balls;

    /// Call once the waypoints and balls are set.
    void Setup() {
        // Builds running totals, so lengths_[i] is the distance from the start to waypoint i.
        // Waypoints 2 and then 3 units apart give 0, 2, 5. Changing the waypoints later means
        // calling Setup again, or At would mix old distances with new points.
        lengths_.assign(1, 0.0f);
        for (std::size_t i = 1; i < waypoints.size(); ++i)
            lengths_.push_back(lengths_.back() + glm::length(waypoints[i] - waypoints[i - 1]));
        // Places the balls at once, so they are in position before the first Update.
        Place();
    }
    void Update() override {
        head += speed * world().deltaTime();
        const float span = spacing * static_cast<float>(balls.size());
        // Waits until the whole chain has run past the end, not just its first ball: 20 balls at
        // 0.52 span 10.4, so on a 30-unit path the restart comes once head exceeds 40.4. From head
        // 0 the balls then enter one after another. Needs Setup to have run, since back() on an
        // empty vector is undefined.
        if (head - span > lengths_.back()) head = 0.0f;
        Place();
    }

  private:
    Vec3 At(float d) const {
        // Finds the first waypoint beyond d and blends along the segment that leads to it. With
        // distances 0, 2, 5 and d = 3 that is waypoint 2, a third of the way from waypoint 1.
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
        // At d equal to the full length the search runs off the end, and the upper limit brings it
        // back to the last segment. The limits 1 and size - 1 need two waypoints or more, which
        // Place checks before calling.
        std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - lengths_.begin()), 1,
                                                waypoints.size() - 1);
        const float seg = lengths_[i] - lengths_[i - 1];
        // Two waypoints on the same spot make a segment of length zero; t = 0 avoids dividing by
        // it.
        const float t = seg > 0.0f ? std::clamp((d - lengths_[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
        return waypoints[i - 1] + (waypoints[i] - waypoints[i - 1]) * t;
    }
    void Place() {
        if (waypoints.size() < 2) return;
        const float total = lengths_.back();
        for (const Ball& b : balls) {
            // The ball's index comes from its address within the vector, so b has to be a
            // reference to the element and not a copy.
            const float d = head - static_cast<float>(&b - balls.data()) * spacing;
            // Balls not yet on the path, or already past its end, are hidden while their position
            // is held at the nearest end.
            const bool on = d >= 0.0f && d <= total;
            const Vec3 p = At(std::clamp(d, 0.0f, total));
            if (engine::SpriteRenderer* body = b.body.get()) {
                body->visible = on;
                body->transform().SetPosition(p);
                float angle;
                if (b.pusher) {  // faces along the path
                    // Takes the direction from two points 0.05 before and after the ball. At the
                    // path's ends one of them stops at the limit, so the direction comes from the
                    // other side alone.
                    const Vec3 ahead =
                        At(std::min(d + 0.05f, total)) - At(std::max(d - 0.05f, 0.0f));
                    angle = std::atan2(ahead.y, ahead.x) * 180.0f / PI;
                } else {  // rolls: a turn per 2πr travelled
                    // Distance over radius is the angle in radians: 0.26 units turn the ball by
                    // about 57 degrees, and the minus sign makes it clockwise.
                    angle = -d / RADIUS * 180.0f / PI;
                }
                body->transform().SetEulerAngles({0.0f, 0.0f, angle});
            }
            // The pusher has no shadow and many balls have no ice, so these links can be empty.
            if (engine::SpriteRenderer* shadow = b.shadow.get()) {
                shadow->visible = on;
                // Uses a fixed world offset, so the shadow stays on the same side while the ball
                // rolls.
                shadow->transform().SetPosition(p + Vec3(0.05f, -0.08f, 0.0f));
            }
            if (engine::SpriteRenderer* ice = b.ice.get()) {
                ice->visible = on;
                ice->transform().SetPosition(p);
            }
        }
    }
    std::vector<float> lengths_;
};

/// Sways the cannon and fires a ball along its aim now and then.
class DemoCannon : public engine::Component {
  public:
    Ref<Object> barrel;
    Ref<engine::SpriteRenderer> flying;
    std::vector<Ref<engine::SpriteRenderer>> trail;

    void Update() override {
        Object* b = barrel.get();
        engine::SpriteRenderer* ball = flying.get();
        // Does nothing until BuildDemoScene has linked both the barrel and the flying ball.
        if (b == nullptr || ball == nullptr) return;
        const float t = static_cast<float>(world().time());
        b->transform().SetEulerAngles({0.0f, 0.0f, 28.0f * std::sin(t * 0.9f)});
        // Restarts the shot every 1.6 s. At phase 0.5 the ball is 4.5 units from its starting
        // point; it shows from 0.05 to 1.0, that is from 0.45 to 9 units, and is hidden for the
        // rest of the cycle.
        const float phase = std::fmod(t, 1.6f);
        // Read after the rotation above, so the shot lines up with this frame's aim. The whole
        // flight is worked out from the current aim, and a ball in the air swings along with the
        // barrel.
        const Vec3 up = b->transform().up();
        const Vec3 from = b->transform().position() + up * 0.75f;
        const Vec3 at = from + up * (phase * 9.0f);
        ball->transform().SetPosition(at);
        ball->visible = phase > 0.05f && phase < 1.0f;
        for (std::size_t i = 0; i < trail.size(); ++i) {
            if (engine::SpriteRenderer* s = trail[i].get()) {
                s->visible = ball->visible;
                // Spark i trails by 0.16 * (i + 1), from 0.16 to 0.64 for the four sparks, so the
                // list must run from nearest to farthest.
                s->transform().SetPosition(at - up * (0.16f * static_cast<float>(i + 1)));
            }
        }
    }
};

Object& UiObject(engine::World& world, std::string name, engine::Transform* parent, Vec2 anchor,
                 Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Object& o = world.CreateObject(std::move(name), parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Both anchors are one point, so size is the object's full size and pos is measured from that
    // point. The parent may be null, as it is for the compliment text.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::Image& AddImage(Object& o, std::string_view sprite,
                        engine::Color color = engine::Color::White()) {
    auto& img = o.AddComponent<engine::Image>();
    img.sprite = std::string(sprite);
    img.color = color;
    return img;
}

engine::Text& AddText(Object& o, std::string text, float size, engine::Color color,
                      engine::Text::Alignment align = engine::Text::Alignment::Center) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    return t;
}

void BuildTopBar(engine::World& world, int level) {
    Object& bar = world.CreateObject("TopBar");
    auto& rt = bar.AddComponent<engine::RectTransform>();
    // The anchors span x from 0 to 1 along the top, so the bar takes its width from them and
    // sizeDelta adds just the height of 112.
    rt.anchorMin = {0.0f, 1.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    rt.sizeDelta = {0.0f, 112.0f};
    AddImage(bar, "", {0.12f, 0.05f, 0.22f, 0.35f});
    engine::Transform* top = &bar.transform();

    AddText(
        UiObject(world, "Level", top, {0.0f, 1.0f}, {24.0f, -30.0f}, {200.0f, 30.0f}, {0.0f, 0.5f}),
        "Level " + std::to_string(level), 22.0f, {1.0f, 0.93f, 0.75f, 1.0f},
        engine::Text::Alignment::Left);
    AddText(
        UiObject(world, "Score", top, {0.0f, 1.0f}, {24.0f, -70.0f}, {200.0f, 44.0f}, {0.0f, 0.5f}),
        "12480", 38.0f, engine::Color::White(), engine::Text::Alignment::Left);

    const float fill = 0.62f;
    Object& back = UiObject(world, "StarBar", top, {0.5f, 1.0f}, {10.0f, -40.0f}, {220.0f, 26.0f});
    AddImage(back, art::BAR_BACK);
    Object& fillObj =
        UiObject(world, "Fill", &back.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {214.0f, 20.0f});
    auto& fillImg = AddImage(fillObj, art::BAR_FILL);
    fillImg.filled = true;
    fillImg.fillAmount = fill;
    // Each mark is both the star's place along the bar and the fill it needs. With 0.62 the star
    // at 0.45 is lit, while those at 0.75 and 1.0 are empty.
    for (float mark : {0.45f, 0.75f, 1.0f}) {
        Object& star =
            UiObject(world, "Star", &back.transform(), {mark, 0.5f}, {0.0f, 0.0f}, {38.0f, 38.0f});
        AddImage(star, fill >= mark ? art::STAR : art::STAR_EMPTY);
    }
    Object& ruby = UiObject(world, "Ruby", top, {0.5f, 1.0f}, {-40.0f, -82.0f}, {30.0f, 30.0f});
    AddImage(ruby, art::RUBY);
    AddText(UiObject(world, "Rubies", top, {0.5f, 1.0f}, {-18.0f, -82.0f}, {120.0f, 30.0f},
                     {0.0f, 0.5f}),
            "125", 24.0f, engine::Color::White(), engine::Text::Alignment::Left);

    Object& pause = UiObject(world, "Pause", top, {1.0f, 1.0f}, {-56.0f, -56.0f}, {76.0f, 76.0f});
    AddImage(pause, art::BUTTON_BLUE);
    pause.AddComponent<engine::Button>();
    AddImage(
        UiObject(world, "Icon", &pause.transform(), {0.5f, 0.5f}, {0.0f, 2.0f}, {38.0f, 38.0f}),
        art::ICON_PAUSE);
}

}  // namespace

// One path of ten nodes, winding down from the upper left; BuildDemoScene smooths it like a
// level's own.
std::vector<std::vector<Vec3>> DefaultDemoPaths() {
    return {{Vec3(-3.2f, 3.6f, 0), Vec3(-1.0f, 3.6f, 0), Vec3(1.8f, 3.3f, 0), Vec3(2.0f, 1.8f, 0),
             Vec3(-1.6f, 1.4f, 0), Vec3(-1.9f, -0.2f, 0), Vec3(0.4f, -0.9f, 0),
             Vec3(1.9f, -1.9f, 0), Vec3(0.5f, -3.2f, 0), Vec3(-1.4f, -2.6f, 0)}};
}

void UseLevel(const beadline::Attacks& level, DemoSceneOptions& out) {
    // Copied even when the level has no paths, and BuildDemoScene then falls back to the default
    // one. The cannon place and backdrop are replaced just when the level sets them; the level
    // number and balls per chain are left alone.
    out.pathNodes = level.paths;
    if (level.cannonPosition) out.cannonPosition = level.cannonPosition->position;
    if (!level.quad.empty()) out.backdrop = level.quad;
    out.speed = level.speed;
}

void BuildDemoScene(engine::World& world, const DemoSceneOptions& options) {
    Object& cam = world.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});

    Object& backdrop = world.CreateObject("Backdrop");
    AddSprite(backdrop, art::BackdropSprite(options.backdrop), ORDER_BACKDROP);

    // Kinds along a chain: mostly colours, with every special look somewhere in the first run.
    static constexpr int SPECIALS[] = {7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    // A fixed start gives the same colours on each run. The value carries on from chain to chain,
    // so a second chain does not repeat the first one's draws.
    std::uint32_t pick = 7;
    // One branch returns a new vector, so the expression yields a temporary in either case;
    // binding it to a const reference keeps it alive to the end of the function.
    const auto& paths = options.pathNodes.empty() ? DefaultDemoPaths() : options.pathNodes;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        Object& track = world.CreateObject("Path" + std::to_string(k));
        auto& line = track.AddComponent<engine::LineRenderer>();
        line.points = beadline::SmoothPath(paths[k]);
        line.width = 0.72f;
        line.sprite = std::string(art::TRACK);
        line.endSprite = std::string(art::HOLE);
        line.endSize = 1.0f;
        line.sortingOrder = ORDER_TRACK;

        Object& chainObj = world.CreateObject("Chain" + std::to_string(k));
        auto& chain = chainObj.AddComponent<DemoChain>();
        // The chain follows the same smoothed points the track is drawn from, so the balls stay on
        // its centre line.
        chain.waypoints = line.points;
        chain.speed = options.speed;
        float length = 0.0f;
        for (std::size_t i = 1; i < line.points.size(); ++i)
            length += glm::length(line.points[i] - line.points[i - 1]);
        // At least one ball, which keeps the division below from dividing by zero; a single ball
        // is the pusher.
        const int count = std::max(1, options.ballsPerChain);
        // Squeezes long chains into 90% of the path: 40 balls on 20 units get 18 / 40 = 0.45
        // instead of 0.52.
        chain.spacing = std::min(2.0f * RADIUS, length * 0.9f / static_cast<float>(count));
        // Starts with the chain already on the path, but its first ball no farther than 85%. In
        // the same example head is 17, not 18, so the last ball, at 17 - 39 * 0.45 = -0.55, is
        // still hidden and rolls in later.
        chain.head = std::min(length * 0.85f, chain.spacing * static_cast<float>(count));
        for (int i = 0; i < count; ++i) {
            pick = pick * 1103515245u + 12345u;
            int kind = static_cast<int>((pick >> 16) % 5);
            // The pusher test comes first, so it keeps the last place even where a special is due.
            // Specials go to places 3, 8, 13 and so on, 14 at most; the k * 7 shift starts the
            // second chain halfway through the list, at kind 15.
            if (i == count - 1)
                kind = 6;  // the pusher closes the wave
            else if (i % 5 == 3 && static_cast<std::size_t>(i / 5) < std::size(SPECIALS))
                kind = SPECIALS[(static_cast<std::size_t>(i / 5) + k * 7) % std::size(SPECIALS)];
            DemoChain::Ball ball;
            ball.body = &AddSprite(world.CreateObject("Sphere"), art::BallSprite(kind), ORDER_BALL);
            ball.pusher = kind == 6;
            if (kind != 6)
                ball.shadow = &AddSprite(world.CreateObject("Shadow"), art::SHADOW, ORDER_SHADOW);
            // Ices places 5, 14, 23 and so on, going round the three ice pictures: 14 / 9 = 1
            // gives picture 2, and place 32 is back at picture 1.
            if (i % 9 == 5)
                ball.ice = &AddSprite(world.CreateObject("Ice"), art::IceSprite(1 + (i / 9) % 3),
                                      ORDER_ICE);
            chain.balls.push_back(ball);
        }
        // Comes after the ball loop, because Setup places the balls that are in the list at that
        // moment.
        chain.Setup();
    }

    // The cannon: base, the next ball on it, the barrel with the current ball at its mouth.
    Object& base = world.CreateObject("Cannon");
    base.transform().SetPosition(options.cannonPosition);
    AddSprite(base, art::CANNON_BASE, ORDER_CANNON);
    Object& next = world.CreateObject("NextBall", &base.transform());
    next.transform().SetLocalPosition({0.0f, -0.02f, 0.0f});
    next.transform().SetLocalScale(Vec3(0.7f));
    AddSprite(next, art::BallSprite(2), ORDER_CANNON + 1);
    Object& barrel = world.CreateObject("Barrel", &base.transform());
    AddSprite(barrel, art::CANNON_BARREL, ORDER_CANNON + 2);
    // A child of the barrel, so it swings with the aim, while the next ball hangs on the base and
    // stays put.
    Object& current = world.CreateObject("CurrentBall", &barrel.transform());
    current.transform().SetLocalPosition({0.0f, 0.78f, 0.0f});
    current.transform().SetLocalScale(Vec3(0.9f));
    AddSprite(current, art::BallSprite(0), ORDER_CANNON + 3);
    auto& cannon = base.AddComponent<DemoCannon>();
    cannon.barrel = &barrel;
    // The flying ball and the sparks get no parent, since DemoCannon sets their world positions
    // itself.
    cannon.flying = &AddSprite(world.CreateObject("Flying"), art::BallSprite(3), ORDER_CANNON + 3);
    for (int i = 0; i < 4; ++i) {
        Object& spark = world.CreateObject("Trail");
        // The sparks shrink and fade away from the ball: scales 1, 0.82, 0.64, 0.46 and alphas
        // 0.6, 0.48, 0.36, 0.24. They are added in the order DemoCannon spaces them.
        spark.transform().SetLocalScale(Vec3(1.0f - 0.18f * static_cast<float>(i)));
        auto& s = AddSprite(spark, art::SPARK, ORDER_CANNON + 2);
        s.color = {0.7f, 0.85f, 1.0f, 0.6f - 0.12f * static_cast<float>(i)};
        cannon.trail.push_back(&s);
    }

    BuildTopBar(world, options.level);
    Object& compliment =
        UiObject(world, "Compliment", nullptr, {0.5f, 0.5f}, {0.0f, 140.0f}, {400.0f, 80.0f});
    AddText(compliment, "Great!", 60.0f, {1.0f, 0.86f, 0.25f, 1.0f});
}

}  // namespace content
