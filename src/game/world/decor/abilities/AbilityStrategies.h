#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/world/decor/abilities/AbilityStrategy.h"

// The twenty abilities that decorations can lend, by kind: passive, used at once, and used on a target.

namespace game {

class AbilityManager;
class CollectionManager;
class EggSlotEntity;
class EggSlotEntityPool;
class FishEntity;
class FishEntityPool;
class FoodPotEntity;
class FoodPotEntityPool;
class GiftEntity;
class GiftEntityPool;
class GlobalEntitySpawner;
class EffectsViewController;
class InventoryManager;
class DecorSlotEntityPool;
class ItemLocalizer;
class GachaManager;
class ItemManager;
class HudEggSlotViewController;
class HudFishViewController;
class HudFoodPotViewController;
class HudGiftViewController;

/// More experience from the fish of a set, while the decoration stands.
class AbilityStrategy_AmplifyXP final : public AbilityStrategy {
public:
    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    std::string GetLocalisationName() const override;
    std::string GetLocalisationDescription() const override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    void DeactivateAbility() override;

    float AmplificationAmount = 0;
    std::string SetID;

private:
    void Inject(Injector& inject) override;
    std::string Text(const std::string& key, const char* operation) const;

    Ref<AbilityManager> _abilityManager;
    Ref<ItemLocalizer> _itemLocalizer;
    float _amplificationAmount = 0.1f;
    std::string _setID = "S001";
    bool _active = false;
};

/// Shorter feeding waits for the fish of a set, while the decoration stands.
class AbilityStrategy_QuickenSet final : public AbilityStrategy {
public:
    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    std::string GetLocalisationName() const override;
    std::string GetLocalisationDescription() const override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    void DeactivateAbility() override;

    float QuickenAmount = 0;
    std::string SetID;

private:
    void Inject(Injector& inject) override;
    std::string SetName(const char* operation) const;

    Ref<AbilityManager> _abilityManager;
    Ref<ItemLocalizer> _itemLocalizer;
    float _quickenAmount = 0.1f;
    std::string _setID = "S001";
};

/// Coins for each decoration of a decor set that stands in a slot.
class AbilityStrategy_CoinsDecorSet : public AbilityStrategy {
public:
    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    std::string GetLocalisationName() const override;
    std::string GetLocalisationDescription() const override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    bool IsAbilityActionAvailable() const override { return CountEntities() > 0; }

    int CoinAmount = 0;
    std::string Set;

protected:
    virtual int CountEntities() const;
    virtual const char* NameWarning() const {
        return "AbilityStrategy_CoinsDecorSet has no _set data to read from when trying to "
               "GetLocalisationName";
    }
    virtual const char* DescriptionWarning() const {
        return "AbilityStrategy_CoinsDecorSet has no _set data to read from when trying to "
               "GetLocalisationDescription";
    }
    void Inject(Injector& inject) override;
    std::string Text(const std::string& key, const char* operation) const;

    Ref<InventoryManager> _inventoryManager;
    Ref<EffectsViewController> _effectsViewController;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<ItemLocalizer> _itemLocalizer;
    int _coinAmount = 100;
    std::string _set = "D2001";
};

/// Coins for each fish of a set in the pond.
class AbilityStrategy_CoinsFishSet final : public AbilityStrategy_CoinsDecorSet {
public:
    AbilityStrategy_CoinsFishSet() { _set = "S001"; }
    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;

private:
    void Inject(Injector& inject) override;
    int CountEntities() const override;
    const char* NameWarning() const override {
        return "AbilityStrategy_CoinsFishSet has no _set data to read from when trying to "
               "GetLocalisationName";
    }
    const char* DescriptionWarning() const override {
        return "AbilityStrategy_CoinsFishSet has no _set data to read from when trying to "
               "GetLocalisationDescription";
    }

    Ref<FishEntityPool> _fishEntityPool;
};

/// A ticket, or now and then a premium one.
class AbilityStrategy_GiveTicket final : public AbilityStrategy {
public:
    static constexpr float PREMIUM_TICKET_CHANCE = 0.1f;

    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    /// The ticket that a roll in [0, 1] gives.
    static ItemInfo TicketForRoll(float roll);

private:
    void Inject(Injector& inject) override;

