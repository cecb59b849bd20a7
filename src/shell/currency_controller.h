#pragma once
// The ruby balance: the game's single currency, kept in the preference store under "coins" and
// flushed on every change. It is never negative: a debit larger than the balance is refused.
#include <string_view>

#include "engine/event.h"

namespace beadline {

class CurrencyController {
  public:
    static constexpr std::string_view CURRENCY = "coins";
    static constexpr int DEFAULT_CURRENCY = 10;

    /// Raised after every stored change of the balance.
    static engine::Event<> onBalanceChanged;
    /// Raised after a credit, with the credited amount (not on debits).
    static engine::Event<int> onBallanceIncreased;

    static int GetBalance();
    /// Stores the balance and flushes the store at once; raises nothing.
    static void SetBalance(int value);
    static void CreditBalance(int value);
    /// False, and nothing changes, when the balance is below `value`.
    static bool DebitBalance(int value);
};

}  // namespace beadline
