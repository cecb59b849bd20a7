/*
 * Runs a boss from its appearance to its hand-off. Some kinds lose a life when a ball touches
 * them; the others follow a shared counter that Start fills with their lives and Update compares
 * each frame. Both ways go through React and LivesLost, and Update alone starts Die, which passes
 * play to the next boss of a sequence or reports the win. Each boss also mirrors its state into a
 * shared roster, and the health displays at the end turn lives into a bar or an image.
 */
#include "bosses/boss.h"

#include "bosses/boss_host.h"
#include "bosses/boss_sequence.h"
#include "chain/effects.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "core/level_score.h"
#include "core/play_trace.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/world.h"
#include "shell/sound.h"

namespace beadline {

// Shared by all bosses. Each one keeps an index into it, not a pointer, because push_back may move
// the records.
std::vector<Boss::Record> Boss::roster_;

namespace {

constexpr engine::Vec3 DIRECT_EFFECT_OFFSET{0.0f, 0.0f, -1.0f};
constexpr engine::Vec3 COUNTER_EFFECT_OFFSET{0.5f, 0.5f, -1.0f};
constexpr double DIRECT_EFFECT_TIME = 3.0;
constexpr double COUNTER_EFFECT_TIME = 2.0;

std::string_view KindText(BossManagerKind kind) {
    return KindName(BOSS_MANAGER_NAMES, static_cast<int>(kind));
}

}  // namespace

// Each kind has its own instance, so the result is null when no boss of that kind is present.
Boss* Boss::Instance(BossManagerKind kind) {
    switch (kind) {
        case BossManagerKind::BossManager:
            return BossManager::instance.get();
        case BossManagerKind::BossManagerDacBiet:
            return BossManagerDacBiet::instance.get();
        case BossManagerKind::BaBossManager1:
            return BaBossManager1::instance.get();
        case BossManagerKind::BossManager2:
            return BossManager2::instance.get();
        case BossManagerKind::BossManager3:
            return BossManager3::instance.get();
        case BossManagerKind::BossManager4:
            return BossManager4::instance.get();
        case BossManagerKind::BaBossManager2:
            return BaBossManager2::instance.get();
    }
    return nullptr;
}

// The default branch builds a plain BossManager, so there is a component to return for any value.
Boss& AddBossManager(engine::Object& object, BossManagerKind kind) {
    switch (kind) {
        case BossManagerKind::BossManagerDacBiet:
            return object.AddComponent<BossManagerDacBiet>();
        case BossManagerKind::BaBossManager1:
            return object.AddComponent<BaBossManager1>();
        case BossManagerKind::BossManager2:
            return object.AddComponent<BossManager2>();
        case BossManagerKind::BossManager3:
            return object.AddComponent<BossManager3>();
        case BossManagerKind::BossManager4:
            return object.AddComponent<BossManager4>();
        case BossManagerKind::BaBossManager2:
            return object.AddComponent<BaBossManager2>();
        default:
            return object.AddComponent<BossManager>();
    }
}

// Points at the static counter this kind follows, or is null for a kind hurt by direct hits.
// Bosses with the same counter share one integer.
int* Boss::Counter() const {
    switch (CounterOf(kind)) {
        case BossCounter::BlackGroups:
            return &SphereController::a;
        case BossCounter::LastIce:
            return &Sphere::a;
        case BossCounter::StruckGhosts:
            return &Sphere::c;
        default:
            return nullptr;
    }
}

void Boss::Awake() {
    Register();
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (name.empty()) name = object().name();
    // The size before the push is the index of the new record: 0 for the first boss, 1 for the
    // second. The name is settled above so that the record carries it.
    record_ = roster_.size();
    roster_.push_back({name, kind, lives, lives, false});
}

// Belongs before Start, which copies the lives into the counter. If the counter stood at 5 and
// lives were then raised to 8, Update would take the gap for three lost lives.
void Boss::Configure(std::string bossName, int fullLives) {
    name = std::move(bossName);
    lives = maxlife = fullLives;
    if (record_ < roster_.size()) roster_[record_] = {name, kind, lives, maxlife, false};
}

void Boss::Animate(const char* animation, bool loop) {
    if (engine::SkeletonAnimation* s = skeletonAnimation.get()) s->SetAnimation(1, animation, loop);
}

void Boss::Start() {
    maxlife = lives;
    UpdateRecord();
    PlayTrace::Emit("bossAppear", {{"boss", name}, {"kind", KindText(kind)}, {"lives", lives}});
    // Starts the counter level with the lives. A value left by an earlier boss would otherwise
    // count as damage in the first Update.
    if (int* counter = Counter()) *counter = lives;
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    switch (kind) {
        case BossManagerKind::BossManager:
        case BossManagerKind::BossManagerDacBiet:
            if (s != nullptr) s->AddAnimation(1, "idle", true);
            break;
        case BossManagerKind::BossManager2:
        case BossManagerKind::BossManager3:
        case BossManagerKind::BossManager4:
            Sound::PlayEffect(Sound::Others::boss2xuathien);
            if (s != nullptr) {
                s->SetAnimation(1, "hello", false);
                // Queued behind "hello", so the greeting plays once and then gives way to the idle
                // loop.
                s->AddAnimation(1, "idle", true);
            }
            break;
        case BossManagerKind::BaBossManager2:
            Sound::PlayEffect(Sound::Others::boss2xuathien);
            break;
        case BossManagerKind::BaBossManager1:
            break;
    }
}

// Only objects tagged "Sphere" count. One without a Sphere component is passed on with no type.
void Boss::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Sphere")) return;
    const Sphere* ball = other.object().GetComponent<Sphere>();
    OnSphereEnter(ball ? std::optional<int>(static_cast<int>(ball->type)) : std::nullopt);
}

