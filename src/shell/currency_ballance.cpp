/*
 * Keeps a text label equal to the stored currency balance by redrawing it on start and whenever
 * the controller raises its change event.
 */
#include "shell/currency_ballance.h"

#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "shell/currency_controller.h"

namespace beadline {

engine::Ref<CurrencyBallance> CurrencyBallance::instance;

void CurrencyBallance::Awake() {
    instance = this;
}

void CurrencyBallance::Start() {
    UpdateBalance();
    changedId_ = CurrencyController::onBalanceChanged.Add(*this, [this] { UpdateBalance(); });
}

// Unsubscribes so the event no longer refers to this label, and clears `instance` only if no newer
// label has replaced it.
void CurrencyBallance::OnDestroy() {
    CurrencyController::onBalanceChanged.Remove(changedId_);
    if (instance == this) instance = nullptr;
}

void CurrencyBallance::UpdateBalance() {
    if (engine::Text* text = GetComponent<engine::Text>())
        text->text = std::to_string(CurrencyController::GetBalance());
}

}  // namespace beadline
