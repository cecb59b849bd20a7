// Hazards on the chain: each tag's rows in order, the ice layers and their pictures, the colour
// count, and the ice bomb that a shot defuses.
#include <gtest/gtest.h>

#include <set>

#include "chain/mono_utils.h"
#include "core/game_state.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "shooter/hazards.h"
#include "shooter/ice_boom.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

// Reads the shared GameState list, so it answers for the whole game and not for one ball: a single
// Flying entry is enough.
bool InFlight() {
    for (GameState::State s : GameState::states)
        if (s == GameState::Flying) return true;
    return false;
}

// One hazard touching one ball: the first fields set the ball up, and those from after onwards say
// what must be true once the contact is settled.
struct HazardCase {
    const char* name;
    const char* tag;
    T kind;
    int ice;
    Status status;
    T after;  // kind afterwards; Sphere1 with anyColour: a colour in play
    int iceAfter;
    const char* effect;  // the traced effect; "" when nothing happens
    int sounds;          // ChangeColor one-shots
};

void PrintTo(const HazardCase& c, std::ostream* os) {
    *os << c.name;
}

class HazardRow : public ::testing::TestWithParam<HazardCase>, public ShooterLevel {};

// The contact is handed straight to OnContact without stepping the world, so the results come from
// that one call and not from movement or later updates.
TEST_P(HazardRow, ChangesTheBallAsItsRowSays) {
    const HazardCase& c = GetParam();
    Start(StillLevel());
    // The path runner has no chain template: a plain ball stands in, given its kind.
    Section(3, 6.0f, {T::Sphere2, c.kind == T::Trace ? T::Sphere1 : c.kind, T::Sphere3});
    Sphere& ball = Ball(1);
    // This matters for the path runner, which was built as Sphere1 and becomes a Trace only here.
    ball.type = c.kind;
    for (int i = 0; i < c.ice; ++i) ball.AddIceLayer();
    ball.status = c.status;
    engine::Object& hazard = world.CreateObject("Hazard");
    hazard.SetTag(c.tag);
    // Drops whatever the setup played, so that only sounds from the contact itself are counted.
    audio->clips.clear();
    SphereImpact::OnContact(ball, hazard);

    EXPECT_EQ(ball.type, c.after);
    EXPECT_EQ(ball.iceLayer, c.iceAfter);
    EXPECT_EQ(audio->Count("ChangeColor"), c.sounds);
    const auto events = Events("hazard");
    // Looks at the first character because effect is a plain pointer; comparing it with a literal
    // would compare addresses and not text.
    if (*c.effect == '\0') {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["tag"], c.tag);
        EXPECT_EQ(events[0]["effect"], c.effect);
        // The event names the kind the ball had before the hit: a Sphere1 turned black by thunder1
        // is still reported as Sphere1.
        EXPECT_EQ(events[0]["ball"], Sphere::TypeName(c.kind));
        EXPECT_EQ(events[0]["index"], 1);
    }
    // The ice cover shows the layer count, and goes with the last layer.
    if (c.iceAfter == 0) {
        EXPECT_FALSE(ball.iceCover);
    } else if (c.kind != T::Pusher) {
        // The pusher is left out of this branch because it gains a layer without getting a cover.
        // For other kinds the picture follows the count, so a third layer raised to four must show
        // ice_cover_4.
        ASSERT_TRUE(ball.iceCover);
        const auto* picture = ball.iceCover->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, "ice_cover_" + std::to_string(c.iceAfter));
    }
}

