#include "chain/trace.h"

namespace beadline {

void Trace::Update() {
    Sphere::Update();
    // In no chain list: it runs its own copy of the head's movement step.
    MyUpdate();
}

}  // namespace beadline
