// Runs of like balls and the reach walk: the neighbourhood queries of the match check and of the
// special balls.
#include <utility>

#include "chain/sphere.h"

namespace beadline {

namespace {

// Two neighbours that are both marked willExplode join whatever their colours, so a blast's marked
// balls form one group; otherwise `next` must be of `kind`, the type of the ball the search began
// at, not of `current`.
bool Joins(const Sphere& current, const Sphere& next, Sphere::Type kind) {
    return next.type == kind || (next.willExplode && current.willExplode);
}

}  // namespace

// Walks to the front of the run first, then collects backwards, so front() and back() are the
// run's true ends, whose outer neighbours ExplodeGroup reveals or de-ices. A ghost gives an empty
// group.
std::vector<Sphere*> Sphere::GetTheSames() {
    std::vector<Sphere*> group;
    if (type == Type::Ghost) return group;
    Sphere* front = this;
    while (Sphere* l = front->leader()) {
        if (!Joins(*front, *l, type)) break;
        front = l;
    }
    group.push_back(front);
    for (Sphere* cur = front;;) {
        Sphere* f = cur->follower();
        if (f == nullptr || !Joins(*cur, *f, type)) break;
        group.push_back(f);
        cur = f;
    }
    return group;
}

std::optional<std::vector<Sphere*>> Sphere::GetTheSamesOfMultiColor() {
    std::vector<std::vector<Sphere*>> candidates;
    Sphere* l = newLeader();
    Sphere* f = newFollower();
    // The runs on both sides meet through this ball without their colours being compared: one red
    // ahead and one blue behind already make three.
    if (l != nullptr && f != nullptr) {
        std::vector<Sphere*> g = l->GetTheSames();
        g.push_back(this);
        for (Sphere* s : f->GetTheSames()) g.push_back(s);
        candidates.push_back(std::move(g));
    } else if (f != nullptr) {
        std::vector<Sphere*> g{this};
        for (Sphere* s : f->GetTheSames()) g.push_back(s);
        candidates.push_back(std::move(g));
        // Wins only when f's run is f alone: 3 balls against 2. With a run of two it is 3 against
        // 3, and the strict comparison below keeps the run.
        if (Sphere* ff = f->newFollower()) candidates.push_back({this, f, ff});
    } else if (l != nullptr) {
        std::vector<Sphere*> g = l->GetTheSames();
        g.push_back(this);
        candidates.push_back(std::move(g));
        // Front first like every group, so the balls revealed around it are its real neighbours.
        if (Sphere* ll = l->newLeader()) candidates.push_back({ll, l, this});
    }
    if (candidates.empty()) return std::nullopt;
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].size() > candidates[best].size()) best = i;
    return std::move(candidates[best]);
}

// Takes up to r balls on each side within the section, so r = 2 gives at most five. The order is
// nearest first ahead, then this ball, then those behind, not front to back.
std::vector<Sphere*> Sphere::GetAroundSpheres(int r) {
    std::vector<Sphere*> ahead;
    for (Sphere* s = leader(); s != nullptr && static_cast<int>(ahead.size()) < r;
         s = s->leader()) {
        if (s->type == Type::Stone) break;
        ahead.push_back(s);
    }
    std::vector<Sphere*> out(ahead.begin(), ahead.end());
    out.push_back(this);
    int behind = 0;
    for (Sphere* s = follower(); s != nullptr && behind < r; s = s->follower(), ++behind) {
        // A pusher ends the walk only on this side; ahead, only a stone does.
        if (s->type == Type::Pusher || s->type == Type::Stone) break;
        out.push_back(s);
    }
    return out;
}

}  // namespace beadline
