#include "engine/collider.h"

#include "engine/triggers.h"
#include "engine/world.h"

namespace engine {

void Collider::Awake() {
    world().triggers().Register(*this);
}
void Collider::OnDestroy() {
    world().triggers().Unregister(*this);
}

}  // namespace engine