void Boss::OnSphereEnter(std::optional<int> type) {
    // Kinds that follow a counter ignore contact, so one ball cannot cost them a life both ways.
    if (CounterOf(kind) != BossCounter::None) return;
    // This kind is hurt only by a Thunder ball. A missing type compares unequal and is turned away
    // too.
    if (kind == BossManagerKind::BossManagerDacBiet &&
        type != static_cast<int>(Sphere::Type::Thunder))
        return;
    React(true);
    // Reaching zero does not kill the boss here; the next Update sees it and calls Die.
    --lives;
    LivesLost("direct");
}

// Plays the sound, the hit animation and the effect for a lost life. A direct hit adds a second
// sound and uses its own offset and a longer effect time.
void Boss::React(bool direct) {
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    if (direct)
        Sound::PlayEffect(Sound::Others::Trungboss);
    else
        Sound::PlayEffect(Sound::Others::trungbossbienhinh);
    if (s != nullptr) {
        s->SetAnimation(1, "trungdan", false);
        s->AddAnimation(1, "idle", true);
    }
    if (direct) Sound::PlayEffect(Sound::Others::trungboss2);
    const engine::Vec3 at = transform().position();
    Effects::Spawn(explosion, at + (direct ? DIRECT_EFFECT_OFFSET : COUNTER_EFFECT_OFFSET),
                   direct ? DIRECT_EFFECT_TIME : COUNTER_EFFECT_TIME);
}

// Must follow the change to lives, since the trace, the record and the callback all report the new
// value.
void Boss::LivesLost(std::string_view cause) {
    PlayTrace::Emit("bossHit",
                    {{"boss", name}, {"kind", KindText(kind)}, {"lives", lives}, {"cause", cause}});
    UpdateRecord();
    if (onLivesChanged) onLivesChanged(lives);
}

void Boss::Update() {
    // The counter is followed downwards only, and no longer once the boss is dying. With 5 lives
    // and a counter of 2, BaBossManager2 goes 4, 3, 2 over three frames, while the other kinds
    // drop to 2 at once with one reaction.
    if (int* counter = Counter(); counter != nullptr && *counter < lives && !dying_) {
        // BaBossManager2 closes a larger gap one life a frame, each step with its own reaction.
        lives = kind == BossManagerKind::BaBossManager2 ? lives - 1 : *counter;
        React(false);
        engine::Log().debug("{} lives {}", name, lives);
        LivesLost(CounterName(CounterOf(kind)));
    }
    // Checked after the counter, so a boss dies in the same frame that takes its last life. The
    // flag keeps Die from running again while the death animation plays.
    if (lives <= 0 && !dying_) Die();
}

void Boss::UpdateRecord() {
    // An index beyond the roster is ignored, so a boss without a record can still play.
    if (record_ < roster_.size()) {
        roster_[record_].lives = lives;
        roster_[record_].maxlife = maxlife;
        roster_[record_].beaten = dying_;
    }
}

