/*
 * Runs the field's hazards between cannon and chains. The blinking, spawning and popping obstacles
 * are cycles of After timers in which each step schedules the next, so a cycle lasts only while
 * its callbacks keep rescheduling. Spawners publish themselves through a static `instance`, and
 * the sliding obstacles they create read their speed from it on each frame. The pick-up and the
 * danger hole instead watch state in Update: the pick-up waits for its handle to turn null, the
 * hole follows the chain's distance.
 */
#include "bosses/obstacles.h"

#include "bosses/after.h"
#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/sound.h"

namespace beadline {

// Each Awake overwrites its handle, so with two spawners of one kind the later one sets the speed
// of all that kind's sliding obstacles.
engine::Ref<ConChanBossBan> ConChanBossBan::instance;
engine::Ref<HienThiConChanVekoDiNgang> HienThiConChanVekoDiNgang::instance;
engine::Ref<ConChanHienRa> ConChanHienRa::instance;

namespace {

void Trace(std::string_view kind, std::string_view what, engine::Vec3 at) {
    PlayTrace::Emit("obstacle", {{"kind", kind}, {"what", what}, {"x", at.x}, {"y", at.y}});
}

}  // namespace

// --- the blinking obstacle ---------------------------------------------------------------------

void TatHienVatChan::Start() {
    // Hide calls Start again, so this is also the restart of the cycle. With a = 2 and b = 3 the
    // obstacle is hidden until 2 s, shown until 5 s and hidden until 7 s.
    if (engine::Object* o = VatChan.get()) o->SetActive(false);
    After(*this, a, [](TatHienVatChan& self) {
        engine::Object* o = self.VatChan.get();
        if (o == nullptr) return;  // struck by a ball: gone for good
        o->SetActive(true);
        Trace("TatHienVatChan", "shown", o->transform().position());
        After(self, self.b, [](TatHienVatChan& s) { s.Hide(); });
    });
}

void TatHienVatChan::Hide() {
    engine::Object* o = VatChan.get();
    // Returning before Start schedules nothing more, which ends the cycle once the obstacle is
    // destroyed.
    if (o == nullptr) return;
    o->SetActive(false);
    Trace("TatHienVatChan", "hidden", o->transform().position());
    Start();
}

// --- the thunder pick-up ----------------------------------------------------------------------

void ItemBoomb::Update() {
    // An empty handle while away_ is false means the pick-up was destroyed. Setting away_ at once
    // keeps later frames from starting a second respawn timer.
    if (away_ || shown_.get() != nullptr) return;
    away_ = true;  // taken by a ball
    Trace("ItemBoomb", "taken", position);
    After(*this, respawn, [](ItemBoomb& self) { self.Spawn(); });
}

void ItemBoomb::Spawn() {
    // Without a template away_ stays true, so Update does not take the empty handle for a taken
    // pick-up.
    if (!pickup.build) return;
    shown_ = &world().Instantiate(pickup, position);
    away_ = false;
    Trace("ItemBoomb", "shown", position);
}

// --- the sliding obstacles ---------------------------------------------------------------------

void ConChanBossBan::Start() {
    After(*this, ThoiGianHien, [](ConChanBossBan& s) { s.Spawn(); });
}

void ConChanBossBan::Spawn() {
    // The upper bound is excluded: the draw is 0, 1 or 2, and 0 picks the bomb.
    const bool bomb = world().random().Range(0, 3) == 0;
    const engine::Template& t = bomb ? VatChanBoomp : VatChan;
    if (t.build) {
        world().Instantiate(t, vitri);
        Trace("ConChanBossBan", bomb ? "spawned bomb" : "spawned", vitri);
    }
    // Scheduled outside the template check, so a missing template skips one spawn but keeps the
    // cycle. With ThoiGianHien = 2 spawns fall at 2, 6 and 10 s.
    After(*this, 2.0 * ThoiGianHien, [](ConChanBossBan& s) { s.Spawn(); });
}

void HienThiConChanVekoDiNgang::Start() {
    After(*this, ThoiGianHien, [](HienThiConChanVekoDiNgang& s) { s.Spawn(); });
}

void HienThiConChanVekoDiNgang::Spawn() {
    if (VatChan.build) {
        world().Instantiate(VatChan, vitri);
        Trace("HienThiConChanVekoDiNgang", "spawned", vitri);
    }
    After(*this, 2.0 * ThoiGianHien, [](HienThiConChanVekoDiNgang& s) { s.Spawn(); });
}

void SlidingObstacle::Update() {
    // Storing the result makes it the fallback: if the spawner goes, the obstacle keeps the last
    // speed it read.
    speed = SpawnerSpeed();
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.right() * (speed * world().deltaTime()));
    if (t.position().x > END_X) {
        Trace("sliding", "gone", t.position());
        world().Destroy(object());
    }
}