    Ref<InventoryManager> _inventoryManager;
};

/// One crafting item of a category.
class AbilityStrategy_RandomItem final : public AbilityStrategy {
public:
    static constexpr Rarity DEFAULT_RARITY_OF_ITEM = Rarity::Rare;
    static constexpr const char* DEFAULT_ITEM_TO_RETURN = "I_R_C1";

    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    /// The item that the ability gives now.
    ItemInfo DrawItem() const;

    std::string ItemCategory;

private:
    void Inject(Injector& inject) override;

    Ref<ItemManager> _itemManager;
    Ref<InventoryManager> _inventoryManager;
};

/// One rare crafting item, or now and then an epic one.
class AbilityStrategy_RareEpicItem final : public AbilityStrategy {
public:
    static constexpr const char* DEFAULT_ITEM_TO_RETURN = "I_R_C1";

    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    ItemInfo DrawItem() const;
    float EpicChanceInUse() const { return _epicChance; }

    float EpicChance = 0;

private:
    void Inject(Injector& inject) override;

    Ref<ItemManager> _itemManager;
    Ref<InventoryManager> _inventoryManager;
    float _epicChance = 0.1f;
};

/// An egg of a species the player has unlocked.
class AbilityStrategy_SpawnEgg final : public AbilityStrategy {
public:
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;

private:
    void Inject(Injector& inject) override;

    Ref<CollectionManager> _collectionManager;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
};

/// Chests of three rarities rise from the decoration.
class AbilityStrategy_SpawnMultiChests final : public AbilityStrategy {
public:
    static constexpr int DEFAULT_COMMON_AMOUNT = 2;
    static constexpr int DEFAULT_UNCOMMON_AMOUNT = 2;
    static constexpr int DEFAULT_RARE_AMOUNT = 1;
    static constexpr Vec2 SPAWN_OFFSET{0, 4};

    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    std::array<int, 3> Amounts() const { return {_commonAmount, _uncommonAmount, _rareAmount}; }

private:
    int _commonAmount = DEFAULT_COMMON_AMOUNT;
    int _uncommonAmount = DEFAULT_UNCOMMON_AMOUNT;
    int _rareAmount = DEFAULT_RARE_AMOUNT;
};

/// Moves the crab's board refreshes later.
class AbilityStrategy_ExtendGacha final : public AbilityStrategy {
public:
    bool LoadAbility(const DecorStatsItem& decorStatsItem) override;
    std::string GetLocalisationDescription() const override;
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    bool IsAbilityActionAvailable() const override;
    int64_t ExtensionAmount() const { return _extensionAmount; }

private:
    void Inject(Injector& inject) override;

    int64_t _extensionAmount = 43200;
    /// Absent where the crab's gacha is not bound.
    Ref<GachaManager> _gachaManager;
};

/// The common steps of the abilities that the player uses on something in the pond: the overlay opens,
/// the legal targets are marked, and a tap on one ends it with `AbilitySuccess`.
class TargetedAbilityStrategy : public AbilityStrategy {
public:
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    void DeactivateAbility() override;
    bool IsAbilityActionAvailable() const override { return LegalTargetCount() > 0; }
    bool IsListening() const { return _listening; }

protected:
    virtual int LegalTargetCount() const = 0;
    virtual void MarkTargets() {}
    virtual void UnmarkTargets() {}
    /// Closes the overlay, begins the decoration's new wait and ends the ability.
    void HandleAbilitySuccess();
    /// Closes the overlay and begins the decoration's new wait.
    void CloseAndRestart();
    void Inject(Injector& inject) override;

