// Trigger contacts: our contact stage against Box2D 2.4 sensors on the same moving layout.
//
// The layout is built like levels: per play field (half-width 2.8, half-height 5) two spirals
// and a loop that crosses both, each filled with a chain of radius-0.26 balls 0.52
// apart along the path, plus four fast flyers bouncing inside the field. Larger counts tile more
// fields side by side, so the density stays that of one field. Every motion repeats after
// CYCLE frames, so the timed loop sees a steady workload.
//
// Box2D is set up as a trigger system would use it: every circle a dynamic body with a sensor
// fixture (2.4 reports sensor pairs only when one body is dynamic), zero gravity, sleep off,
// moved with SetTransform, then Step(0, ...), which updates contacts without solving.
// Before timing, both sides run a whole cycle and must report the same begin and end pairs;
// Box2D counts a pair as touching up to about 1.2e-6 beyond the radii sum, so a difference is
// accepted only for a pair whose distance lies that close to 0.52.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/triggers.h"
#include "engine/world.h"

namespace {

constexpr float RADIUS = 0.26f;
constexpr float SPACING = 0.52f;
constexpr int CYCLE = 1200;  // frames (20 s at 60 per second)
constexpr float FIELD_W = 5.6f;
constexpr float FIELD_H = 10.0f;
constexpr double BAND = 2.0e-6;  // around the radii sum, where the two sides may disagree

using Pair = std::pair<int, int>;

struct Layout {
    int count = 0;
    int fields = 0;                 // play fields tiled
    std::vector<engine::Vec2> pos;  // CYCLE frames × count
    const engine::Vec2* Frame(int f) const {
        return &pos[static_cast<std::size_t>(f) * static_cast<std::size_t>(count)];
    }
};

// A path as a polyline with its arc length, sampled finely.
struct Path {
    std::vector<engine::Vec2> pts;
    std::vector<float> arc;
    float length() const { return arc.back(); }
    engine::Vec2 At(float s) const {
        auto it = std::upper_bound(arc.begin(), arc.end(), s);
        const std::size_t i =
            std::clamp<std::size_t>(static_cast<std::size_t>(it - arc.begin()), 1, arc.size() - 1);
        const float t = (s - arc[i - 1]) / std::max(arc[i] - arc[i - 1], 1e-9f);
        return pts[i - 1] + (pts[i] - pts[i - 1]) * t;
    }
};

Path MakePath(const std::function<engine::Vec2(double)>& f) {
    Path p;
    constexpr int SAMPLES = 6000;
    for (int k = 0; k <= SAMPLES; ++k) {
        p.pts.push_back(f(static_cast<double>(k) / SAMPLES));
        p.arc.push_back(k == 0 ? 0.0f : p.arc.back() + glm::length(p.pts[k] - p.pts[k - 1]));
    }
    return p;
}

std::vector<Path> FieldPaths() {
    const double pi = std::numbers::pi;
    std::vector<Path> paths;
    paths.push_back(MakePath([pi](double u) {  // spiral, pitch 0.8, centre (0, 1.9)
        const double turns = (2.2 - 0.55) / 0.8;
        const double a = u * turns * 2 * pi;
        const double r = 2.2 - 0.8 * a / (2 * pi);
        return engine::Vec2{static_cast<float>(r * std::cos(a)),
                            static_cast<float>(1.9 + r * std::sin(a))};
    }));
    paths.push_back(MakePath([pi](double u) {  // a second spiral below, turning the other way
        const double turns = (2.0 - 0.5) / 0.8;
        const double a = u * turns * 2 * pi;
        const double r = 2.0 - 0.8 * a / (2 * pi);
        return engine::Vec2{static_cast<float>(-r * std::cos(a)),
                            static_cast<float>(-2.5 + r * std::sin(a))};
    }));
    paths.push_back(MakePath([pi](double u) {  // a loop crossing both
        const double a = u * 2 * pi * 0.93;
        return engine::Vec2{static_cast<float>(2.4 * std::sin(a)),
                            static_cast<float>(-3.9 * std::cos(a))};
    }));
    return paths;
}

// Goes from -half to +half and back once per unit of phase.
float Triangle(double phase, float half) {
    const double f = phase - std::floor(phase);
    return static_cast<float>((f < 0.5 ? 4 * f - 1 : 3 - 4 * f) * half);
}

Layout MakeLayout(int count) {
    static const std::vector<Path> paths = FieldPaths();
    std::vector<std::function<engine::Vec2(int)>> movers;
    int field = 0;
    for (; static_cast<int>(movers.size()) < count; ++field) {
        const int cols = 4;
        const engine::Vec2 origin{static_cast<float>(field % cols) * FIELD_W,
                                  static_cast<float>(field / cols) * FIELD_H};
        const float mirror = field % 2 == 0 ? 1.0f : -1.0f;
        for (int k = 0; k < 4; ++k) {  // flyers: about 9–22 units per second
            const double bx = 13 + 5 * k + field % 3, by = 7 + 3 * k + field % 5;
            const double px = 0.17 * k + 0.05 * field, py = 0.31 * k;
            movers.push_back([=](int f) {
                const double t = static_cast<double>(f) / CYCLE;
                return origin +
                       engine::Vec2{Triangle(bx * t + px, 2.5f), Triangle(by * t + py, 4.6f)};
            });
        }
        for (std::size_t pi = 0; pi < paths.size(); ++pi) {
            const Path* path = &paths[pi];
            const int balls = static_cast<int>(path->length() / SPACING);
            const float start = 0.13f * static_cast<float>(field + pi);
            for (int b = 0; b < balls; ++b)
                movers.push_back([=](int f) {
                    // One trip along the path per cycle; a ball leaving at the end re-enters at
                    // the start, like a ball falling into the hole and a new one rolling in.
                    float s = start + static_cast<float>(b) * SPACING +
                              path->length() * static_cast<float>(f) / CYCLE;
                    s = std::fmod(s, path->length());
                    const engine::Vec2 p = path->At(s);
                    return origin + engine::Vec2{mirror * p.x, p.y};
                });
        }
    }
    Layout layout;
    layout.count = count;
    layout.fields = field;
    layout.pos.resize(static_cast<std::size_t>(CYCLE) * count);
    for (int f = 0; f < CYCLE; ++f)
        for (int i = 0; i < count; ++i)
            layout.pos[static_cast<std::size_t>(f) * count + i] = movers[i](f);
    return layout;
}

const Layout& LayoutOf(int count) {
    static std::vector<std::pair<int, std::unique_ptr<Layout>>> cache;
    for (auto& [n, l] : cache)
        if (n == count) return *l;
    cache.emplace_back(count, std::make_unique<Layout>(MakeLayout(count)));
    return *cache.back().second;
}

// --- our side --------------------------------------------------------------------------------

struct Sink {
    long events = 0;
    std::vector<Pair>* begins = nullptr;
    std::vector<Pair>* ends = nullptr;
};

class Tally : public engine::Component {
  public:
    Tally(int index, Sink& sink) : index_(index), sink_(&sink) {}
    int index() const { return index_; }
    void OnTriggerEnter(engine::Collider& other) override { Record(other, sink_->begins); }
    void OnTriggerExit(engine::Collider& other) override { Record(other, sink_->ends); }

