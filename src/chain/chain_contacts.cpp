#include "chain/chain_contacts.h"

#include "chain/sphere_controller.h"
#include "engine/collider.h"

namespace beadline {

void ChainContacts::SetOtherContacts(Handler enter, Handler exit) {
    otherEnter_ = enter;
    otherExit_ = exit;
}

void ChainContacts::OnContact(Sphere& ball, engine::Object& touched) {
    if (ball.status != Sphere::Status::Flying && touched.CompareTag("Sphere")) {
        if (auto* other = touched.GetComponent<Sphere>()) OnSphere(ball, *other);
        return;
    }
    if (otherEnter_ != nullptr) otherEnter_(ball, touched);
}

void ChainContacts::OnContactEnd(Sphere& ball, engine::Object& touched) {
    if (otherExit_ != nullptr) otherExit_(ball, touched);
}

void ChainContacts::OnSphere(Sphere& ball, Sphere& other) {
    if (ball.status == Sphere::Status::Moving && ball.isHeader() &&
        other.status == Sphere::Status::Moving && ball.GetNext() == &other) {
        ball.OnSectionContact(other);
        if (other.type == Sphere::Type::Pusher) MeetBallAheadOfPusher(ball);
        return;
    }
    if (ball.status == Sphere::Status::Joining) OnJoiningContact(ball, other);
}

void ChainContacts::MeetBallAheadOfPusher(Sphere& head) {
    // The pusher has burst. A head that already touched the last ball of the wave in front of
    // the pusher began that contact while the pusher stood between them in the list, so no new
    // contact would ever come: the two sections meet now instead of running through each other.
    Sphere* ahead = head.GetNext();
    if (ahead == nullptr || ahead->type == Sphere::Type::Pusher || !head.isHeader() ||
        head.status != Sphere::Status::Moving || ahead->status != Sphere::Status::Moving)
        return;
    const auto* mine = head.GetComponent<engine::Collider>();
    const auto* theirs = ahead->GetComponent<engine::Collider>();
    if (mine != nullptr && theirs != nullptr && mine->Overlaps(*theirs))
        head.OnSectionContact(*ahead);
}

void ChainContacts::OnJoiningContact(Sphere& ball, Sphere& other) {
    if (ball.jointLeader && ball.jointFollower) return;
    SphereController* chain = ball.controller.get();
    if (chain == nullptr) return;
    const int i = chain->IndexOf(ball);
    if (!ball.jointLeader && ball.GetNext(i) == &other) {
        if (other.type == Sphere::Type::Pusher) {
            ball.pendingReplacingPusher = true;
        } else {
            ball.jointLeader = &other;
            ball.PushHeadToJoin();
        }
    } else if (!ball.jointFollower && ball.GetPrevious(i) == &other && other.leader() != &ball) {
        // A ball already linked behind this one (a pusher spawned behind it while it joins)
        // places itself by this ball: taking it as the place to slide to as well would send
        // both racing along the path.
        ball.jointFollower = &other;
    }
}

}  // namespace beadline