// Values follow the field order of HazardCase. BulletAddsALayer starts with one layer and ends
// with two, traced as "layer" with one sound; at four layers the same hit changes nothing and
// stays silent. A thaw is the odd one out: it traces "melt" but plays no ChangeColor.
INSTANTIATE_TEST_SUITE_P(
    Tags, HazardRow,
    ::testing::Values(
        HazardCase{"BulletFreezes", "Bullet", T::Sphere1, 0, Status::Moving, T::Sphere1, 1,
                   "freeze", 1},
        HazardCase{"BulletAddsALayer", "Bullet", T::Sphere1, 1, Status::Moving, T::Sphere1, 2,
                   "layer", 1},
        HazardCase{"FourLayersAreTheMost", "Bullet", T::Sphere1, 4, Status::Moving, T::Sphere1, 4,
                   "", 0},
        HazardCase{"ThunderAddsTheFourthLayer", "thunder", T::Sphere1, 3, Status::Moving,
                   T::Sphere1, 4, "layer", 1},
        HazardCase{"PusherFreezesWithoutACover", "thunder", T::Pusher, 0, Status::Moving, T::Pusher,
                   1, "freeze", 1},
        HazardCase{"GhostIsImmune", "Bullet", T::Ghost, 0, Status::Moving, T::Ghost, 0, "", 0},
        HazardCase{"StoneIsImmune", "thunder", T::Stone, 0, Status::Moving, T::Stone, 0, "", 0},
        HazardCase{"JoiningBallIsUntouched", "Bullet", T::Sphere1, 0, Status::Joining, T::Sphere1,
                   0, "", 0},
        HazardCase{"PathRunnerIsUntouched", "thunder", T::Trace, 0, Status::Moving, T::Trace, 0, "",
                   0},
        HazardCase{"PathRunnerKeepsItsColour", "thunder5", T::Trace, 0, Status::Moving, T::Trace, 0,
                   "", 0},
        HazardCase{"ThawMeltsEveryLayer", "xoabang", T::Sphere1, 3, Status::Moving, T::Sphere1, 0,
                   "melt", 0},
        HazardCase{"ThawOnABallWithoutIce", "xoabang", T::Sphere1, 0, Status::Moving, T::Sphere1, 0,
                   "", 0},
        HazardCase{"Thunder1TurnsBlack", "thunder1", T::Sphere1, 0, Status::Moving, T::Black, 0,
                   "black", 1},
        HazardCase{"Thunder1KeepsIce", "thunder1", T::Sphere1, 2, Status::Moving, T::Black, 2,
                   "black", 1},
        HazardCase{"Thunder1SparesBlack", "thunder1", T::Black, 0, Status::Moving, T::Black, 0, "",
                   0},
        HazardCase{"Thunder1SparesHidden", "thunder1", T::Hidden, 0, Status::Moving, T::Hidden, 0,
                   "", 0},
        HazardCase{"Thunder1SparesThePusher", "thunder1", T::Pusher, 0, Status::Moving, T::Pusher,
                   0, "", 0},
        HazardCase{"Thunder1SparesGhosts", "thunder1", T::Ghost, 0, Status::Moving, T::Ghost, 0, "",
                   0},
        HazardCase{"Thunder2Hides", "thunder2", T::Sphere4, 0, Status::Moving, T::Hidden, 0,
                   "hidden", 1},
        HazardCase{"Thunder2SparesStones", "thunder2", T::Stone, 0, Status::Moving, T::Stone, 0, "",
                   0}));

// The random rows: every outcome they may give, over many draws.
TEST(HazardDraws, RandomRowsGiveEachOutcome) {
    // The outcomes are the complete set for that tag and kind. They are compared as a whole, so an
    // outcome that never turns up fails just as an unexpected one does.
    struct Row {
        const char* tag;
        T kind;
        std::set<std::string> outcomes;
    };
    const Row rows[] = {{"thunder3", T::Sphere1, {"black", "hidden"}},
                        {"thunder4", T::Sphere1, {"black", "hidden", "none"}},
                        {"thunder5", T::Black, {"recolour"}},
                        {"thunder5", T::Hidden, {"recolour"}}};
    for (const Row& row : rows) {
        std::set<std::string> seen;
        int unchanged = 0, draws = 0;
        // Fixed seeds keep the draws repeatable from run to run. An outcome that is made rarer may
        // need more seeds before it is sure to appear.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // A fresh level for each seed keeps events, sounds and balls from one draw out of the
            // next, which is why this is a plain TEST and not a fixture.
            ShooterLevel level(seed);
            level.Start(level.StillLevel());
            level.Section(2, 6.0f, {T::Sphere2, row.kind});
            Sphere& ball = level.Ball(1);
            // This ball is built hidden rather than turned hidden by a hazard, so the test
            // supplies the colour underneath itself.
            if (row.kind == T::Hidden) ball.hiddenType = T::Sphere3;
            engine::Object& hazard = level.world.CreateObject("Hazard");
            hazard.SetTag(row.tag);
            SphereImpact::OnContact(ball, hazard);
            const auto events = level.Events("hazard");
            // A draw that leaves the ball alone still traces one event, with the effect "none", so
            // exactly one is expected for every seed.
            ASSERT_EQ(events.size(), 1u) << row.tag;
            const std::string effect = events[0]["effect"];
            seen.insert(effect);
            ++draws;
            if (effect == "none") {
                ++unchanged;
                EXPECT_EQ(ball.type, row.kind);
            }
            if (effect == "recolour") {
                // A colour in play, and a black or hidden ball is a plain colour afterwards.
                EXPECT_LT(static_cast<int>(ball.type), SphereController::ballColor);
            }
            // The sound plays once even when the outcome is "none".
            EXPECT_EQ(level.audio->Count("ChangeColor"), 1) << row.tag;
        }
        EXPECT_EQ(seen, row.outcomes) << row.tag;
        if (std::string(row.tag) == "thunder4") {
            // About half the time the ball stays as it was.
            EXPECT_GT(unchanged, draws / 5);
            EXPECT_LT(unchanged, draws * 4 / 5);
        }
    }
}

class HazardTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel()); }

    // Adds no collider, so these objects affect a ball only where a test passes them to OnContact.
    engine::Object& HazardObject(const char* tag) {
        engine::Object& o = world.CreateObject(tag);
        o.SetTag(tag);
        return o;
    }

    // A kind with no entry counts as 0, so callers cannot tell a missing entry from one that has
    // dropped to zero.
    int CountOf(T kind) {
        for (const SphereType& t : SphereController::currentTypes)
            if (t.type == kind) return t.number;
        return 0;
    }
};

// A ball turned black no longer counts for its colour; a ball turned hidden counts for the
// colour it hides until it is gone, so destroying it leaves every count true.
TEST_F(HazardTest, DarkenedBallsKeepTheColourCountTrue) {
    Section(3, 6.0f, {T::Sphere1, T::Sphere2, T::Sphere3});
    ASSERT_EQ(CountOf(T::Sphere1), 1);
    SphereImpact::OnContact(Ball(0), HazardObject("thunder1"));
    EXPECT_EQ(CountOf(T::Sphere1), 0);

    Sphere& hidden = Ball(1);
    SphereImpact::OnContact(hidden, HazardObject("thunder2"));
    ASSERT_EQ(hidden.type, T::Hidden);
    // Sums all the entries instead of asking for Sphere2, so the check does not depend on which
    // entry carries the hidden ball's colour. The total goes from 3 to 2 when the first ball turns
    // black, stays at 2 when the second is hidden, and falls to 1 once that one is destroyed.
    int total = 0;
    for (const SphereType& t : SphereController::currentTypes) total += t.number;
    EXPECT_EQ(total, 2);  // the hidden ball's colour, and Sphere3
    hidden.MyDestroy();
    // Gives the destruction time to take effect before the counts are read again. The hidden
    // reference must not be used after this point.
    RunFor(0.1);
    total = 0;
    for (const SphereType& t : SphereController::currentTypes) total += t.number;
    EXPECT_EQ(total, 1);
    EXPECT_EQ(CountOf(T::Sphere3), 1);
}

// The hazard strikes a chain ball, never a flight: a ball in the air keeps its entry.
TEST_F(HazardTest, HazardOnTheChainLeavesAFlightRegistered) {
    Section(2, 6.0f, {T::Sphere1});
    Sphere& flying = Fired(T::Sphere2, {2.0f, -3.0f, 0.0f});
    // Without a registered flight to begin with, the later check could not show that the hazards
    // left it alone.
    ASSERT_TRUE(InFlight());
    SphereImpact::OnContact(Ball(0), HazardObject("Bullet"));
    SphereImpact::OnContact(Ball(1), HazardObject("thunder1"));
    EXPECT_TRUE(InFlight());
    EXPECT_EQ(flying.status, Status::Flying);
}

// A ball placed in the chain with four layers shows four from its first frame.
TEST_F(HazardTest, BallMadeWithLayersShowsItsCount) {
    Sphere& ball = Chain().Spawn(true, T::Sphere2);
    // Sets the field directly and bypasses AddIceLayer, so the cover has to come from the ball's
    // own first updates.
    ball.iceLayer = 4;
    RunFor(0.05);
    ASSERT_TRUE(ball.iceCover);
    EXPECT_EQ(ball.iceCover->GetComponentInChildren<engine::SpriteRenderer>()->sprite,
              "ice_cover_4");
    // Takes off one layer, and the picture must change within the call, as no step runs before the
    // next check.
    ball.BreakIce();
    EXPECT_EQ(ball.iceCover->GetComponentInChildren<engine::SpriteRenderer>()->sprite,
              "ice_cover_3");
}

