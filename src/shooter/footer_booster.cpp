/*
 * Turns presses on the footer buttons into strikes, special balls or a backward move. A booster
 * press passes its gates in order: the level is still playing, the stock holds at least one, and
 * Refusal finds no objection; only then is one charged and the effect started. Counters redraw
 * themselves when Utils::onBoosterNumberChanged reports their id, so the button never calls them.
 * The hammer has no stock and is held back by a game-time stamp instead.
 */
#include "shooter/footer_booster.h"

#include <cmath>
#include <string>

#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/play_trace.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/shop_dialog.h"
#include "shell/utils.h"
#include "shooter/ball_shooter.h"
#include "shooter/shooter_host.h"
#include "shooter/strikes.h"

namespace beadline {

namespace {

// The cannon's current ball, or none while the next one slides into place.
const Sphere* CurrentBall() {
    const BallShooter* shooter = BallShooter::instance.get();
    return shooter != nullptr ? shooter->slots[0].sphere.get() : nullptr;
}

// Shared by the three boosters that load a ball. The missing ball is ruled out first because the
// second test reads its type.
std::string_view LoadRefusal(Sphere::Type kind) {
    const Sphere* current = CurrentBall();
    if (current == nullptr) return "reloading";
    if (current->type == kind) return "already loaded";
    return {};
}

}  // namespace

int BoosterNumber::boosterID() const {
    const FooterBooster* button = button_.get();
    return button != nullptr ? button->boosterID : -1;
}

void BoosterNumber::UpdateUI() {
    const int id = boosterID();
    if (auto* text = GetComponent<engine::Text>())
        text->text = id >= 0 ? std::to_string(Utils::GetBoosterNumber(id)) : "";
}

void BoosterNumber::OnBoosterNumberChanged(int id) {
    // Each counter hears the changes of all ids, so it must filter for its own.
    if (id == boosterID()) UpdateUI();
}

void BoosterNumber::Start() {
    // The handler holds a Ref instead of a bare pointer, so a late call finds null once this
    // counter is gone.
    engine::Ref<BoosterNumber> self(this);
    changed_ = Utils::onBoosterNumberChanged.Add([self](int id) {
        if (BoosterNumber* n = self.get()) n->OnBoosterNumberChanged(id);
    });
    // The event only tells of later changes, so the first number has to be drawn here.
    UpdateUI();
}

void BoosterNumber::OnDestroy() {
    // An id of 0 means not subscribed, as when Start never ran.
    if (changed_ != 0) Utils::onBoosterNumberChanged.Remove(changed_);
    changed_ = 0;
}

BoosterNumber& FooterBooster::AddLabel(engine::Object& labelObject) {
    auto& number = labelObject.AddComponent<BoosterNumber>();
    // The counter keeps a link to the button, not a copy of its id, so a boosterID assigned after
    // this call still counts.
    number.button_ = this;
    label_ = &number;
    return number;
}

std::string_view FooterBooster::Refusal() const {
    // Without a host the level counts as still playing.
    if (const ShooterHost* host = ShooterHost::host.get(); host != nullptr && !host->IsPlaying())
        return "level over";
    switch (boosterID) {
        case RainBomb: {
            const MonoUtils* utils = MonoUtils::instance.get();
            return utils != nullptr && utils->numDroppingBomb != 0 ? "rain falling" : "";
        }
        case Bomb:
            return LoadRefusal(Sphere::Type::Bomb);
        case MultiColor:
            return LoadRefusal(Sphere::Type::MultiColor);
        case Color:
            return LoadRefusal(Sphere::Type::Color);
        case Backward:
            return GameState::IsNormal() ? "" : "chains busy";
        default:
            return "unknown booster";
    }
}

void FooterBooster::OnClick() {
    // Refusal makes this test too, but only after the stock is checked; without it here, a press
    // with no stock after the level's end would open the shop.
    if (const ShooterHost* host = ShooterHost::host.get(); host != nullptr && !host->IsPlaying())
        return;
    if (Utils::GetBoosterNumber(boosterID) < 1) {
        PlayTrace::Emit("booster", {{"id", boosterID}, {"charged", false}, {"why", "none left"}});
        ShopDialog::OpenOnTab(0, DialogShow::REPLACE_CURRENT);
        return;
    }
    const std::string_view refusal = Refusal();
    if (!refusal.empty()) {
        PlayTrace::Emit("booster",
                        {{"id", boosterID}, {"charged", false}, {"why", std::string(refusal)}});
        return;
    }
    // Charging comes after every gate. With no shooter, LoadRefusal has already answered
    // "reloading", so a ball booster is not charged when there is no cannon to load.
    Utils::ChangeBoosterNumber(boosterID, -1);
    PlayTrace::Emit("booster", {{"id", boosterID}, {"charged", true}});
    BallShooter* shooter = BallShooter::instance.get();
    switch (boosterID) {
        case RainBomb:
            Strikes::StartRain();
            break;
        case Bomb:
            if (shooter != nullptr) shooter->CreateBomb();
            break;
        case MultiColor:
            if (shooter != nullptr) shooter->CreateMultiColors();
            break;
        case Color:
            if (shooter != nullptr) shooter->CreateColor();
            break;
        case Backward:
            SphereController::Backward();
            break;
        default:
            break;
    }
}

std::string_view HammerButton::Refusal() const {
    if (const ShooterHost* host = ShooterHost::host.get(); host != nullptr && !host->IsPlaying())
        return "level over";
    if (world().time() < readyAt) return "recharging";
    if (MonoUtils::GetTotalBalls() == 0) return "no balls";
    return {};
}

void HammerButton::OnClick() {
    const std::string_view refusal = Refusal();
    if (!refusal.empty()) {
        PlayTrace::Emit("hammer", {{"why", std::string(refusal)}});
        return;
    }
    // A strike at 12 s sets 42 s; presses are refused while the time is below 42 and accepted from
    // exactly 42.
    readyAt = world().time() + RECHARGE;
    Strikes::StartHammer();
}

void HammerButton::Update() {
    // Rounding up keeps the number in step with Refusal: 29.2 s left shows 30 and 0.4 s shows 1,
    // and the text empties only when the hammer is ready.
    const double wait = readyAt - world().time();
    if (engine::Object* o = label.get())
        if (auto* text = o->GetComponent<engine::Text>())
            text->text = wait > 0.0 ? std::to_string(static_cast<int>(std::ceil(wait))) : "";
    if (auto* picture = GetComponent<engine::Image>()) picture->color.a = wait > 0.0 ? 0.45f : 1.0f;
}

}  // namespace beadline