void Boss::Die() {
    // Set before UpdateRecord, which copies it as the beaten mark.
    dying_ = true;
    UpdateRecord();
    PlayTrace::Emit("bossDeath", {{"boss", name}, {"kind", KindText(kind)}, {"lives", lives}});
    // Kept by value because the bonus flies from this point after the boss has been destroyed.
    const engine::Vec3 at = transform().position();
    switch (kind) {
        case BossManagerKind::BossManager:
        case BossManagerKind::BossManagerDacBiet:
            // BossManager loops the animation until the hand-off and plays a sound; the other kind
            // plays it once, without that sound.
            Animate("die", kind == BossManagerKind::BossManager);
            if (kind == BossManagerKind::BossManager) Sound::PlayEffect(Sound::Others::bossdie);
            Invoke(DIE_TIME, [this] { WinHandOff(); });
            break;
        case BossManagerKind::BossManager2:
        case BossManagerKind::BossManager3:
        case BossManagerKind::BossManager4:
            // These kinds have no death animation here and hand off in the same frame.
            WinHandOff();
            break;
        case BossManagerKind::BaBossManager1:
            Animate("die", true);
            Invoke(DIE_TIME_SEQUENCE, [this, at] {
                world().Destroy(object());
                // The level is won only when the last boss of the sequence is beaten (its
                // hand-off reports the cleared path): a win flag raised now would stop the
                // level from being lost while the next boss fights.
                PlayTrace::Emit("handoff", {{"boss", name}, {"to", "next"}});
                if (BossHost* host = BossHost::host.get()) host->GiveCompliment(at, BONUS);
                if (BaConBosss* sequence = BaConBosss::instance.get()) sequence->ChangeBoss();
            });
            break;
        case BossManagerKind::BaBossManager2:
            world().Destroy(object());
            PlayTrace::Emit("handoff", {{"boss", name}, {"to", "next"}});
            if (BaConBosss* sequence = BaConBosss::instance.get()) sequence->ChangeBoss();
            if (BossHost* host = BossHost::host.get()) host->GiveCompliment(at, BONUS);
            // This boss pays its bonus twice: once flown, once at once.
            LevelScore::Award(BONUS);
            break;
    }
}

void Boss::WinHandOff() {
    const engine::Vec3 at = transform().position();
    world().Destroy(object());
    PlayTrace::Emit("handoff", {{"boss", name}, {"to", "win"}});
    BossHost* host = BossHost::host.get();
    // Without a host the boss is still removed and traced, but no bonus or win is reported.
    if (host == nullptr) return;
    // The bonus is owed while it flies, and a won level ends only once nothing is owed: the
    // level-complete dialog shows the score with the bonus in it.
    host->GiveCompliment(at, BONUS);
    host->SetWin();
    host->OnComplete();
}

// --- health displays ---------------------------------------------------------------------------

void BossHealth::Start() {
    // A boss assigned beforehand is kept; otherwise it is looked up by kind.
    if (!boss) boss = Boss::Instance(kind);
    if (!boss) engine::Log().error("{}: no boss of its kind in the scene", object().name());
    Follow();
}

void BossHealth::Update() {
    Follow();
}

void BossHealth::Follow() {
    const Boss* b = boss.get();
    // Once the boss is gone the bar keeps its last values.
    if (b == nullptr) return;
    hearth = static_cast<float>(b->lives);
    maxHearth = static_cast<float>(b->maxlife);
    // The checks avoid a division by zero and a negative bar: 3 of 5 lives gives 0.6, and -1 of 5
    // gives 0.
    fillAmount = maxHearth > 0.0f ? std::max(0.0f, hearth / maxHearth) : 0.0f;
}

void HealthBossManager::LifeUpdate(int currentlife) {
    // Six images are needed because the highest index used is 5. A negative life count leaves the
    // image alone.
    if (lives.size() < 6 || currentlife < 0) return;
    if (currentlife >= 11)
        liveImageDisplay = lives[5];
    else if (currentlife == 8 || currentlife == 9)
        liveImageDisplay = lives[4];
    else if (currentlife == 6 || currentlife == 7)
        liveImageDisplay = lives[3];
    else if (currentlife <= 4)
        liveImageDisplay = lives[static_cast<std::size_t>(currentlife)];
    engine::Log().debug("Life={}", currentlife);
}

}  // namespace beadline
