#pragma once
// What a chain ball does when its trigger volume touches another chain ball: a section head
// meets the section ahead, a joining ball links to its neighbours. Every other contact (a fired
// ball, field objects, the tags of hazards) goes to the handler the shooter installs; without
// one (a chain on its own) such contacts do nothing.
#include "chain/sphere.h"
#include "engine/object.h"

namespace beadline {

class ChainContacts {
  public:
    using Handler = void (*)(Sphere& ball, engine::Object& touched);
    /// Installs the handlers of contacts that are not the chain's own (replacing earlier ones).
    static void SetOtherContacts(Handler enter, Handler exit);

    /// `ball` started touching `touched`.
    static void OnContact(Sphere& ball, engine::Object& touched);
    /// `ball` stopped touching `touched`.
    static void OnContactEnd(Sphere& ball, engine::Object& touched);

    /// `ball`, in a chain (not flying), touches the chain ball `other`.
    static void OnSphere(Sphere& ball, Sphere& other);

  private:
    static void OnJoiningContact(Sphere& ball, Sphere& other);
    static void MeetBallAheadOfPusher(Sphere& head);
    static inline Handler otherEnter_ = nullptr;
    static inline Handler otherExit_ = nullptr;
};

}  // namespace beadline
