#pragma once
// Obstacles between the cannon and the chains. A flying ball that touches one is spent and
// the obstacle goes (SphereImpact, tags "vatcan" and "BallThuong").
//
//   TatHienVatChan             one obstacle, hidden `a` s, shown `b` s, for ever
//   ConChanBossBan             every 2 × ThoiGianHien s (the first after ThoiGianHien) a
//                              sliding obstacle at `vitri`, one in three the bomb variant
//   HienThiConChanVekoDiNgang  the same with one kind
//   ConChanVekoBosss,          a sliding obstacle: moves along its right axis at its spawner's
//   ConChanVekoDiNgang         `speed` (read every frame) and goes past x = 3.5
//   ConChanHienRa              a creature shown ThoiGianHien s at one of three places, then
//                              away ThoiGianHien s
//   hangVeko                   the danger hole: its picture (HangVeko of MonoUtils, 21) by the
//                              chain's distance to the hole, and smoke while it is below 9
//   ItemBoomb                  the thunder pick-up at `position`: a flying ball that takes it
//                              loads a thunder ball (SphereImpact); it is back `respawn` s later
//
// Obstacles are traced as "obstacle" events (shown, hidden, spawned, gone, smoke).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/types.h"

namespace beadline {

class TatHienVatChan : public engine::Component {
  public:
    engine::Ref<engine::Object> VatChan;
    int a = 2;  // seconds hidden
    int b = 3;  // seconds shown

    void Start() override;

  private:
    void Hide();
};

class ConChanBossBan : public engine::Component {
  public:
    static engine::Ref<ConChanBossBan> instance;
    engine::Template VatChan, VatChanBoomp;
    engine::Vec3 vitri{0.0f};
    float ThoiGianHien = 2.0f;
    float speed = 1.0f;

    void Awake() override { instance = this; }
    void Start() override;

  private:
    void Spawn();
};

class HienThiConChanVekoDiNgang : public engine::Component {
  public:
    static engine::Ref<HienThiConChanVekoDiNgang> instance;
    engine::Template VatChan;
    engine::Vec3 vitri{0.0f};
    float ThoiGianHien = 2.0f;
    float speed = 1.0f;
    float distance = 3.0f;

    void Awake() override { instance = this; }
    void Start() override;

  private:
    void Spawn();
};

// Keeps a storm cloud beatable: the cloud is hurt by thunder balls only, and this is where the
// cannon gets them.
class ItemBoomb : public engine::Component {
  public:
    engine::Template pickup;  // tagged "ItemBoomb", with its trigger volume
    engine::Vec3 position{0.0f};
    float respawn = 8.0f;  // seconds

    void Start() override { Spawn(); }
    void Update() override;
    /// The pick-up in the field, or null while it is away.
    engine::Object* Shown() const { return shown_.get(); }

  private:
    void Spawn();
    engine::Ref<engine::Object> shown_;
    bool away_ = true;
};

class SlidingObstacle : public engine::Component {
  public:
    static constexpr float END_X = 3.5f;
    float speed = 0.0f;
    void Update() override;

  protected:
    virtual float SpawnerSpeed() const = 0;
};

class ConChanVekoBosss : public SlidingObstacle {
  protected:
    float SpawnerSpeed() const override;
};

class ConChanVekoDiNgang : public SlidingObstacle {
  protected:
    float SpawnerSpeed() const override;
};

class ConChanHienRa : public engine::Component {
  public:
    static engine::Ref<ConChanHienRa> instance;
    engine::Template boss;
    std::vector<engine::Vec3> vitri;
    float ThoiGianHien = 3.0f;
    float distance = 2.0f;
    engine::Ref<engine::Object> hove;

    void Awake() override { instance = this; }
    void Start() override;

  private:
    void Pop();
};

class hangVeko : public engine::Component {
  public:
    static constexpr float SMOKE_DISTANCE = 9.0f;
    static constexpr float CLOSE_DISTANCE = 2.5f;
    static constexpr engine::Vec3 SMOKE_OFFSET{-0.05f, -0.05f, -0.5f};

    engine::Ref<engine::SpriteRenderer> render;
    float Khoangcach = 0.0f;
    engine::Ref<engine::Object> smokeHole;
    int picture = 0;  // the index shown last

    /// The picture for the chain's distance `d` to the hole.
    static int PictureFor(float d);

    void Start() override;
    void Update() override;
};

}  // namespace beadline
