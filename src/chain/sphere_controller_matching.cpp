// The match check and gap closing of a chain: a group of like balls explodes, then every gap is
// either closed by rolling its front section back (when its two sides can match) or stopped
// until the chain behind catches up. A rolled-back section that meets the chain behind runs the
// match check again, which is how chain reactions happen.
#include <vector>

#include "chain/chain_host.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/level_score.h"
#include "core/play_trace.h"
#include "engine/timer.h"

namespace beadline {

namespace {

constexpr double REVERSE_WAIT = 0.3;

// Whether `s`, with `behind` the ball behind it in the list, ends a section the gap check may
// stop or roll back. A ball sliding in pushes the section ahead of it until there is room, and
// until it is in, neither it nor the ball it goes behind is a section end: its landing runs the
// gap check again. Stopped or rolled back meanwhile, the section ahead never made room, the balls
// behind ran on through the ball and that section (the ball stands between them in the list, so
// they never touch), and the join, and the cannon with it, waited until the rear fell into the
// hole.
bool EndsSection(const Sphere& s, const Sphere* behind) {
    if (s.status == Sphere::Status::Joining) return false;
    return behind == nullptr || behind->status != Sphere::Status::Joining ||
           behind->jointLeader.get() != &s;
}

}  // namespace

void SphereController::OnListSpheresChanged(Sphere& ball, int minForExploding) {
    bool exploded = false;
    Sphere* ahead = ball.GetNext();
    // A multi-colour ball at the front of a section waits until its section has closed up.
    const bool waits = ball.type == Type::MultiColor && ball.isHeader() && ahead != nullptr &&
                       ahead->type != Type::Pusher;
    if (!waits) {
        std::vector<Sphere*> group;
        if (ball.type == Type::MultiColor) {
            if (auto g = ball.GetTheSamesOfMultiColor()) group = std::move(*g);
        } else {
            group = ball.GetTheSames();
        }
        const bool explodes = !group.empty() && static_cast<int>(group.size()) >= minForExploding &&
                              group.front()->type != Type::Hidden &&
                              group.front()->type != Type::Stone;
        if (explodes) {
            ExplodeGroup(group);
            exploded = true;
        } else if (ball.type != Type::MultiColor) {
            // Nothing matched here: multi-colour balls that waited may complete a group now.
            const std::vector<engine::Ref<Sphere>> multi = listMultiColors;
            for (auto it = multi.rbegin(); it != multi.rend(); ++it)
                if (Sphere* m = it->get(); m != nullptr && IndexOf(*m) >= 0)
                    OnListSpheresChanged(*m, 3);
        }
    }
    RemoveLeadingPushers();
    ArrangeSpheres(exploded);
}

void SphereController::ExplodeGroup(const std::vector<Sphere*>& group) {
    Sphere& first = *group.front();
    Sphere& last = *group.back();
    if (first.iceLayer == 0) {
        Sphere* l = first.leader();
        RevealHiddenSphere(l);
        BreakIceSphere(l);
    }
    if (last.iceLayer == 0) {
        Sphere* f = last.follower();
        RevealHiddenSphere(f);
        BreakIceSphere(f);
        if (last.type == Type::Black) --a;
    }
    const Sphere& head = Sphere::GetHead(first);
    const bool replacing = head.replacingPusher;
    const bool pendingReplacing = head.pendingReplacingPusher;
    for (Sphere* s : group) {
        if (s->iceLayer > 0) continue;
        s->LeaveJoining();
        s->status = Sphere::Status::Exploding;
        s->replacingPusher = replacing;
        s->pendingReplacingPusher = pendingReplacing;
    }
    for (Sphere* s : group) {
        if (s->iceLayer > 0) {
            s->BreakIce();
            s->willExplode = false;
        } else {
            s->Explode(*s);
        }
    }
    const int n = static_cast<int>(group.size());
    PlayTrace::Emit("explode", {{"path", index}, {"n", n}, {"points", LevelScore::GroupPoints(n)}});
    if (auto* host = ChainHost::host.get())
        host->OnGroupExploded(group, LevelScore::GroupPoints(n));
}

void SphereController::RemoveLeadingPushers() {
    // A pusher that has pushed its whole wave out of existence leaves with a bonus.
    const std::vector<engine::Ref<Sphere>> pushers = listPushers;
    for (auto it = pushers.rbegin(); it != pushers.rend(); ++it) {
        Sphere* p = it->get();
        if (p == nullptr || !p->isHeader()) continue;
        const int i = IndexOf(*p);
        if (i < 0) continue;
        Sphere* ahead = p->GetNext(i);
        if (i == 0 || (ahead != nullptr && ahead->type == Type::Pusher)) {
            p->Explode2(*p);
            LevelScore::Award(LevelScore::PUSHER_BONUS);
        }
    }
}

void SphereController::ArrangeSpheres(bool isExploding) {
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        Sphere* s = spheres[i].get();
        if (s == nullptr || s->type == Type::Pusher || s->follower() != nullptr) continue;
        Sphere* behind = s->GetPrevious(static_cast<int>(i));
        if (!EndsSection(*s, behind)) continue;
        if (behind != nullptr) {
            const bool canMatch = behind->type == Type::Pusher ||
                                  behind->type == Type::MultiColor || s->type == Type::MultiColor ||
                                  s->type == behind->type;
            if (!canMatch)
                Stop(*s);
            else if (!GameState::IsReversing())  // one roll-back at a time
                Reverse(*s, isExploding);
        } else if (RearCanBeReached()) {
            Stop(*s);  // it waits for the next section from the entry to push it
        }
    }
}

namespace {

// Applies `each` to `s` and every ball ahead of it up to its section head, then `atHead` to it.
template <class Each, class AtHead>
void ForSection(Sphere& s, Each each, AtHead atHead) {
    Sphere* cur = &s;
    for (;;) {
        each(*cur);
        Sphere* l = cur->leader();
        if (l == nullptr) break;
        cur = l;
    }
    atHead(*cur);
}

void EndHeadReplacement(Sphere& head) {
    head.EndReplacingPusher();
    head.pendingEndReplacingPusher = false;
}

}  // namespace

void SphereController::Stop(Sphere& s) {
    ForSection(
        s,
        [](Sphere& b) {
            b.SetSpeedAtOnce(0.0f);
            b.tweeningTo.reset();
        },
        EndHeadReplacement);
}

void SphereController::Reverse(Sphere& s, bool isExploding) {
    GameState::BeginReversing();
    if (!isExploding) {
        DoReverse(s);
        return;
    }
    Stop(s);
    engine::Ref<Sphere> end(&s);
    engine::Ref<SphereController> self(this);
    engine::Timer::Schedule(*this, REVERSE_WAIT, [end, self] {
        Sphere* e = end.get();
        // A ball that has left the chain meanwhile would roll back towards nothing and keep
        // Reversing (and so the cannon) blocked for good; one a ball now slides in behind would
        // roll back into it.
        const bool stillEnds = e != nullptr && e->follower() == nullptr && self &&
                               self->IndexOf(*e) >= 0 && EndsSection(*e, e->GetPrevious());
        if (stillEnds)
            self->DoReverse(*e);
        else
            GameState::EndReversing();
    });
}

void SphereController::DoReverse(Sphere& s) {
    ForSection(
        s,
        [](Sphere& b) {
            b.SetSpeedAtOnce(Sphere::REVERSE_SPEED);
            b.tweeningTo.reset();
            b.SetDirection(-1);
        },
        EndHeadReplacement);
}

}  // namespace beadline
