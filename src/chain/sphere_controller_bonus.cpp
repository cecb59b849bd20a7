// The path-cleared bonus: the rest of a cleared path pays 1000 points every 2 units, one
// credit every 0.2 s, and the level waits for it before it ends.
#include <vector>

#include "chain/sphere_controller.h"
#include "engine/world.h"
#include "level/main_controller.h"

namespace beadline {

namespace {

constexpr float BONUS_SPACING = 2.0f;
constexpr int BONUS_POINTS = 1000;
constexpr double BONUS_INTERVAL = 0.2;
constexpr double BONUS_LEAD = 1.0;

engine::Routine PayPathBonus(std::vector<engine::Vec3> positions) {
    for (const engine::Vec3& p : positions) {
        co_await engine::Wait(BONUS_INTERVAL);
        if (MainController* driver = MainController::instance.get())
            driver->GiveCompliment(p, BONUS_POINTS);
    }
}

}  // namespace

std::vector<engine::Vec3> SphereController::PathBonusPositions(engine::Vec3 from,
                                                               int pathIndex) const {
    std::vector<engine::Vec3> positions{from};
    engine::Vec3 p = from;
    int i = pathIndex;
    for (;;) {
        int segment = i;
        const std::optional<engine::Vec3> q = GetPosition(p, i, 1, BONUS_SPACING, segment);
        if (!q) break;
        positions.push_back(*q);
        // The walk goes on from the start of q's segment; on a segment of 2 units or more that
        // would find q again, so there it goes on from q itself.
        if (segment > i) {
            p = waypoints()[static_cast<std::size_t>(segment)];
        } else {
            p = *q;
        }
        i = segment;
    }
    return positions;
}

void SphereController::GiveComplimentOnComplete(Sphere& last) {
    std::vector<engine::Vec3> positions = PathBonusPositions(last.position(), last.pathIndex);
    if (MainController* driver = MainController::instance.get())
        driver->SetCompleteTime(world().time() + BONUS_LEAD +
                                BONUS_INTERVAL * static_cast<double>(positions.size()));
    StartRoutine(PayPathBonus(std::move(positions)));
}

}  // namespace beadline
