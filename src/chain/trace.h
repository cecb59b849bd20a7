#pragma once
// Trace: the path runner. Created once per chain at level start, it runs the path once as a
// head at its template's speed, in no chain list, and is removed at the hole without counting as
// a fallen ball. A dialog pause does not stop it.
#include "chain/sphere.h"

namespace beadline {

class Trace : public Sphere {
  public:
    void Update() override;
};

}  // namespace beadline
