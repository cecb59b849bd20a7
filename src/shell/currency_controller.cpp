/*
 * Reads and writes the balance through encrypted preferences and tells listeners about credits and
 * debits. Both store the new value before raising events, so a listener calling GetBalance sees
 * the new amount.
 */
#include "shell/currency_controller.h"

#include <string>

#include "shell/c_player_prefs.h"

namespace beadline {

engine::Event<> CurrencyController::onBalanceChanged;
engine::Event<int> CurrencyController::onBallanceIncreased;

int CurrencyController::GetBalance() {
    return CPlayerPrefs::GetInt(std::string(CURRENCY), DEFAULT_CURRENCY);
}

void CurrencyController::SetBalance(int value) {
    CPlayerPrefs::SetInt(std::string(CURRENCY), value);
    CPlayerPrefs::Save();
}

void CurrencyController::CreditBalance(int value) {
    SetBalance(GetBalance() + value);
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(value);
}

bool CurrencyController::DebitBalance(int value) {
    const int balance = GetBalance();
    // Spending the exact balance is allowed: with 10, a debit of 10 leaves 0 and one of 12 is
    // refused.
    if (balance < value) return false;
    SetBalance(balance - value);
    onBalanceChanged.Invoke();
    return true;
}

}  // namespace beadline