float ConChanVekoBosss::SpawnerSpeed() const {
    const ConChanBossBan* s = ConChanBossBan::instance.get();
    return s != nullptr ? s->speed : speed;
}

float ConChanVekoDiNgang::SpawnerSpeed() const {
    const HienThiConChanVekoDiNgang* s = HienThiConChanVekoDiNgang::instance.get();
    return s != nullptr ? s->speed : speed;
}

// --- the popping creature ----------------------------------------------------------------------

void ConChanHienRa::Start() {
    After(*this, ThoiGianHien, [](ConChanHienRa& s) { s.Pop(); });
}

void ConChanHienRa::Pop() {
    if (vitri.size() >= 3 && boss.build) {
        const auto k = static_cast<std::size_t>(world().random().Range(0, 3));
        engine::Object& o = world().Instantiate(boss, vitri[k]);
        hove = &o;
        // The delayed destroy takes half of the 2 × ThoiGianHien until the next Pop. With 3 s the
        // creature shows at 3, leaves at 6 and returns at 9.
        world().Destroy(o, ThoiGianHien);
        Trace("ConChanHienRa", "shown", vitri[k]);
    }
    After(*this, 2.0 * ThoiGianHien, [](ConChanHienRa& s) { s.Pop(); });
}

// --- the danger hole ---------------------------------------------------------------------------

int hangVeko::PictureFor(float d) {
    // Bands open below and closed above; pictures 4 and 19 are never shown.
    struct Band {
        float above;
        int picture;
    };
    static constexpr Band BANDS[] = {{9.5f, 1},  {9.0f, 2},  {8.0f, 3},  {7.5f, 5},  {7.0f, 6},
                                     {6.5f, 7},  {6.0f, 8},  {5.5f, 9},  {5.0f, 10}, {4.5f, 11},
                                     {4.0f, 12}, {3.5f, 13}, {3.0f, 14}, {2.5f, 15}, {2.0f, 16},
                                     {1.5f, 17}, {1.0f, 18}};
    if (d >= 10.0f) return 0;
    // The first match wins, so the bands must stay in descending order. A distance of 9.5 fails
    // the first band and gives picture 2; 8.5 gives 3; 1.0 passes none and gives 20.
    for (const Band& b : BANDS)
        if (d > b.above) return b.picture;
    return 20;
}

void hangVeko::Start() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
}

void hangVeko::Update() {
    const SphereController* chain = SphereController::instance.get();
    if (chain == nullptr) return;
    const float d = chain->KhoangCachLo();
    Khoangcach = d;
    picture = PictureFor(d);
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils != nullptr && static_cast<std::size_t>(picture) < utils->HangVeko.size())
        if (engine::SpriteRenderer* r = render.get())
            r->sprite = utils->HangVeko[static_cast<std::size_t>(picture)];
    if (d < SMOKE_DISTANCE && !smokeHole) {
        Sound::PlayEffect(Sound::Others::Ganchet);
        const engine::Vec3 at = transform().position() + SMOKE_OFFSET;
        // The conditional yields a temporary, which this const reference keeps alive to the end of
        // the block.
        const engine::Template& smoke = utils != nullptr ? utils->holeSmoke : engine::Template{};
        auto make = [&]() -> engine::Ref<engine::Object> {
            // smokeHole doubles as the "smoking" flag. Without a template it points at the hole
            // itself, so the sound and trace still come once per approach.
            if (!smoke.build)
                return engine::Ref<engine::Object>(&object());  // tracked all the same
            return engine::Ref<engine::Object>(&world().Instantiate(smoke, at));
        };
        smokeHole = make();
        if (d < CLOSE_DISTANCE) smokeHole = make();
        Trace("hangVeko", "smoke", at);
    } else if (d >= SMOKE_DISTANCE && smokeHole) {
        // The hole's own object may stand in for the smoke and must not be destroyed with it.
        if (smokeHole.get() != &object()) world().Destroy(*smokeHole);
        smokeHole.Reset();
        Trace("hangVeko", "calm", transform().position());
    }
}

}  // namespace beadline