  private:
    void Record(engine::Collider& other, std::vector<Pair>* out) {
        // Every circle's object holds its collider and then its tally: a cheap lookup, like
        // Box2D's user data on the other side.
        const int o = static_cast<const Tally&>(*other.object().components()[1]).index();
        if (index_ > o) return;  // both sides hear it; count the pair once
        ++sink_->events;
        if (out) out->push_back({index_, o});
    }
    int index_;
    Sink* sink_;
};

struct Ours {
    engine::World world;
    Sink sink;
    std::vector<engine::Transform*> transforms;
    explicit Ours(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Object& o = world.CreateObject("circle");
            o.AddComponent<engine::CircleCollider>(RADIUS);
            o.AddComponent<Tally>(i, sink);
            transforms.push_back(&o.transform());
        }
    }
    void Frame(const engine::Vec2* p) {
        for (std::size_t i = 0; i < transforms.size(); ++i)
            transforms[i]->SetPosition(engine::Vec3{p[i], 0.0f});
        world.triggers().Step();
    }
};

// --- Box2D side ------------------------------------------------------------------------------

class Listener : public b2ContactListener {
  public:
    long events = 0;
    std::vector<Pair>* begins = nullptr;
    std::vector<Pair>* ends = nullptr;
    void BeginContact(b2Contact* c) override { Record(c, begins); }
    void EndContact(b2Contact* c) override { Record(c, ends); }

