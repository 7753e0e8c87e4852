#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/aquapedia/gacha/GachaView.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace game {

class CraftingItem;
class CurrencyManager;
class DecorStatsItem;
class GachaManager;
class GachaStatsItem;
class ItemManager;
class PlayerEventLoader;

/// Opens the crab's dig site and carries out what its view asks: switching tabs, digging, buying a ticket
/// and paying for a new board. The rules are `GachaManager`'s.
class GachaController final : public ChildSceneControllerBase<GachaView> {
public:
    std::string SceneName() const override { return "GachaView"; }
    bool SupportsBackButton() const override { return true; }

    /// Reads the tables that boards are dealt from.
    Task<bool> PreStartController(CancellationToken token) override;
    Task<> ShowGacha(CancellationToken token);
    /// While a player event runs, its tab shows.
    void SetupEventGacha();
    /// At the end of the event, its tab and tickets go.
    void CleanupEventGacha();
    GachaTicketType CurrentSelectedTab() const;
    Task<> Cleanup() override;
    /// The close button, the dimmed pond and the back button all close the same way.
    void HandleCloseButton() override;
    void HandleBackButtonPressed() override;

private:
    void Inject(Injector& inject) override;
    /// Each loaded view is heard once, however often the screen is asked to open.
    void Subscribe(const Ref<GachaView>& view);
    void OnLoadRequested(GachaTicketType tab);
    void OnRefreshRequested();
    void OnDigRequested() { Dig().Forget(); }
    void OnTimeResetRequested() { RefreshBoard().Forget(); }
    void OnTicketPurchaseRequested(ItemType currency, int amount);
    void OnResetPurchaseRequested(ItemType currency, int amount);
    Task<> Dig();
    Task<> RefreshBoard();
    Task<> LoadTab(GachaTicketType tab);
    void ShowCounts();
    void RefreshButtons();
    void CloseGacha();
    CancellationToken RenewToken();

    Ref<IDatabaseTable<CraftingItem>> _craftingDatabase;
    Ref<IDatabaseTable<DecorStatsItem>> _decorDatabase;
    Ref<IDatabaseTable<GachaStatsItem>> _gachaStatsItem;
    Ref<GachaManager> _gachaManager;
    Ref<CurrencyManager> _currencyManager;
    Ref<ItemManager> _itemManager;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<IAudioController> _audioController;
    std::optional<CancellationSource> _cancellationTokenSource;
    Ref<GachaView> _subscribedView;
    bool _eventedEndedThisSession = false;
    bool _currentEventActive = false;
};

} // namespace game
