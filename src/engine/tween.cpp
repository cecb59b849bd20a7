/*
 * Moves scene objects and plain values over time along easing curves and Catmull-Rom paths.
 * Starting a tween appends it to tweens_ and returns a Builder that fills in ease, delay and
 * callbacks. Update then adds the time step, waits out the delay, reads the start value, eases the
 * elapsed fraction and has Apply write the transform and call the update callbacks. Because
 * callbacks may start or stop tweens, entries are only marked dead while updating_ is above zero,
 * and Sweep erases them once the outermost loop ends.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/check.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// Each tween has its own heap allocation, so references to it, such as the one handed to a
// Builder, survive growth of tweens_ and end only when the entry is erased.
struct TweenSystem::Tween {
    TweenId id = 0;
    Kind kind = Kind::Float;
    Ref<Object> owner;
    Ease ease = Ease::Default;
    double duration = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;  // since the tween was started, delay included
    // Set in the first update past the delay, when the start value is read from the transform.
    bool begun = false;
    // Finished, stopped or orphaned: every loop skips it from then on, and Sweep erases it later.
    bool dead = false;
    Vec4 from{0.0f}, to{0.0f};  // floats use x, vectors xyz, colours rgba
    Quat fromRotation = kIdentity, toRotation = kIdentity;
    std::vector<Vec3> path;  // control points of a path move
    std::function<void(float)> onFloat;
    std::function<void(Vec3)> onVector;
    std::function<void(Color)> onColor;
    std::function<void()> onComplete;
};

// --- ease curves -----------------------------------------------------------------------------

namespace {
constexpr float BACK = 1.70158f;

// Four parabolas of the same steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75, and each later one starts and ends at 1, dipping to 0.75, 0.9375 and 0.984375 in
// between.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t, float period) {  // ease-in shape
    // A quarter period of shift puts the sine at -1 when t = 1, so the negated product ends at
    // exactly the full value 1 whatever the period.
    const float s = period / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) *
           std::sin((t - 1.0f - s) * 2.0f * math::PI / period);
}

// Ease-out and in-out curves built from the ease-in one.
template <class F>
float Out(F in, float t) {
    // Runs the curve backwards from the end: for a quadratic at t = 0.25 this is 1 - 0.75², or
    // 0.4375.
    return 1.0f - in(1.0f - t);
}
template <class F>
float InOut(F in, float t) {
    // Each half plays the whole curve at double speed and half height, the second mirrored. A
    // quadratic gives 0.125 at t = 0.25 and 0.875 at t = 0.75, and both halves meet at 0.5.
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = math::Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t == 0.0f || t == 1.0f) return t;
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto sine = [](float x) { return 1.0f - std::cos(x * math::PI / 2.0f); };
    auto expo = [](float x) { return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
    // Goes below 0 before rising, by about 0.1 at most; at x = 0.5 it is about -0.088. Results
    // outside 0 to 1 are intended here and carry through to Apply.
    auto back = [](float x) { return x * x * ((BACK + 1.0f) * x - BACK); };
    auto elastic = [](float x) { return Elastic(x, 0.3f); };
    // The bounce is written as an ease-out, so here the ease-in is the derived one, the reverse of
    // the other curves.
    auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        // Fast start and long settling: halfway through the time, the value is already 1 - 2^-5,
        // about 0.97.
        case Ease::Default:
        case Ease::OutExpo:
            return Out(expo, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack: {
            // InOut halves the height of a curve and so its dip too. The larger factor deepens the
            // dip to about 0.2, which leaves about 0.1 after halving, the same as InBack.
            auto strongBack = [](float x) {
                const float s = BACK * 1.525f;
                return x * x * ((s + 1.0f) * x - s);
            };
            return InOut(strongBack, t);
        }
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut([](float x) { return Elastic(x, 0.45f); }, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    return t;
}

// --- paths -----------------------------------------------------------------------------------

Vec3 CatmullRom(const std::vector<Vec3>& pts, float t) {
    // A section reads four consecutive points and runs between the middle two, so four points make
    // one section.
    BL_CHECK(pts.size() >= 4);
    const int sections = static_cast<int>(pts.size()) - 3;
    // Every section gets an equal share of t, however long it is. With 5 points there are 2
    // sections, and t = 0.75 falls at u = 0.5 of the second. At t = 1 the floor would name a
    // section past the last, so the minimum keeps the last one with u = 1, which yields its end
    // point c.
    const int section =
        std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const auto i = static_cast<std::size_t>(std::max(section, 0));
    const Vec3 a = pts[i], b = pts[i + 1], c = pts[i + 2], d = pts[i + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

// Adds one point before and one after the nodes, so that the curve passes through all of them: n
// nodes give n + 2 points and n - 1 sections.
std::vector<Vec3> PathControlPoints(const std::vector<Vec3>& nodes) {
    BL_CHECK(nodes.size() >= 2);
    std::vector<Vec3> pts;
    pts.reserve(nodes.size() + 2);
    const std::size_t n = nodes.size();
    // A closed path borrows its neighbours from the other end, so direction and speed match at the
    // seam: A, B, C, A becomes C, A, B, C, A, B. Two coinciding nodes have no third to borrow and
    // count as open.
    if (math::PositionsEqual(nodes.front(), nodes.back()) && n > 2) {
        pts.push_back(nodes[n - 2]);
        pts.insert(pts.end(), nodes.begin(), nodes.end());
        pts.push_back(nodes[1]);
    } else {
        // An open path is extended in a straight line at both ends: nodes at 0 and 10 get extra
        // points at -10 and 20.
        pts.push_back(nodes[0] + (nodes[0] - nodes[1]));
        pts.insert(pts.end(), nodes.begin(), nodes.end());
        pts.push_back(nodes[n - 1] + (nodes[n - 1] - nodes[n - 2]));
    }
    return pts;
}

// Rebuilds the control points on every call; a path tween builds them once at its start instead.
Vec3 PointOnPath(const std::vector<Vec3>& nodes, float t) {
    return CatmullRom(PathControlPoints(nodes), t);
}

// Sums straight chords between samples evenly spaced in t, so the result approaches the curve's
// length from below as `samples` grows. With no samples it is 0.
float PathLength(const std::vector<Vec3>& nodes, int samples) {
    const std::vector<Vec3> pts = PathControlPoints(nodes);
    float length = 0.0f;
    Vec3 prev = CatmullRom(pts, 0.0f);
    for (int i = 1; i <= samples; ++i) {
        const Vec3 p = CatmullRom(pts, static_cast<float>(i) / static_cast<float>(samples));
        length += glm::length(p - prev);
        prev = p;
    }
    return length;
}

// --- builder ---------------------------------------------------------------------------------

TweenSystem::Builder& TweenSystem::Builder::SetEase(Ease e) {
    t_->ease = e;
    return *this;
}
TweenSystem::Builder& TweenSystem::Builder::SetDelay(float seconds) {
    // A negative delay counts as none.
    t_->delay = std::max(0.0f, seconds);
    return *this;
}
TweenSystem::Builder& TweenSystem::Builder::OnComplete(std::function<void()> fn) {
    t_->onComplete = std::move(fn);
    return *this;
}
// The three OnUpdate overloads fill separate slots, and Apply calls each one that is set, whatever
// the tween's kind. Setting the same slot again replaces its callback.
TweenSystem::Builder& TweenSystem::Builder::OnUpdate(std::function<void(float)> fn) {
    t_->onFloat = std::move(fn);
    return *this;
}
TweenSystem::Builder& TweenSystem::Builder::OnUpdate(std::function<void(Vec3)> fn) {
    t_->onVector = std::move(fn);
    return *this;
}
TweenSystem::Builder& TweenSystem::Builder::OnUpdate(std::function<void(Color)> fn) {
    t_->onColor = std::move(fn);
    return *this;
}
TweenId TweenSystem::Builder::id() const {
    return t_->id;
}

// --- the system ------------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : world_(&world) {}
// Defined here because destroying the list needs the complete Tween type.
TweenSystem::~TweenSystem() = default;

// Only appends: tweens already running on the owner go on. If two write the same property, the
// later one in the list wins each frame.
TweenSystem::Builder TweenSystem::Start(Object& owner, Kind kind, float duration) {
    auto t = std::make_unique<Tween>();
    t->id = ++nextId_;
    t->kind = kind;
    t->owner = Ref<Object>(&owner);
    t->duration = std::max(0.0f, duration);
    tweens_.push_back(std::move(t));
    return Builder(*tweens_.back());
}

// Only the target is stored. The start is read when the delay has passed, so a delayed move sets
// off from wherever the object is by then.
TweenSystem::Builder TweenSystem::MoveTo(Object& object, Vec3 to, float duration) {
    Builder b = Start(object, Kind::Move, duration);
    tweens_.back()->to = Vec4(to, 0.0f);
    return b;
}

TweenSystem::Builder TweenSystem::MoveLocalTo(Object& object, Vec3 to, float duration) {
    Builder b = Start(object, Kind::MoveLocal, duration);
    tweens_.back()->to = Vec4(to, 0.0f);
    return b;
}

TweenSystem::Builder TweenSystem::MoveAlongPath(Object& object, std::vector<Vec3> nodes,
                                                float duration) {
    Builder b = Start(object, Kind::Path, duration);
    tweens_.back()->path = PathControlPoints(nodes);
    return b;
}

TweenSystem::Builder TweenSystem::ScaleTo(Object& object, Vec3 to, float duration) {
    Builder b = Start(object, Kind::Scale, duration);
    tweens_.back()->to = Vec4(to, 0.0f);
    return b;
}

TweenSystem::Builder TweenSystem::RotateTo(Object& object, Quat to, float duration) {
    Builder b = Start(object, Kind::Rotate, duration);
    tweens_.back()->toRotation = to;
    return b;
}

// The owner's transform is left alone; the owner only bounds the tween's life.
TweenSystem::Builder TweenSystem::Value(Object& owner, float from, float to, float duration) {
    Builder b = Start(owner, Kind::Float, duration);
    tweens_.back()->from = Vec4(from, 0, 0, 0);
    tweens_.back()->to = Vec4(to, 0, 0, 0);
    return b;
}

TweenSystem::Builder TweenSystem::Value(Object& owner, Vec3 from, Vec3 to, float duration) {
    Builder b = Start(owner, Kind::Vector, duration);
    tweens_.back()->from = Vec4(from, 0.0f);
    tweens_.back()->to = Vec4(to, 0.0f);
    return b;
}

TweenSystem::Builder TweenSystem::Value(Object& owner, Color from, Color to, float duration) {
    Builder b = Start(owner, Kind::Color, duration);
    tweens_.back()->from = Vec4(from.r, from.g, from.b, from.a);
    tweens_.back()->to = Vec4(to.r, to.g, to.b, to.a);
    return b;
}

// Leaves the object where the last update put it, even when completion is fired: the end value is
// not applied.
void TweenSystem::StopTweens(Object& object, bool fireComplete) {
    // Completion callbacks may start or stop tweens: keep the list in place until the end.
    ++updating_;
    // The size is read anew each round, so tweens that a callback starts on this object are
    // stopped too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.dead || t.owner.get() != &object) continue;
        // Marked before the callback runs, so a nested stop from inside it cannot fire the
        // completion twice.
        t.dead = true;
        // A copy is called, so the function and its captures outlive the call even if the callback
        // replaces the stored one.
        if (fireComplete && t.onComplete) std::function<void()>(t.onComplete)();
    }
    --updating_;
    Sweep();
}

void TweenSystem::Stop(TweenId id, bool fireComplete) {
    ++updating_;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.dead || t.id != id) continue;
        t.dead = true;
        if (fireComplete && t.onComplete) std::function<void()>(t.onComplete)();
        break;
    }
    --updating_;
    Sweep();
}

void TweenSystem::Sweep() {
    // updating_ counts nested loops: a stop made inside an Update callback returns here with it
    // still at 1, and the outer loop does the erasing.
    if (updating_ == 0) std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

// Tweens still waiting out their delay count as well.
bool TweenSystem::IsTweening(const Object& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->dead && t->owner.get() == &object; });
}

bool TweenSystem::IsRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->dead && t->id == id && t->owner; });
}

std::size_t TweenSystem::count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead && t->owner; }));
}

void TweenSystem::Apply(Tween& t, float e) {
    Transform& tr = t.owner->transform();
    // Not limited to the range between the ends: from 0 to 10 with OutBack, halfway gives about
    // 10.88.
    const Vec4 v = t.from + (t.to - t.from) * e;
    switch (t.kind) {
        // Move writes a world position each frame, so a moving parent does not carry the object
        // along, whereas MoveLocal travels with the parent.
        case Kind::Move:
            tr.SetPosition(Vec3(v));
            break;
        case Kind::MoveLocal:
            tr.SetLocalPosition(Vec3(v));
            break;
        case Kind::Scale:
            tr.SetLocalScale(Vec3(v));
            break;
        case Kind::Path:
            tr.SetPosition(CatmullRom(t.path, e));
            break;
        case Kind::Rotate:
            tr.SetRotation(math::Slerp(t.fromRotation, t.toRotation, e));
            break;
        case Kind::Float:
        case Kind::Vector:
        case Kind::Color:
            break;
    }
    // Callbacks come after the transform is written, so they see the new placement.
    if (t.onFloat) t.onFloat(v.x);
    // A path tween leaves from and to at zero, so the point reached is read back from the
    // transform.
    if (t.onVector) t.onVector(t.kind == Kind::Path ? tr.position() : Vec3(v));
    if (t.onColor) t.onColor(Color{v.r, v.g, v.b, v.a});
}

void TweenSystem::Update(float dt) {
    // Floats accumulate the step with a rounding error; a tween counts as finished within this
    // tolerance so that a 0.2 s tween always ends in its 12th frame.
    constexpr double TOLERANCE = 1e-6;
    ++updating_;
    const std::size_t n = tweens_.size();  // tweens started by callbacks wait for the next frame
    // Indexing up to n stays valid because nothing is erased while updating_ is raised.
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (t->dead) continue;
        if (!t->owner) {  // owner destroyed: drop without a word
            t->dead = true;
            continue;
        }
        t->elapsed += dt;
        if (t->elapsed + TOLERANCE < t->delay) continue;
        if (!t->begun) {
            t->begun = true;
            Transform& tr = t->owner->transform();
            switch (t->kind) {
                case Kind::Move:
                    t->from = Vec4(tr.position(), 0.0f);
                    break;
                case Kind::MoveLocal:
                    t->from = Vec4(tr.localPosition(), 0.0f);
                    break;
                case Kind::Scale:
                    t->from = Vec4(tr.localScale(), 0.0f);
                    break;
                case Kind::Rotate:
                    t->fromRotation = tr.rotation();
                    break;
                // Paths and plain values got all their inputs when they were started.
                default:
                    break;
            }
        }
        // Time beyond the delay is kept: with a delay of 0.05 and steps of 0.02, the third update
        // begins the tween at 0.01.
        const double run = t->elapsed - t->delay;
        const bool finished = run + TOLERANCE >= t->duration;
        // A zero duration counts as finished at once, so it never reaches the division. A start
        // within the tolerance can make the fraction slightly negative, which EaseValue clamps.
        const float fraction = finished ? 1.0f : static_cast<float>(run / t->duration);
        Apply(*t, EaseValue(t->ease, fraction));
        // Apply's callbacks may have stopped this tween, destroyed its owner or grown tweens_.
        t = tweens_[i].get();
        // A tween stopped by its own update callback, or whose owner that callback destroyed, must
        // not complete here as well.
        if (!finished || t->dead || !t->owner) continue;
        t->dead = true;
        if (t->onComplete) std::function<void()>(t->onComplete)();
    }
    --updating_;
    Sweep();
}

// Drops every tween without completion callbacks. During an update, entries are only marked, since
// the loop is still indexing the list; tweens started after this call, even in the same callback,
// survive.
void TweenSystem::Clear() {
    if (updating_ > 0) {
        for (auto& t : tweens_) t->dead = true;
        return;
    }
    tweens_.clear();
}

}  // namespace engine
