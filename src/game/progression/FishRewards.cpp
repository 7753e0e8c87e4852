/*
 * Works out and hands over what the player earns for feeding a fish, releasing one and opening a
 * room, and reads the menu of a food pot. Feeding and releasing each compute points and pass them
 * to the shared GrantXP, which offers them to the registered handlers first. Releasing and room
 * opening also draw a list of items and drop it into the pond through the scene's spawner. The
 * draw for a release moves the counters and marks of _forcedItemManager, so it must run once for
 * each release and not as a preview.
 */
#include "game/progression/FishRewards.h"

#include "engine/render/Camera.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemManager.h"
#include "game/data/save/ForcedItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/missions/XPController.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/IRunningEvent.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"

namespace game {
namespace {

/// For each rarity of species, the chances of an ingredient of each rarity, from Common to Epic.
constexpr std::array<std::array<float, 4>, 4> ITEM_RARITY_DROP_BRACKETS_FOR_SPECIES_RARITY = {{
    {0.84f, 0.12f, 0.03f, 0.01f},
    {0.78f, 0.14f, 0.06f, 0.02f},
    {0.69f, 0.18f, 0.09f, 0.04f},
    {0.64f, 0.15f, 0.14f, 0.07f},
}};

/// Empty while no pond is loaded.
Ref<SceneEntitySpawner> Spawner(const Ref<GlobalEntitySpawner>& global) {
    return global ? global->GetSceneEntitySpawner() : nullptr;
}

std::string Texts(const std::vector<ItemInfo>& items) {
    std::vector<std::string> texts;
    for (const ItemInfo& item : items)
        texts.push_back(item.ToString());
    return fmt::format("{}", fmt::join(texts, ", "));
}

} // namespace

void FishRewardManagerBase::RegisterRewardOverride(const Ref<XPRewardHandler>& overrideHandler) {
    _handlers.push_back(overrideHandler);
}

// Removes each entry equal to the handler, so one call undoes even a double registration.
void FishRewardManagerBase::DeregisiterRewardOverride(const Ref<XPRewardHandler>& overrideHandler) {
    std::erase(_handlers, overrideHandler);
}

// Without a main camera the world position is passed on unchanged, so the points are still
// granted.
Vec2 FishRewardManagerBase::ScreenPositionOf(Vec2 worldPosition) {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
}

// Handlers are asked in the order of their registration, and the first to return true ends the
// method. If none does, the points go either to the controller or straight to the level, never to
// both.
void FishRewardManagerBase::GrantXP(const EntityStatsItem& fish, Vec2 fishWorldPosition, int xp) {
    const Vec2 screenPosition = ScreenPositionOf(fishWorldPosition);
    // A copy, since a handler may deregister itself.
    for (const Ref<XPRewardHandler>& handler : std::vector(_handlers))
        if (handler && handler->HandleXPReward(fish, screenPosition, xp))
            return;
    // The points fly from the fish to the bar.
    if (_xpController)
        _xpController->AddXPFromPositionAsync(xp, screenPosition).Forget();
    else
        _playerLevelManager->AddXp(xp);
}

void FishFeedRewardManager::Inject(Injector& inject) {
    inject(_collectionManager, _buffManager, _playerLevelManager, _sets);
    inject.Optional(_abilityManager);
    inject.Optional(_xpController);
}

float FishRewardManagerBase::AmplifyXPMultiplier(const std::string& setID) const {
    return _abilityManager ? _abilityManager->GetAmplifyXPMultiplier(setID) : 1.0f;
}

// The result is rounded up, so a fraction counts as a full point: base 5, amplify 1.25 and buff 1
// give 6.25 and so 7. An amplify of 1, the value without an ability manager, leaves the base as it
// is.
int FishFeedRewardManager::GetXPForFishFeed(const EntityStatsItem& fish) const {
    const float base = static_cast<float>(RequireRow(*_sets, fish.set)->baseXP);
    const float amplify = AmplifyXPMultiplier(fish.set);
    const float buff = _buffManager->GetMultiplier(BuffTypes::XP);
    return static_cast<int>(std::ceil(((amplify - 1) * base + base) * buff));
}

void FishFeedRewardManager::GiveRewardForFishFeed(const EntityStatsItem& fish, Vec2 fishWorldPosition) {
    GrantXP(fish, fishWorldPosition, GetXPForFishFeed(fish));
}

void FishReleaseRewardManager::Inject(Injector& inject) {
    inject(_playerLevelManager, _inventoryManager, _collectionManager, _itemManager, _forcedItemManager,
           _giftEntityPool, _mapManager, _buffManager, _craftingCostCalculator, _fishEntityPool);
    inject.Optional(_runningEvent);
    inject.Optional(_abilityManager);
    inject.Optional(_globalEntitySpawner);
    inject.Optional(_xpController);
}

bool FishReleaseRewardManager::IsOfRunningEvent(const EntityStatsItem& species) const {
    return _runningEvent && _runningEvent->IsEventSpeciesSet(species.set);
}

// The bonus joins only once the species' final milestone is reached. Decorations amplify the base
// alone, while the buff multiplies the whole sum: base 10, bonus 5, amplify 1.5 and buff 2 give (5
// + 10 + 5) * 2 = 40.
int FishReleaseRewardManager::GetXPForFishRelease(const std::string& speciesID) const {
    const float base = static_cast<float>(_collectionManager->GetBaseXPForSpecies(speciesID));
    const float bonus = _collectionManager->IsFinalMilestoneAchieved(speciesID)
                            ? static_cast<float>(_collectionManager->GetBonusXPForSpecies(speciesID))
                            : 0;
    const float amplify = AmplifyXPMultiplier(_collectionManager->GetSetFromSpeciesID(speciesID));
    const float buff = _buffManager->GetMultiplier(BuffTypes::XP);
    return static_cast<int>(std::ceil((bonus + base + (amplify - 1) * base) * buff));
}

void FishReleaseRewardManager::GiveRewardForFishRelease(const EntityStatsItem& fishData,
                                                        Vec2 fishWorldPosition) {
    GrantXP(fishData, fishWorldPosition, GetXPForFishRelease(fishData.id));
    const std::vector<ItemInfo> items = GetItemsForFishRelease(fishData);
    Log::Info("Release rewards for fish with ID: {} - ({})", fishData.id, Texts(items));
    if (const Ref<SceneEntitySpawner> spawner = Spawner(_globalEntitySpawner))
        spawner->SpawnGiftGroup(items, fishWorldPosition, GiftGroupAnimTypes::SpreadingAround,
                                IsOfRunningEvent(fishData));
    else
        Log::Error("FishReleaseRewardManager: there is no pond for the chest of {}", fishData.id);
}

// Stones take places in the chest rather than adding to it: with a count of 3 and 2 stones needed,
// one ingredient is drawn; with a count of 1, none is. The special item comes on top of the count.
std::vector<ItemInfo> FishReleaseRewardManager::GetItemsForFishRelease(const EntityStatsItem& speciesInfo) {
    const int count = GetCraftingItemRewardCountForFishRelease(speciesInfo);
    const int stones = std::min(GetNumberOfSummoningStonesToForce(speciesInfo.set), count);
    std::vector<ItemInfo> items;
    for (int stone = 0; stone < stones; ++stone)
        items.push_back(ItemInfo::SummoningStone(speciesInfo.set, 1));
    for (int item = stones; item < count; ++item) {
        items.push_back(GetCraftingItemForFishRelease(speciesInfo.set, speciesInfo.Rarity()));
        _forcedItemManager->IncrementConsecutiveNormalChestCount();
    }
    if (auto special = TryGetSpecialItemForFishRelease(speciesInfo))
        items.push_back(*special);
    return items;
}

int FishReleaseRewardManager::GetCraftingItemRewardCountForFishRelease(
    const EntityStatsItem& speciesInfo) const {
    if (_craftingCostCalculator->IsEventActive(speciesInfo))
        return CRAFTING_ITEM_COUNT_FOR_EVENT_SET_DURING_EVENT;
    if (_playerLevelManager->PlayerLevel() <= 1)
        return CRAFTING_ITEM_COUNT_LEVEL_1;
    const std::array<float, 3> chances = GetCurrentChestChancesForSetID(speciesInfo.set);
    const float roll = Random::Value();
    float sum = 0;
    for (size_t size = 0; size < chances.size(); ++size) {
        sum += chances[size];
        if (roll <= sum)
            return static_cast<int>(size) + 1;
    }
    // Reached when float rounding leaves the sum just under a roll close to 1.
    return MAX_CRAFTING_ITEMS;
}

// Stones in the inventory and fish of the set in the scene are weighed against three times the
// population limit. With 9 owned and a limit of 6, the share is 9 / 18 = 0.5, and from level 3 on
// the chances are 0.3, 0.4 and 0.3. Without the clamp, a share above 1 would make the last chance
// negative.
std::array<float, 3>
FishReleaseRewardManager::GetCurrentChestChancesForSetID(const std::string& setID) const {
    const float owned = static_cast<float>(_inventoryManager->GetSummoningStoneCountForSetID(setID) +
                                           _fishEntityPool->GetInSceneFishCount({}, setID));
    const float share =
        std::clamp(owned / (static_cast<float>(_mapManager->CurrentMaxPopulation()) * POPULATION_MULTIPLIER),
                   0.0f, 1.0f);
    const float second =
        _playerLevelManager->PlayerLevel() < 3 ? SECOND_CHEST_CHANCE_LEVEL_2 : SECOND_CHEST_CHANCE;
    return {share * FIRST_AND_LAST_CHEST_COMBINED_CHANCE, second,
            (1 - share) * FIRST_AND_LAST_CHEST_COMBINED_CHANCE};
}

// Stones that still lie in gifts count as well, or several releases in a row would force more than
// are needed. One in the inventory and none in gifts leaves 1 to force; a surplus gives 0.
int FishReleaseRewardManager::GetNumberOfSummoningStonesToForce(const std::string& setID) const {
    const std::string stone = ItemInfo::SummoningStone(setID, 1).ID();
    return std::max(0, MIN_SUMMONING_STONE_COUNT - _inventoryManager->GetSummoningStoneCountForSetID(setID) -
                           _giftEntityPool->GetEntityCountForContents(stone));
}

// The species picks the row and the roll the column: in the row that starts with 0.84 and 0.12, a
// roll of 0.9 passes 0.84 and stops at 0.96, the second rarity. The enum's values serve as
// indices, so their order must match the table, and at() throws beyond the fourth row.
Rarity FishReleaseRewardManager::GetWeightedRandomItemRarityForSpeciesRarity(Rarity speciesRarity) {
    const auto& brackets =
        ITEM_RARITY_DROP_BRACKETS_FOR_SPECIES_RARITY.at(static_cast<size_t>(speciesRarity));
    const float roll = Random::Value();
    float sum = 0;
    for (size_t rarity = 0; rarity < brackets.size(); ++rarity) {
        sum += brackets[rarity];
        if (sum > roll)
            return static_cast<Rarity>(rarity);
    }
    return Rarity::Common;
}

// The drawn rarity is an upper limit: when the set has no item of it, the next lower one is tried,
// down to index 0, and then the default item is given. The counter is an int so that it can fall
// below 0 and end the loop.
ItemInfo FishReleaseRewardManager::GetCraftingItemForFishRelease(const std::string& setID,
                                                                 Rarity speciesRarity) const {
    for (int rarity = static_cast<int>(GetWeightedRandomItemRarityForSpeciesRarity(speciesRarity));
         rarity >= 0; --rarity)
        if (auto item = _itemManager->GetRandomItemForSetIDAndRarity(setID, static_cast<Rarity>(rarity)))
            return *item;
    return ItemInfo(DEFAULT_ITEM_REWARD);
}

// At most one special item comes out, and the order of the tests is the priority: ticket, then
// hard currency, then soft currency. Only the kind that is given is marked; another that was also
// due is left for a later release.
std::optional<ItemInfo>
FishReleaseRewardManager::TryGetSpecialItemForFishRelease(const EntityStatsItem& speciesInfo) {
    const bool ofEvent = IsOfRunningEvent(speciesInfo);
    if (ofEvent && _forcedItemManager->CanForceEventTicketItem()) {
        _forcedItemManager->MarkEventTicketChestForced();
        return ItemInfo::EventTicket(TICKET_AMOUNT_IN_SPECIAL_CHEST);
    }
    if (!ofEvent && _forcedItemManager->CanForceTicketItem()) {
        _forcedItemManager->MarkTicketChestForced();
        return ItemInfo::Ticket(TICKET_AMOUNT_IN_SPECIAL_CHEST);
    }
    if (_forcedItemManager->CanForceHCItem()) {
        _forcedItemManager->MarkHCChestForced();
        return ItemInfo::HardCurrency(HC_VALUE_IN_SPECIAL_CHEST);
    }
    if (_forcedItemManager->CanForceSCItem()) {
        const ItemInfo reward = GetSCRewardForFishRelease(speciesInfo.set);
        _forcedItemManager->MarkSCChestForced();
        return reward;
    }
    return std::nullopt;
}

// A set whose food costs 15 pays 30; a cost of 0 or less pays the default instead.
ItemInfo FishReleaseRewardManager::GetSCRewardForFishRelease(const std::string& setID) const {
    const int foodCost = _itemManager->GetBaseFoodCostForSet(setID);
    return ItemInfo::SoftCurrency(foodCost < 1 ? DEFAULT_SC_FOR_SPECIAL_CHEST
                                               : foodCost * FOOD_COST_SC_MULTIPLIER);
}

const std::map<int, std::vector<ItemInfo>>& RoomUnlockRewardManager::ROOM_UNLOCK_REWARD_OVERRIDES() {
    // The second room brings the decoration that the tutorial has placed, and an egg of the pond's first
    // uncommon fish, whose wait the tutorial teaches to hurry.
    static const std::map<int, std::vector<ItemInfo>> overrides = {
        {2, {ItemInfo("I_D2_009", 1), ItemInfo("I_E_003", 1)}}};
    return overrides;
}

void RoomUnlockRewardManager::Inject(Injector& inject) {
    inject(_itemManager, _gameData);
    inject.Optional(_globalEntitySpawner);
}

// Call this after the room has been added to the save data, since the draw goes by the size of
// unlockedRoomSet; roomID itself serves only the log.
void RoomUnlockRewardManager::GiveRewardForRoomUnlock(int roomID, Vec2 roomCenter) {
    const std::vector<ItemInfo> items = GetItemsForRoomUnlock(roomID);
    Log::Info("Unlock rewards for room with ID: {} - ({})", roomID, Texts(items));
    if (const Ref<SceneEntitySpawner> spawner = Spawner(_globalEntitySpawner))
        spawner->SpawnGiftGroup(items, roomCenter, GiftGroupAnimTypes::SpreadingAround, false);
    else
        Log::Error("RoomUnlockRewardManager: there is no pond for the rewards of room {}", roomID);
}

// A size of 2 finds the fixed pair; a size without an entry, such as 3, leads to the random draw
// of two common items and one uncommon.
std::vector<ItemInfo> RoomUnlockRewardManager::GetItemsForRoomUnlock(int) const {
    // The rooms open in a fixed order, so their number counts, and not which one it was.
    const int unlockedRooms = static_cast<int>(_gameData->mapData.unlockedRoomSet.size());
    const auto fixed = ROOM_UNLOCK_REWARD_OVERRIDES().find(unlockedRooms);
    if (fixed != ROOM_UNLOCK_REWARD_OVERRIDES().end())
        return fixed->second;
    return GetRandomItemsForRarities({ROOM_UNLOCK_REWARD_RARITYS.begin(), ROOM_UNLOCK_REWARD_RARITYS.end()});
}

std::map<Rarity, OrderedMap<std::string, ItemInfo>>
RoomUnlockRewardManager::GetRewardPools(const std::vector<Rarity>& rarities) const {
    std::map<Rarity, OrderedMap<std::string, ItemInfo>> pools;
    // The test builds a pool once even when its rarity is listed twice, as Common is for a room.
    for (const Rarity rarity : rarities)
        if (!pools.contains(rarity))
            pools[rarity] = _itemManager->GetCraftingItemsForUnlockedSpecies({}, rarity, false);
    return pools;
}

// Each listed rarity gets a draw of its own, so two Common draws can yield the same item. The
// result is shorter than the request when a pool is empty.
std::vector<ItemInfo>
RoomUnlockRewardManager::GetRandomItemsForRarities(const std::vector<Rarity>& rarities) const {
    const auto pools = GetRewardPools(rarities);
    std::vector<ItemInfo> items;
    for (const Rarity rarity : rarities) {
        const auto& pool = pools.at(rarity);
        if (pool.empty())
            continue;
        std::vector<ItemInfo> choices;
        for (const auto& [id, item] : pool)
            choices.push_back(item);
        items.push_back(choices[Random::Index(choices.size())].Single());
    }
    return items;
}

// The menu keeps the order and any repeats of the table's list.
std::vector<std::string> FoodCalculator::GetFoodSpotFoodMenu(const std::string& foodSpotID) const {
    std::vector<std::string> menu;
    for (const FoodPotItem& food : RequireRow(*_foodPots, foodSpotID)->foodList)
        menu.push_back(food.itemID);
    return menu;
}

} // namespace game
