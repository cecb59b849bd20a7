#include "shooter/ball_shooter.h"

#include <algorithm>
#include <string>

#include "chain/chain_contacts.h"
#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/play_trace.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "shell/dialog_controller.h"
#include "shell/get_canon_data.h"
#include "shell/guide_controller.h"
#include "shell/sound.h"
#include "shell/utils.h"
#include "shooter/hazards.h"
#include "shooter/shooter_host.h"
#include "shooter/sphere_impact.h"
#include "shooter/strikes.h"

namespace beadline {

engine::Ref<BallShooter> BallShooter::instance;

namespace {

constexpr engine::Vec3 UP{0.0f, 1.0f, 0.0f};

bool InPlay(Sphere::Type kind) {
    for (const SphereType& t : SphereController::currentTypes)
        if (t.type == kind) return true;
    return false;
}

// The cannon's look and animation names follow the stage the player has reached.
int CannonStage() {
    return GetCanonData::i;
}

}  // namespace

void BallShooter::Awake() {
    instance = this;
    ChainContacts::SetOtherContacts(&SphereImpact::OnContact, &SphereImpact::OnContactEnd);
    Strikes::Install();
    Hazards::Install();
}

void BallShooter::OnDestroy() {
    if (UIEvent* ui = uiEvent.get()) {
        ui->onMouseDown.Remove(downId_);
        ui->onMouseUp.Remove(upId_);
    }
    if (instance.get() == this) instance.Reset();
}

void BallShooter::Start() {
    if (UIEvent* ui = uiEvent.get()) {
        downId_ = ui->onMouseDown.Add(*this, [this] { OnCannonPointerDown(); });
        upId_ = ui->onMouseUp.Add(*this, [this] { OnCannonPointerUp(); });
    }
    engine::Timer::Schedule(object(), FIRST_FILL, [self = engine::Ref<BallShooter>(this)] {
        if (self) self->SpawnBalls();
    });
}

void BallShooter::SetUp(const Attacks& attacks) {
    type = attacks.shooterType;
    if (attacks.cannonPosition) transform().SetPosition(attacks.cannonPosition->position);
}

engine::Vec3 BallShooter::AnchorPosition(int slot) const {
    const engine::Object* anchor = slots[static_cast<std::size_t>(slot)].transform.get();
    return anchor != nullptr ? anchor->transform().position() : transform().position();
}

void BallShooter::SpawnBalls(std::optional<Sphere::Type> kind, std::optional<int> count) {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        Sphere* ball = slot.sphere.get();
        if (kind && ball != nullptr && ball->type != *kind) {
            ball->MyDestroy();
            slot.sphere.Reset();
            ball = nullptr;
        }
        if (ball == nullptr) {
            Sphere& made = kind ? SphereController::Spawn(*kind) : SphereController::Spawn();
            made.SetPosition(AnchorPosition(i));
            made.transform().SetParent(&transform());
            made.status = Sphere::Status::Preparing;
            slot.sphere = &made;
        }
        if (count && i == *count - 1) break;
    }
}

bool BallShooter::InputAllowsShot() const {
    const engine::Input& input = world().input();
    if (!input.pointerHeld() || isCannonPointerDown || input.pointerOverControl()) return false;
    if (DialogController* dialogs = DialogController::instance.get())
        if (dialogs->IsDialogShowing()) return false;
    if (ShooterHost* host = ShooterHost::host.get())
        if (!host->IsPlaying()) return false;
    if (MonoUtils* utils = MonoUtils::instance.get())
        if (utils->numDroppingBomb != 0) return false;
    return true;
}

void BallShooter::Update() {
    if (!InputAllowsShot()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    engine::Vec3 touch = camera->ScreenToWorld(world().input().pointerScreen());
    touch.z = 0.0f;
    Shoot(touch);
}

void BallShooter::Shoot(engine::Vec3 touchPoint) {
    Sphere* ball = slots[0].sphere.get();
    if (ball == nullptr || !GameState::IsNormal() || !canShoot) return;
    if (type == Rotate) {
        const engine::Vec3 d = touchPoint - transform().position();
        const float length = glm::length(d);
        // A touch on the cannon itself has no direction: such a ball would hang in the air,
        // keep its flight registered and block the cannon for the rest of the level.
        if (length <= DIRECTION_EPSILON) return;
        flyingBall = ball;
        currentDirection = d / length;
        ball->flyingDirection = currentDirection * tocBan;
        transform().SetRotation(engine::math::FromToRotation(UP, currentDirection));
        PlayShootAnimation();
    } else {
        flyingBall = ball;
        PlayShootAnimation();
        engine::Vec3 p = transform().position();
        p.x = touchPoint.x;
        transform().SetPosition(p);
        ball->flyingDirection = UP * tocBan;
    }
    Sphere::aimDirection = currentDirection;
    PlayTrace::Emit(
        "shoot",
        {{"kind", Sphere::TypeName(ball->type)}, {"x", touchPoint.x}, {"y", touchPoint.y}});
    ball->Fly();
    slots[0].sphere.Reset();
    ReplaceBall();
    if (ShooterHost* host = ShooterHost::host.get()) host->OnCannonShoot();
    Sound::PlayEffect(Sound::Others::Shoot);
}

void BallShooter::PlayShootAnimation() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) return;
    const std::string stage = std::to_string(CannonStage());
    skeleton->SetAnimation(SHOOT_TRACK, "ban" + stage, false);
    skeleton->AddAnimation(SHOOT_TRACK, "idle" + stage, true, 0.0f);
}

