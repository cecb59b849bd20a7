// The level driver's side of what the chains and the cannon report (ChainHost, ShooterHost).
#include "chain/sphere_controller.h"
#include "level/main_controller.h"
#include "shooter/ball_shooter.h"

namespace beadline {

void MainController::OnChainStart(const Attacks& config) {
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->SetUp(config);
}

void MainController::OnGroupExploded(const std::vector<Sphere*>& group, int points) {
    // The cannon drops colours that are gone before the points, the combo and the drop chance.
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->UpdateBalls();
    score.Add(points);
    GiveCompliment(group);
    SpawnRandomItem(group);
}

}  // namespace beadline
