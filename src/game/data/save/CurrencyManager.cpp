/*
 * Changes the balances in the save and reports hard currency to the server. The order is the same
 * throughout: the save first, then the server command, then the event, so listeners already read
 * the new balance. The server's answer is not waited for.
 */
#include "game/data/save/CurrencyManager.h"

#include "game/data/save/PeloraGameData.h"
#include "platform/commands/ServerCommandFactory.h"

namespace game {

int64_t CurrencyManager::SoftCurrency() const {
    return _gameData->userData.softC;
}

int64_t CurrencyManager::HardCurrency() const {
    return _gameData->userData.hardC;
}

void CurrencyManager::AddSoftCurrency(int softC, bool ignoreInvoke) {
    _gameData->userData.softC += softC;
    if (!ignoreInvoke)
        OnSoftCurrencyUpdated.Raise();
}

void CurrencyManager::DeductSoftCurrency(int softC, bool ignoreInvoke) {
    // Returns without an event or an error, so a caller that must know the outcome should use
    // DeductCurrencyIfHasEnough.
    if (!HasEnoughSoftCurrency(softC))
        return;
    _gameData->userData.softC -= softC;
    if (!ignoreInvoke)
        OnSoftCurrencyUpdated.Raise();
}

void CurrencyManager::AddHardCurrency(int hardC, const std::string& source, bool ignoreInvoke) {
    _gameData->userData.hardC += hardC;
    _commandFactory
        ->AddHC(source, hardC, LogAnswer(LogType::Log, "Hard currency added successfully : "),
                LogAnswer(LogType::Error, "Hard currency failed to add : "))
        ->Execute();
    if (!ignoreInvoke)
        OnHardCurrencyUpdated.Raise();
}

void CurrencyManager::DeductHardCurrency(int hardC, const std::string& source, bool ignoreInvoke) {
    // Thrown before anything changes, so neither the save nor the server sees a refused purchase.
    if (!HasEnoughHardCurrency(hardC))
        throw std::logic_error("Not enough currency for purchase");
    _gameData->userData.hardC -= hardC;
    _commandFactory
        ->SpendHC(source, hardC, 1, LogAnswer(LogType::Log, "Hard currency deducted successfully : "),
                  LogAnswer(LogType::Error, "Hard currency failed to deduct : "))
        ->Execute();
    if (!ignoreInvoke)
        OnHardCurrencyUpdated.Raise();
}

// Tests the balance first, so the deductions below neither return silently nor throw. With 50
// held, 50 succeeds and leaves 0, while 51 gives false. A success is always announced.
bool CurrencyManager::DeductCurrencyIfHasEnough(ItemType currencyType, int amount,
                                                const std::string& source) {
    if (currencyType == ItemType::SoftCurrency && HasEnoughSoftCurrency(amount)) {
        DeductSoftCurrency(amount);
        return true;
    }
    if (currencyType == ItemType::HardCurrency && HasEnoughHardCurrency(amount)) {
        DeductHardCurrency(amount, source);
        return true;
    }
    return false;
}

} // namespace game
