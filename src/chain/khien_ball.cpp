#include "chain/khien_ball.h"

#include <cmath>

#include "core/paths.h"
#include "engine/object.h"

namespace beadline {

void KhienBall::Update() {
    // The index field names both the path and the waypoint (index + 1) the shield faces.
    auto* paths = Paths::instance.get();
    if (paths == nullptr || index < 0 || index > 1) return;
    const auto& w = paths->waypoints[static_cast<std::size_t>(index)];
    const auto target = static_cast<std::size_t>(index + 1);
    if (target >= w.size()) return;
    const engine::Vec3 d = w[target] - transform().position();
    if (d.x == 0.0f && d.y == 0.0f) return;
    const float angle = std::atan2(d.y, d.x) - glm::radians(90.0f);
    transform().SetRotation(glm::angleAxis(angle, engine::Vec3{0.0f, 0.0f, 1.0f}));
}

}  // namespace beadline