    Ref<GiftEntityPool> _giftEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    // The hubs mark the targets and show their tips. Where a hub is not loaded, the targets are marked
    // on the pond's things alone, and still take the tap.
    Ref<HudGiftViewController> _hudGiftViewController;
    Ref<HudEggSlotViewController> _hudEggSlotViewController;
    Ref<HudFishViewController> _hudFishViewController;
    Ref<HudFoodPotViewController> _hudFoodPotViewController;

private:
    bool _listening = false;
};

/// The common steps of the three abilities used on a gift: every gift that may take it is armed, and the
/// tapped one applies it.
class GiftAbilityStrategy : public TargetedAbilityStrategy {
protected:
    /// Not an event's gift.
    virtual bool IsLegalTarget(const GiftEntity& gift) const;
    virtual void Arm(GiftEntity& gift) = 0;
    /// Marks them all through the hub of the gifts.
    virtual void ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) = 0;

private:
    auto IsLegal() const {
        return [this](const GiftEntity& gift) { return IsLegalTarget(gift); };
    }
    int LegalTargetCount() const override;
    void MarkTargets() override;
    void UnmarkTargets() override;

    std::vector<Ref<GiftEntity>> _marked;
};

/// The tapped gift is copied and opened.
class AbilityStrategy_DuplicateChest final : public GiftAbilityStrategy {
private:
    void Arm(GiftEntity& gift) override;
    void ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) override;
};

/// The tapped gift becomes a hard coin, by chance, or coins.
class AbilityStrategy_GambleChest final : public GiftAbilityStrategy {
private:
    void Arm(GiftEntity& gift) override;
    void ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) override;
};

/// The tapped gift's reward rises a rarity.
class AbilityStrategy_UpgradeChest final : public GiftAbilityStrategy {
private:
    bool IsLegalTarget(const GiftEntity& gift) const override;
    void Arm(GiftEntity& gift) override;
    void ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) override;
};

/// The tapped egg is ready to hatch.
class AbilityStrategy_HurryEgg final : public TargetedAbilityStrategy {
private:
    int LegalTargetCount() const override;
    void MarkTargets() override;
    void UnmarkTargets() override;

    /// Unmarked whatever has become of them, so that an egg which grew ready meanwhile hatches on its tap.
    std::vector<Ref<EggSlotEntity>> _marked;
};

/// The common steps of the two abilities used on a fish. The tapped fish tells of itself with
/// `AbilitySuccess`, and ending the ability unmarks every fish.
class FishAbilityStrategy : public TargetedAbilityStrategy {
public:
    void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) override;
    void DeactivateAbility() override;

protected:
    virtual bool IsLegalTarget(const FishEntity& fish) const = 0;
    virtual void HandleFishAbilitySuccess(const Ref<FishEntity>& fish) = 0;
    /// Marks the legal fish through the hub of the fish, which shows a tip over each.
    virtual void MarkThroughHub() = 0;

private:
    auto IsLegal() const {
        return [this](const FishEntity& fish) { return IsLegalTarget(fish); };
    }
    int LegalTargetCount() const override;
    void MarkTargets() override;
    void UnmarkTargets() override;
    void OnFishTapped(const Ref<FishEntity>& fish) { HandleFishAbilitySuccess(fish); }
};

/// The tapped fish is hungry at once.
class AbilityStrategy_HurryFish final : public FishAbilityStrategy {
private:
    bool IsLegalTarget(const FishEntity& fish) const override;
    void HandleFishAbilitySuccess(const Ref<FishEntity>& fish) override;
    void MarkThroughHub() override;
};

/// The tapped fish grows up. One that had grown up already leaves the ability ready and its overlay open.
class AbilityStrategy_MatureFish final : public FishAbilityStrategy {
private:
    bool IsLegalTarget(const FishEntity& fish) const override;
    void HandleFishAbilitySuccess(const Ref<FishEntity>& fish) override;
    void MarkThroughHub() override;
};

/// The tapped pot gives its foods.
class AbilityStrategy_SpawnFood final : public TargetedAbilityStrategy {
private:
    int LegalTargetCount() const override;
    void MarkTargets() override;
    void UnmarkTargets() override;

    std::vector<Ref<FoodPotEntity>> _marked;
};

/// An ability with no targets, which is never offered.
class AbilityStrategyWithoutTargets : public TargetedAbilityStrategy {
private:
    int LegalTargetCount() const override { return 0; }
};

class AbilityStrategy_RefreshGifts final : public AbilityStrategyWithoutTargets {};
class AbilityStrategy_SpawnClam final : public AbilityStrategyWithoutTargets {};
class AbilityStrategy_UnlockBonusChests final : public AbilityStrategyWithoutTargets {};

} // namespace game
