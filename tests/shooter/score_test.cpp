// Score, the star bar, compliments and bonus credits.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "shooter/c_progress.h"
#include "shooter/compliment.h"
#include "shooter/ulti_mate.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

class ScoreTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel()); }
    CProgress& Bar() { return *world.FindObjectOfType<CProgress>(); }
    const std::string& Label() { return ScoreNumber::instance->GetComponent<engine::Text>()->text; }
};

// The label and the bar show the driver's score; each star is reached once, at its share of
// the full mark, and stays reached.
TEST_F(ScoreTest, StarBarShowsEachThresholdOnceAndCountsStars) {
    LevelScore& score = driver->score;
    score.Reset(1000.0f);
    score.Add(350);
    EXPECT_EQ(score.StarsReached(), 1);
    EXPECT_EQ(Label(), "350");
    EXPECT_TRUE(Bar().stars[0]->activeSelf());
    EXPECT_FALSE(Bar().stars[1]->activeSelf());
    score.Add(700);
    EXPECT_EQ(score.StarsReached(), 3);
    EXPECT_EQ(Score(), 1050);
    EXPECT_EQ(Label(), "1050");
    for (auto& star : Bar().stars) EXPECT_TRUE(star->activeSelf());
}

TEST_F(ScoreTest, StarBarWithNoFullMarkNeverChanges) {
    driver->score.Reset(0.0f);
    driver->score.Add(5000);
    EXPECT_EQ(driver->score.StarsReached(), 0);
    EXPECT_EQ(Score(), 5000);
    for (auto& star : Bar().stars) EXPECT_FALSE(star->activeSelf());
}

// A closed score (the level has ended) takes nothing more: neither points nor bonuses that
// land late.
TEST_F(ScoreTest, ClosedScoreNoLongerChanges) {
    LevelScore& score = driver->score;
    score.Reset(1000.0f);
    score.Add(100);
    score.OweBonus();
    score.Close();
    score.Add(5000);
    score.CreditBonus(1000);
    EXPECT_EQ(score.Points(), 100);
    EXPECT_EQ(score.StarsReached(), 0);
    EXPECT_EQ(score.OwedBonuses(), 0);
    EXPECT_EQ(Label(), "100");
}

TEST_F(ScoreTest, GroupOfSevenScoresAtOnce) {
    Section(9, 7.0f,
            {T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1,
             T::Sphere1, T::Sphere3});
    Chain().OnListSpheresChanged(Ball(4), 3);
    EXPECT_EQ(Score(), 7 * 8 * 13);
}

TEST_F(ScoreTest, ComboStepsPraiseAndCreditTheirBonusesLater) {
    Section(4, 7.0f, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4});
    std::vector<Sphere*> group{&Ball(1), &Ball(2), &Ball(3)};
    driver->GiveCompliment(group);
    EXPECT_TRUE(driver->compliment->sRenderer->sprite.empty());  // the first shows nothing
    driver->GiveCompliment(group);
    world.Step();
    EXPECT_EQ(driver->compliment->sRenderer->sprite, "goodjob");
    // The third while that compliment still plays: not shown, but paid.
    driver->GiveCompliment(group);
    world.Step();
    EXPECT_EQ(driver->compliment->sRenderer->sprite, "goodjob");
    EXPECT_EQ(Score(), 0);  // the points travel with the tokens
    RunFor(2.0);
    EXPECT_EQ(Score(), 1000 + 2000);
    EXPECT_EQ(UltiMate::instance->value, 200);
}

// Each step of a combo, by the explosions already in it: its compliment, voice line and bonus;
// the fourth explosion loads a fire ball, the fifth places an item.
TEST_F(ScoreTest, ComboTable) {
    struct Step {
        int already;
        const char* sprite;  // "" for none
        const char* sound;
        int bonus;
    };
    const Step steps[] = {{0, "", "Match", 0},           {1, "goodjob", "c1", 1000},
                          {2, "welldone", "c2", 2000},   {3, "great", "c3", 5000},
                          {4, "excellent", "c4", 10000}, {5, "awesome", "c5", 20000},
                          {9, "awesome", "c5", 20000}};
    utils->items = {engine::Template{"Item", [](engine::Object& o) { o.SetTag("Item"); }}};
    Section(3, 7.0f, {T::Sphere1, T::Sphere2, T::Sphere3});
    std::vector<Sphere*> group{&Ball(0), &Ball(1), &Ball(2)};
    RunFor(BallShooter::FIRST_FILL + 0.1);  // the cannon is filled
    for (const Step& s : steps) {
        SCOPED_TRACE(s.already);
        RunFor(2.0);  // the last compliment has played and its bonus has arrived
        driver->compliment->sRenderer->sprite.clear();
        audio->clips.clear();
        const int before = Score();
        driver->numContinuousExplode = s.already;
        driver->GiveCompliment(group);
        world.Run(2);
        EXPECT_EQ(driver->numContinuousExplode, s.already + 1);
        EXPECT_EQ(driver->compliment->sRenderer->sprite, s.sprite);
        EXPECT_EQ(audio->Count(s.sound), 1);
        EXPECT_EQ(audio->Count("booter"), s.already == 4 ? 1 : 0);  // the reward item lands
        if (s.already == 3) {
            EXPECT_EQ(shooter->slots[0].sphere->type, T::Fire);
        }
        RunFor(2.0);
        EXPECT_EQ(Score() - before, s.bonus);
    }
}

TEST_F(ScoreTest, FifthStepPlacesARewardItemAwayFromTheCannon) {
    int placed = 0;
    utils->items = {engine::Template{"Item", [&](engine::Object& o) {
                                         ++placed;
                                         o.SetTag("Item");
                                     }}};
    Section(3, 7.0f, {T::Sphere1, T::Sphere2, T::Sphere3});
    std::vector<Sphere*> group{&Ball(0), &Ball(1), &Ball(2)};
    driver->numContinuousExplode = 4;
    driver->GiveCompliment(group);
    ASSERT_EQ(placed, 1);
    engine::Object* item = world.FindWithTag("Item");
    ASSERT_NE(item, nullptr);
    const Vec3 p = item->transform().position();
    const Vec3 c = shooter->transform().position();
    EXPECT_FALSE(c.x - 1.0f <= p.x && p.x < c.x + 1.0f);
    EXPECT_FALSE(c.y - 1.0f <= p.y && p.y < c.y + 1.0f);
    RunFor(8.1);
    EXPECT_EQ(world.FindWithTag("Item"), nullptr);
}

}  // namespace
}  // namespace shooter_test
