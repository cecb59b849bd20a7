#pragma once
// The contact handler every ball runs when its trigger volume starts or stops touching another
// object. For a fired ball it decides what the contact does: a chain ball takes it in next to
// the ball it struck (or hands it to its special effect), field objects consume or stop it.
// Contacts between chain balls are the chain's own (ChainContacts); the cannon installs this
// handler there for all the others.
//
// Touched objects are told apart by their tag. Tags whose effect belongs to other systems (the
// hazards, the hammer) are dispatched to the handler those systems register with SetTagHandler;
// a tag without a handler does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "chain/sphere.h"
#include "engine/object.h"

namespace beadline {

class SphereImpact {
  public:
    static constexpr float INSERT_OFFSET = 2 * Sphere::RADIUS;
    static constexpr float DIRECTION_EPSILON = 0.00001f;

    using TagHandler = std::function<void(Sphere& ball, engine::Object& touched)>;
    /// Installs the effect of a tag owned by another system (replaces an earlier one).
    static void SetTagHandler(std::string tag, TagHandler handler);
    static void ClearTagHandlers();

    /// `ball` started touching `touched`.
    static void OnContact(Sphere& ball, engine::Object& touched);
    /// `ball` stopped touching `touched`.
    static void OnContactEnd(Sphere& ball, engine::Object& touched);

    /// Ends the flight of `ball`: its Flying entry goes (once per flight) and so does its shadow.
    static void EndFlight(Sphere& ball);
    /// Removes the Flying entry of `ball`'s flight if it has not gone yet. Balls that fly on
    /// after their effect (laser, arrow, ultimate) must not take another flight's entry.
    static void EndFlying(Sphere& ball);

    /// Puts the flying `ball` into the chain of `hit`, in front of or behind it.
    static void Insert(Sphere& ball, Sphere& hit);

  private:
    static void OnSphere(Sphere& ball, Sphere& other);
    static void OnImpact(Sphere& ball, Sphere& hit);
    static void OnShield(Sphere& ball, engine::Object& shield);
    static void OnFieldObject(Sphere& ball, engine::Object& touched);
};

}  // namespace beadline
