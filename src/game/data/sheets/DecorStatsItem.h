#pragma once

#include "game/data/sheets/AquapediaData.h"
#include "game/data/sheets/TableRow.h"

namespace game {

class DecorSetStatsItem;

enum class DecorYieldType { None, Currency, Food, Ability };

/// One decoration.
class DecorStatsItem final : public TableRow<IAquapediaCardData> {
public:
    struct Upgrade {
        static void Describe(Fields<Upgrade>& fields);

        /// In fusion points.
        int cost = 0;
        /// The yield once this step is passed.
        int quantity = 0;
    };

    static void Describe(Fields<DecorStatsItem>& fields);

    /// Works out everything that follows from the stored fields.
    void SetupInternals();

    game::Rarity Rarity() const { return _rarity; }
    /// Before any upgrade. A placeholder for a decoration that lends an ability.
    const ItemInfo& Yield() const { return _yield; }
    const ItemInfo& BuyValue() const { return _buyValue; }
    game::DecorYieldType DecorYieldType() const { return _decorYieldType; }
    /// "009" for "I_D2_009" and for "I_ED2_009".
    const std::string& IDWithoutPrefix() const { return _idWithoutPrefix; }
    /// The name of each stage's sprite in the atlas `setID`.
    const std::vector<std::string>& SpritePaths() const { return _spritePaths; }
    int StageCount() const { return static_cast<int>(upgrades.size()) + 1; }
    bool IsUpgradeable() const { return !upgrades.empty(); }
    bool IsAbilityDecor() const { return _decorYieldType == game::DecorYieldType::Ability; }
    const std::vector<Upgrade>& Upgrades() const { return upgrades; }
    /// Takes the `upgradeCount` of a saved decoration. Throws past the last step.
    int GetYieldAmountForUpgradeLevel(int upgradeCount) const;

    bool IsDiscovered() const { return _isDiscovered; }
    void SetIsDiscovered(bool isDiscovered) { _isDiscovered = isDiscovered; }
    bool IsVisited() const { return _isVisited; }
    void SetIsVisited(bool isVisited) { _isVisited = isVisited; }
    /// Null until `SpeciesReference` has started.
    std::shared_ptr<DecorSetStatsItem> SetDetails() const { return _setDetails.lock(); }
    void SetSetDetails(const std::shared_ptr<DecorSetStatsItem>& details) { _setDetails = details; }
    int Index() const override { return _index; }
    void SetIndex(int index) { _index = index; }

    int Height() const override { return cardHeight; }
    int Width() const override { return cardWidth; }
    int DisplayOrder() const override { return displayOrder; }
    std::string ToString() const { return "Decor(" + id + ")"; }

    std::string setID;
    /// A text key, as is `description`.
    std::string name;
    std::string sciName;
    std::string description;
    std::string rarity;
    std::string buyValue;
    std::string yieldType;
    /// Seconds from one yield to the next.
    int cooldown = 0;
    int yield = 0;
    int displayOrder = 0;
    int cardWidth = 0;
    int cardHeight = 0;
    /// The fusion points that it gives when another decoration consumes it.
    int fusionXPGiven = 0;
    std::vector<Upgrade> upgrades;
    bool isEvent = false;
    std::string abilityID;
    std::string decorYieldCategory;
    /// A JSON object that sets the four ability arguments below.
    std::string argsJson;

    std::vector<std::string> items;
    int payLoad = 0;
    std::string setId;
    float multiplier = 0;

private:
    void NameSprites();

    game::Rarity _rarity = game::Rarity::Common;
    ItemInfo _yield;
    ItemInfo _buyValue;
    game::DecorYieldType _decorYieldType = game::DecorYieldType::None;
    std::string _idWithoutPrefix;
    std::vector<std::string> _spritePaths;
    std::weak_ptr<DecorSetStatsItem> _setDetails;
    int _index = -1;
    bool _isDiscovered = false;
    bool _isVisited = false;
};

} // namespace game
