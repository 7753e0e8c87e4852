#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/data/items/ItemType.h"

namespace engine {
class Canvas;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class IAudioController;
class ILocalisationProvider;
} // namespace foundation

namespace game {

class AquapediaRarityLabel;
class CollectionManager;
class CraftingCostCalculator;
class CurrencyManager;
class DepletableText;
class EggSlotEntityPool;
class EntityStatsItem;
class FishEntityPool;
class FloatingTextController;
class GlobalEntitySpawner;
class InventoryManager;
class ItemInformationController;
class ItemManager;
class MapManager;
class PeloraGameData;
class PeloraItemSpriteLoader;
class PlayerEventLoader;
class PurchaseWithCurrencyButton;

/// One ingredient of a recipe: its picture, what the player holds against what is needed, and a button to
/// buy what is missing.
class AquapediaCraftingItem final : public Component {
public:
    static constexpr std::array<ItemType, 4> VALID_ITEM_TYPES = {
        ItemType::Ticket, ItemType::PremiumTicket, ItemType::CraftingItem, ItemType::SummoningStone};

    static void Describe(Fields<AquapediaCraftingItem>& fields);

    const game::ItemInfo& ItemInfo() const { return _itemInfo; }
    int Required() const { return _itemInfo.Amount(); }
    /// Throws for a kind of item that a recipe cannot hold.
    Task<> SetItem(game::ItemInfo item);
    void HandleItemTapped();

    /// The missing amount has been bought.
    Event<> OnPurchase;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RefreshAmount();
    void RefreshBuySection();
    void OnPurchaseConfirmed(ItemType currency, int cost);

    Ref<PeloraItemSpriteLoader> _itemImage;
    Ref<DepletableText> _depletableAmountText;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;
    int _amountToAwardOnPurchase = 1;
    game::ItemInfo _itemInfo;
    Ref<InventoryManager> _inventoryManager;
    Ref<CurrencyManager> _currencyManager;
    Ref<ItemManager> _itemManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<ItemInformationController> _itemInformationController;
    Ref<IAudioController> _audioController;
};

/// The crafting half of a species' page: what the species is, how far its releases have come, and its
/// recipe, with a count of eggs from one up to the room left in the pond and a button that makes them.
class AquapediaSpeciesCraftingPage final : public Component {
public:
    static constexpr char UNKNOWN_SPECIES_KEY[] = "SPECIES_UNKNOWN";
    static constexpr char RELEASE_COUNT_KEY[] = "SPECIES_RELEASED_TOTAL";
    static constexpr char IN_WORLD_COUNT_KEY[] = "SPECIES_IN_WORLD_TOTAL";
    static constexpr char XP_KEY[] = "XP";
    static constexpr char POND_FULL_KEY[] = "POND_FULL";
    /// The pond has room, but every place where an egg can lie is taken.
    static constexpr char EGG_PLACES_TAKEN_KEY[] = "EGG_PLACES_TAKEN";
    static constexpr char NEED_MORE_INGREDIENTS_KEY[] = "NEED_MORE_INGREDIENTS";
    static constexpr char DISCOVERED_KEY[] = "DISCOVERED";

    static void Describe(Fields<AquapediaSpeciesCraftingPage>& fields);

    const std::shared_ptr<EntityStatsItem>& Species() const { return _species; }
    int SpawnCount() const { return _spawnCount; }

    void UpdateInfo(std::shared_ptr<EntityStatsItem> species);
    /// The create button keeps its look.
    void UpdateSpawnCount(int spawnCount);
    Task<> RenderAsync(CancellationToken token);
    void HandleCreateButtonPressed();
    void HandleOnIncrementClicked();
    void HandleOnDecrementClicked();
    void HandleOnResetClicked();
    void HandleMilestoneRewardsButtonPressed() {}
    void HanldeOnCraftItemPurchased() { RefreshCreateButton(); }

    /// At least one egg was laid.
    Event<> OnSpeciesCreated;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RefreshMilestones();
    void RefreshIngredients();
    void RefreshCounter();
    void RefreshCreateButton();
    int MaxSpawnCount() const;
    int Clamp(int count) const;
    std::vector<game::ItemInfo> Cost() const;
    void Refuse(const std::string& key, const Ref<Node>& near);

    Ref<Label> _xpTMP;
    Ref<AquapediaRarityLabel> _rarity;
    Ref<AsyncImage> _speciesImage;
    Ref<Label> _speciesNameTMP;
    Color _fadedColor{0, 0, 0, 0.5f};
    Color _fullColor{1, 1, 1, 1};
    Ref<Node> _xpInfoParent;
    Ref<Label> _releaseXP;
    Ref<Label> _releaseBonusXP;
    Ref<Node> _releaseXPCommonIcon;
    Ref<Node> _releaseXPEventIcon;
    std::vector<Ref<Node>> _milestoneStages;
    Ref<Node> _milestoneProgressObject;
    Ref<Image> _milestoneProgressFillImage;
    Ref<Image> _milestoneInWorldFillImage;
    Ref<Label> _milestoneProgressTMP;
    Ref<Label> _releaseCountTMP;
    Ref<Label> _inReefCountTMP;
    Ref<Node> _canCraftButton;
    Ref<Node> _cantCraftButton;
    Ref<Node> _incrementButtonEnabled;
    Ref<Node> _incrementButtonDisabled;
    Ref<Node> _decrementButtonEnabled;
    Ref<Node> _decrementButtonDisabled;
    Ref<Label> _counterInputTMP;
    Vec2 _infoTextOffset{0, 50};
    std::vector<Ref<AquapediaCraftingItem>> _craftingItemDisplay;

    std::shared_ptr<EntityStatsItem> _species;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IAudioController> _audioController;
    Ref<GlobalEntitySpawner> _speciesSpawner;
    Ref<InventoryManager> _inventoryManager;
    Ref<CollectionManager> _collectionManager;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<MapManager> _mapManager;
    Ref<FloatingTextController> _floatingTextController;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<CraftingCostCalculator> _craftingCalculator;
    int _spawnCount = 1;
    Ref<Canvas> _canvas;
};

} // namespace game