// The bomb's timeline is timeL of waiting, 1 s, and then timeH of fuse, 2 s, so an untouched bomb
// goes off 3 s after the start. The run times in both tests are chosen around those two moments.
class IceBoomTest : public ShooterTest {
  protected:
    void SetUp() override {
        Start(StillLevel());
        Section(4, 4.0f, {T::Sphere1, T::Sphere2});
        engine::Object& o = world.CreateObject("IceBoom");
        boom = &o.AddComponent<UltimateIceBoom>();
        boom->timeL = 1.0f;
        boom->timeH = 2.0f;
        bomb = &world.CreateObject("Bomb");
        bomb->SetTag("Fire");
        bomb->AddComponent<engine::CircleCollider>(0.3f);
        // Sits on the second of the four chain balls, so that a blast of radius 1.2 can reach them
        // all.
        bomb->transform().SetPosition(Ball(1).position() + Vec3{0.0f, 0.0f, 0.0f});
        boom->boss = bomb;
        boom->plane = &world.CreateObject("Zone");
        boom->explosion = &world.CreateObject("Fuse");
        // The blast: a frost wave that freezes what it touches.
        boom->blast = engine::Template{"Blast", [](engine::Object& b) {
                                           b.SetTag("thunder");
                                           b.AddComponent<engine::CircleCollider>(1.2f);
                                       }};
        // Shares the object with UltimateIceBoom; the first test reads the remaining fuse from its
        // fill.
        bar = &o.AddComponent<TimerNo>();
    }

    // Entries in spheres can be empty, so the pointer is tested before the layer count is read.
    int Frozen() {
        int n = 0;
        for (auto& s : Chain().spheres) n += s && s->iceLayer > 0 ? 1 : 0;
        return n;
    }

    UltimateIceBoom* boom = nullptr;
    engine::Object* bomb = nullptr;
    TimerNo* bar = nullptr;
};

TEST_F(IceBoomTest, ShowsAfterItsDelayThenFreezesTheChainWhenTimeRunsOut) {
    RunFor(0.5);
    EXPECT_FALSE(bomb->activeSelf());
    RunFor(1.0);  // 1.5 s
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_TRUE(boom->plane->activeSelf());
    // At 1.5 s the fuse has burnt for 0.5 of its 2 s, which leaves 1 - 0.5 / 2 = 0.75.
    EXPECT_NEAR(bar->fill, 0.75f, 0.02f);
    RunFor(1.3);  // 2.8 s: not yet
    EXPECT_EQ(Frozen(), 0);
    EXPECT_FALSE(boom->blown());
    // Brings the total to 3.2 s, leaving 0.2 s after the blast for its contacts to reach the
    // chain.
    RunFor(0.4);  // past 3 s
    EXPECT_TRUE(boom->blown());
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_EQ(Frozen(), 4);
    EXPECT_EQ(Events("iceBoom").back()["state"], "blast");
}

TEST_F(IceBoomTest, AShotDefusesItAndFliesOn) {
    // Halfway between the bomb appearing at 1 s and the middle of its fuse at 2 s, so the shot
    // meets a bomb that is showing and still burning.
    RunFor(1.5);
    Sphere& ball = Fired(T::Sphere3, bomb->transform().position() + Vec3{0.0f, -0.3f, 0.0f});
    SphereImpact::OnContact(ball, *bomb);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FALSE(boom->plane->activeSelf());
    EXPECT_FALSE(boom->explosion->activeSelf());
    EXPECT_EQ(ball.status, Status::Flying);  // it flies on
    EXPECT_TRUE(InFlight());                 // still in the air: the cannon waits for it
    EXPECT_EQ(audio->Count("Explosion"), 1);
    // Runs on to 4.5 s, well past the 3 s mark, so a fuse that was only hidden and not stopped
    // would have frozen the chain by now. The ball itself is not read again, since its flight is
    // over by then.
    RunFor(3.0);
    EXPECT_EQ(Frozen(), 0);
    EXPECT_TRUE(boom->defused());
    EXPECT_FALSE(InFlight());  // it has landed
}

}  // namespace
}  // namespace shooter_test