void BallShooter::ReplaceBall() {
    isReplacing = true;
    Sphere* next = slots[1].sphere.get();
    if (next == nullptr) {
        OnReplaceBallComplete();
        return;
    }
    // The tween belongs to the cannon, so the replace always ends even if the ball is removed
    // on the way; the ball is moved only while it exists.
    engine::Ref<Sphere> moving(next);
    engine::Ref<BallShooter> self(this);
    world()
        .tweens()
        .Value(object(), next->position(), AnchorPosition(0), MOVE_TIME)
        .SetEase(engine::Ease::Default)
        .OnUpdate([moving](engine::Vec3 p) {
            if (Sphere* b = moving.get()) b->SetPosition(p);
        })
        .OnComplete([self] {
            if (self) self->OnReplaceBallComplete();
        });
}

void BallShooter::OnReplaceBallComplete() {
    slots[0].sphere = slots[1].sphere;
    slots[1].sphere.Reset();
    SpawnBalls();
    isReplacing = false;
    RunPostponed();
}

void BallShooter::RunPostponed() {
    if (recolourPending) UpdateBalls();
    // At once, not on the next frame: a finger held on the field fires again in the next
    // frame's update, before a task could place the loads, and would keep them waiting.
    PlacePendingLoads();
}

void BallShooter::ExchangeBalls() {
    Sphere* current = slots[0].sphere.get();
    Sphere* next = slots[1].sphere.get();
    if (current == nullptr || next == nullptr) return;
    isExchanging = true;
    engine::TweenSystem& tweens = world().tweens();
    tweens.MoveTo(current->object(), AnchorPosition(1), MOVE_TIME);
    tweens.MoveTo(next->object(), AnchorPosition(0), MOVE_TIME);
    std::swap(slots[0].sphere, slots[1].sphere);
    PlayTrace::Emit("swap", {{"current", Sphere::TypeName(next->type)},
                             {"next", Sphere::TypeName(current->type)}});
    engine::Timer::Schedule(object(), MOVE_TIME, [self = engine::Ref<BallShooter>(this)] {
        if (!self) return;
        self->isExchanging = false;
        self->RunPostponed();
    });
}

void BallShooter::UpdateBalls() {
    recolourPending = isReplacing || isExchanging;
    if (recolourPending) return;
    for (Slot& slot : slots) {
        Sphere* ball = slot.sphere.get();
        if (ball == nullptr || Utils::IsSpecialBall(ball->type) || InPlay(ball->type)) continue;
        ball->MyDestroy();
        slot.sphere.Reset();
    }
    SpawnBalls();
}

void BallShooter::Load(Sphere::Type kind, std::optional<int> count) {
    pendingLoads.push_back({kind, count});
    if (isReplacing || isExchanging) return;
    engine::Timer::Schedule(object(), 0.0, [self = engine::Ref<BallShooter>(this)] {
        if (self) self->PlacePendingLoads();
    });
}

std::size_t BallShooter::SlotsFilled(const PendingLoad& load) const {
    return load.count ? std::min(static_cast<std::size_t>(*load.count), slots.size())
                      : slots.size();
}

bool BallShooter::Overwrites(const PendingLoad& load) const {
    for (std::size_t i = 0; i < SlotsFilled(load); ++i)
        for (const engine::Ref<Sphere>& held : heldBalls_)
            if (held && held.get() == slots[i].sphere.get()) return true;
    return false;
}

void BallShooter::PlacePendingLoads() {
    // A shot or a swap began since the load was asked for: filled now, the slot would be
    // overwritten when the next ball arrives. The animation's end places the loads.
    if (isReplacing || isExchanging) return;
    std::size_t placed = 0;
    for (; placed < pendingLoads.size(); ++placed) {
        const PendingLoad& load = pendingLoads[placed];
        if (Overwrites(load)) break;  // waits for the next replace or exchange
        SpawnBalls(load.kind, load.count);
        for (std::size_t i = 0; i < SlotsFilled(load); ++i) heldBalls_.push_back(slots[i].sphere);
    }
    pendingLoads.erase(pendingLoads.begin(),
                       pendingLoads.begin() + static_cast<std::ptrdiff_t>(placed));
    // With nothing waiting, the loaded balls are the player's to replace, as any other.
    if (pendingLoads.empty()) heldBalls_.clear();
    // No flight ends here: a load has no flight of its own (an item's collecting ball ended its
    // own on contact), and a shot still in the air must keep the cannon waiting.
}

void BallShooter::CreateMultiColors() {
    Load(Sphere::Type::MultiColor, std::nullopt);
}
void BallShooter::CreateLaser() {
    Load(Sphere::Type::Laser, std::nullopt);
}
void BallShooter::CreateArrow() {
    Load(Sphere::Type::Arrow, 1);
}
void BallShooter::CreateBomb() {
    Load(Sphere::Type::Bomb, 1);
}
void BallShooter::CreateThunder() {
    Load(Sphere::Type::Thunder, 1);
}
void BallShooter::CreateFire() {
    Load(Sphere::Type::Fire, 1);
}
void BallShooter::CreateUltimate() {
    Load(Sphere::Type::Ultimate, 1);
}
void BallShooter::CreateColor() {
    Load(Sphere::Type::Color, 1);
}

void BallShooter::OnCannonPointerDown() {
    isCannonPointerDown = true;
    ExchangeBalls();
    if (GuideController* guides = GuideController::instance.get())
        if (guides->IsShowing(Guide::Type::SwitchBalls)) guides->Done(Guide::Type::SwitchBalls);
}

void BallShooter::OnCannonPointerUp() {
    isCannonPointerDown = false;
}

}  // namespace beadline
