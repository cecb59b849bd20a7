#pragma once
// MonoUtils: the scene-wide holder of ball, shadow, ice and shield templates (static `instance`,
// set when it is created). The content layer fills it when it builds the level scene; a template
// of a ball kind carries that kind in its Sphere's `type`.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/types.h"

namespace beadline {

class MonoUtils : public engine::Component {
  public:
    static engine::Ref<MonoUtils> instance;

    std::vector<engine::Template> spheres;       // one per colour, index = colour
    std::vector<engine::Template> sphereColors;  // colour-changing balls, one per colour
    engine::Template pusher, multiColor, bomb, hidden, black, fire, Ultimate, Ghost, Thunder,
        BombTime, Laser, Arrow, Stone;
    std::vector<engine::Template> trace;  // path runners, index = number of paths − 1
    engine::Template ballShadow;
    engine::Template iceCover;
    std::vector<std::string> iceCoverSprites;  // sprite per ice layer, index = layers − 1
    std::vector<engine::Template> shields;     // one per colour

    // Effects and targets of the shooter, the special balls and the score.
    /// Lifetime of an effect the code does not remove itself.
    static constexpr double EFFECT_TIME = 2.0;
    std::vector<engine::Template> sphereExplosionColors;  // burst per colour
    std::vector<std::string> sphereMaterials;             // look per colour; 6 black, 7 hidden
    engine::Template bombExplosion, hiddenExplosion, colorExplosion, GhostExplosion, Bomtime;
    engine::Template effectShield;
    std::vector<engine::Template> breakIceFx;  // per remaining layer count
    std::vector<engine::Template> time;        // bonus-time effects, +1 … +4 seconds
    engine::Template bonusText;
    std::vector<engine::Template> items;  // power-up templates
    /// The falling bomb of the bomb rain, the hammer and the hammer's impact.
    engine::Template rainBomb, hammer, cubehammer;
    engine::Ref<engine::Object> coinMoveTarget;   // where a collected coin flies
    std::vector<std::string> HangVeko;            // the danger hole, far (0) to at hand (20)
    engine::Template holeSmoke;                   // the danger hole's smoke
    engine::Ref<engine::Object> scoreMoveTarget;  // where score tokens fly
    engine::Ref<engine::Object> ultima;           // where gauge tokens fly
    /// Rain bombs still falling; the cannon does not fire while any are.
    int numDroppingBomb = 0;

    /// Number of balls over all chains.
    static int GetTotalBalls();
    /// Positions of all chain balls, interleaved: ball i of chain 0, then of chain 1, for each i.
    static std::vector<engine::Vec3> GetPositions();

    void Awake() override { instance = this; }
};

}  // namespace beadline