  private:
    void Record(b2Contact* c, std::vector<Pair>* out) {
        ++events;
        if (!out) return;
        const int a = static_cast<int>(c->GetFixtureA()->GetUserData().pointer);
        const int b = static_cast<int>(c->GetFixtureB()->GetUserData().pointer);
        out->push_back({std::min(a, b), std::max(a, b)});
    }
};

struct Box2D {
    b2World world{b2Vec2(0.0f, 0.0f)};
    Listener listener;
    std::vector<b2Body*> bodies;
    explicit Box2D(int count) {
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        b2CircleShape shape;
        shape.m_radius = RADIUS;
        for (int i = 0; i < count; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.allowSleep = false;
            b2Body* body = world.CreateBody(&bd);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.userData.pointer = static_cast<uintptr_t>(i);
            body->CreateFixture(&fd);
            bodies.push_back(body);
        }
    }
    void Frame(const engine::Vec2* p) {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->SetTransform(b2Vec2(p[i].x, p[i].y), 0.0f);
        world.Step(0.0f, 1, 1);
    }
};

// --- agreement check -------------------------------------------------------------------------

double Gap(const engine::Vec2* p, Pair pr) {
    const double dx = static_cast<double>(p[pr.first].x) - p[pr.second].x;
    const double dy = static_cast<double>(p[pr.first].y) - p[pr.second].y;
    return std::abs(std::sqrt(dx * dx + dy * dy) - 2.0 * RADIUS);
}

// Runs one cycle and a frame on both sides; returns false when they disagree beyond the band.
bool Agree(int count) {
    const Layout& layout = LayoutOf(count);
    Ours ours(count);
    Box2D box(count);
    std::vector<Pair> ob, oe, bb, be, diff;
    ours.sink.begins = &ob;
    ours.sink.ends = &oe;
    box.listener.begins = &bb;
    box.listener.ends = &be;
    long events = 0, tolerated = 0, bad = 0;
    for (int step = 0; step <= CYCLE; ++step) {
        const int f = step % CYCLE;
        const engine::Vec2* p = layout.Frame(f);
        const engine::Vec2* prev = layout.Frame((f + CYCLE - 1) % CYCLE);
        ob.clear(), oe.clear(), bb.clear(), be.clear();
        ours.Frame(p);
        box.Frame(p);
        for (auto lists : {std::pair{&ob, &bb}, std::pair{&oe, &be}}) {
            std::sort(lists.first->begin(), lists.first->end());
            std::sort(lists.second->begin(), lists.second->end());
            events += static_cast<long>(lists.first->size());
            diff.clear();
            std::set_symmetric_difference(lists.first->begin(), lists.first->end(),
                                          lists.second->begin(), lists.second->end(),
                                          std::back_inserter(diff));
            for (Pair d : diff) {
                if (Gap(p, d) <= BAND || (step > 0 && Gap(prev, d) <= BAND)) {
                    ++tolerated;
                } else if (++bad <= 5) {
                    std::fprintf(
                        stderr,
                        "%d circles, frame %d: pair (%d, %d) differs, distance off by %.3g\n",
                        count, step, d.first, d.second, Gap(p, d));
                }
            }
        }
    }
    std::printf(
        "%d circles in %d fields: %ld begin/end events over %d frames (%.1f per frame), %ld within "
        "%.0e of "
        "the radii sum told apart differently, %ld disagreements\n",
        count, layout.fields, events, CYCLE + 1, static_cast<double>(events) / (CYCLE + 1),
        tolerated, BAND, bad);
    return bad == 0;
}

// --- timed loops -----------------------------------------------------------------------------

template <class Side>
void Run(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Layout& layout = LayoutOf(count);
    Side side(count);
    int f = 0;
    side.Frame(layout.Frame(f));
    for (auto _ : state) {
        f = (f + 1) % CYCLE;
        side.Frame(layout.Frame(f));
    }
    state.counters["circles"] = count;
}

void BM_TriggersOurs(benchmark::State& state) {
    Run<Ours>(state);
}
void BM_TriggersBox2D(benchmark::State& state) {
    Run<Box2D>(state);
}

BENCHMARK(BM_TriggersOurs)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersBox2D)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bool ok = true;
    for (int count : {300, 2000}) ok = Agree(count) && ok;
    if (!ok) {
        std::fprintf(stderr, "the two sides disagree: figures would compare different work\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
