#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class IAudioController;
class LocalisedText;
} // namespace foundation

namespace game {

class AbilityStrategy;
class AbilityStrategyFactory;
class AquapediaCraftingItem;
class AquapediaNavigationBar;
class AquapediaRarityLabel;
class CombinedDecorYieldDisplay;
class DecorCollection;
class DecorStatsItem;
class HudFlyingWidgetViewController;
class InventoryManager;
class PlayerEventLoader;
class SpeciesReference;

/// What the decor page shows of one decoration: its picture, name, rarity, yield, ability and a way to buy
/// another; of one not yet found, only its picture.
class AquapediaDecorInfoPage final : public Component {
public:
    static void Describe(Fields<AquapediaDecorInfoPage>& fields);

    void AssignDecorData(std::shared_ptr<DecorStatsItem> decor);
    void UpdatePageLayout(CancellationToken token);
    void ShowDiscoveredState();
    void ShowUndiscoveredState();
    void UpdateName();
    void UpdateDescription();
    void UpdateSciName();
    void UpdateRarity();
    void UpdateAbility();
    void UpdateBuyCost();
    bool IsOwnedByStartedEvent() const;
    void BuyDecor();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Node> _discovered;
    Ref<AsyncImage> _decorImage;
    Ref<LocalisedText> _decorNameText;
    Ref<Label> _sciNameTMP;
    Ref<LocalisedText> _decorDescriptionText;
    Ref<AquapediaRarityLabel> _rarityLabel;
    Ref<Node> _buyObject;
    Ref<Button> _buyButton;
    Ref<AquapediaCraftingItem> _buyCost;
    Ref<CombinedDecorYieldDisplay> _combinedDecorYieldDisplay;
    Ref<Node> _abilityObject;
    Ref<LocalisedText> _abilityDescriptionText;
    Ref<Node> _undiscovered;
    Ref<AsyncImage> _decorUndiscoveredImage;
    Ref<DecorCollection> _collectionManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<HudFlyingWidgetViewController> _hudFlyingWidgetController;
    Ref<AbilityStrategyFactory> _abilityStrategyFactory;
    Ref<IAudioController> _audioController;
    Ref<PlayerEventLoader> _playerEventLoader;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
    bool _isDiscovered = false;
    std::shared_ptr<AbilityStrategy> _abilityStrategy;
};

/// The decor page over the book, with the bar that steps through the decorations.
class AquapediaDecorInfoView final : public ChildSceneView {
public:
    static void Describe(Fields<AquapediaDecorInfoView>& fields);

    const std::shared_ptr<DecorStatsItem>& Decor() const { return _decor; }

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    Task<> ShowForIDAsync(std::string id);
    /// Throws for an id that is no displayable decoration, and keeps the one on show.
    void Refresh(const std::string& id, bool updateNavigation);
    void Cancel();
    void HandleOnCloseClicked();
    void HandleOnNavigationBarItemClicked(const std::string& itemID) { Refresh(itemID, false); }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RequestClose() override { HandleOnCloseClicked(); }

    Ref<AquapediaDecorInfoPage> _infoPage;
    Ref<AquapediaNavigationBar> navigationBar;
    Ref<DecorCollection> _collectionManager;
    Ref<IAudioController> _audioController;
    Ref<SpeciesReference> _speciesReference;
    std::shared_ptr<DecorStatsItem> _decor;
    std::optional<CancellationSource> _cancellationTokenSource;
};

/// Opens the decor page over the book.
class AquapediaDecorInfoController final : public ChildSceneControllerBase<AquapediaDecorInfoView> {
public:
    std::string SceneName() const override { return "AquapediaDecorInfoView"; }
    bool SupportsBackButton() const override { return true; }

    /// Completes once the page is shown.
    Task<> ShowForIDAsync(std::string decorID, CancellationToken token);
};

} // namespace game
