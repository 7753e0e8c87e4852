#pragma once

#include "game/data/items/ItemInfo.h"

namespace platform {
class ServerCommandFactory;
}

namespace game {

class PeloraGameData;

/// The player's two currencies. What the save holds is the truth for play; the server is told of every
/// change of hard currency, but its answer changes nothing.
class CurrencyManager final : public Object {
public:
    int64_t SoftCurrency() const;
    int64_t HardCurrency() const;
    bool HasEnoughSoftCurrency(int amount) const { return SoftCurrency() >= amount; }
    bool HasEnoughHardCurrency(int amount) const { return HardCurrency() >= amount; }

    // With `ignoreInvoke` the change is not announced. `source` is the reason, for the server's books.
    void AddSoftCurrency(int softC, bool ignoreInvoke = false);
    /// Does nothing when too little is held.
    void DeductSoftCurrency(int softC, bool ignoreInvoke = false);
    void AddHardCurrency(int hardC, const std::string& source, bool ignoreInvoke = false);
    /// Throws when too little is held.
    void DeductHardCurrency(int hardC, const std::string& source, bool ignoreInvoke = false);
    /// False, too, for a type that is neither currency.
    bool DeductCurrencyIfHasEnough(ItemType currencyType, int amount, const std::string& source);

    Event<> OnSoftCurrencyUpdated;
    Event<> OnHardCurrencyUpdated;

protected:
    void Inject(Injector& inject) override { inject(_gameData, _commandFactory); }

private:
    Ref<PeloraGameData> _gameData;
    Ref<ServerCommandFactory> _commandFactory;
};

} // namespace game
