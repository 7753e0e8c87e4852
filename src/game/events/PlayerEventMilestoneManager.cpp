/*
 * Builds and keeps the reward track of a running event. A start stores the event's save record,
 * draws rewards if none are saved, turns table rows and saved rewards into nodes, and works out
 * each node's claim state from the experience and the player's collection. Saved rewards and nodes
 * run in parallel by index, and a node's ID serves as that index in a claim. A claim begins at the
 * node, which calls back into the manager to mark the save and pay out.
 */
#include "game/events/PlayerEventMilestoneManager.h"

#include "extensions/collections/ListExtensions.h"
#include "foundation/TimeManager.h"
#include "foundation/constants/ItemNameConstants.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EventMilestoneItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

#include <deque>

namespace game {

// Flips the state before calling the action, so a second press, or a call from within the action,
// finds Claimed and pays nothing. Without an action only the state changes.
bool PlayerEventMilestoneNodeData::ClaimReward() {
    if (RewardClaimState != MilestoneRewardClaimStates::ToClaim)
        return false;
    RewardClaimState = MilestoneRewardClaimStates::Claimed;
    if (OnClaimRewardAction)
        OnClaimRewardAction(ID);
    return true;
}

std::shared_ptr<PlayerEventMilestoneManager> PlayerEventMilestoneManager::Factory::Create() {
    return OwningContext()->Create<PlayerEventMilestoneManager>();
}

void PlayerEventMilestoneManager::Inject(Injector& inject) {
    inject(_milestoneTable, _setTable, _craftingItemTable, _decorTable, _timeManager, _itemLocalizer,
           _localisationProvider, _inventoryManager, _collectionManager, _abilityStrategyFactory);
}

Task<> PlayerEventMilestoneManager::ManualStart(std::shared_ptr<PlayerEventStrategy> strategy,
                                                std::shared_ptr<PlayerEventConfig> eventConfig,
                                                CancellationToken token) {
    co_await ManualStartWithData(strategy->DataHelper(), std::move(eventConfig), token);
}

// Can run again for the same event: saved rewards are kept, and only nodes and states are rebuilt.
// MakeNodeData needs the saved list, and the refresh after it needs both the list and the nodes.
// The event record is stored before the first wait, so HasEvent turns true earlier than IsBuilt.
Task<> PlayerEventMilestoneManager::ManualStartWithData(std::shared_ptr<PlayerEventDataHelper> dataHelper,
                                                        std::shared_ptr<PlayerEventConfig> eventConfig,
                                                        CancellationToken token) {
    _eventConfig = std::move(eventConfig);
    _eventDataHelper = std::move(dataHelper);

    const Rows rows = co_await _milestoneTable->GetAllItems(token);
    token.ThrowIfCancelled();
    // An empty table must stop here: the empty draw would be saved, and would then be too short
    // for the filled table at the next start.
    if (rows.empty())
        throw std::invalid_argument("EventMilestone table not loaded");
    if (!_eventConfig->progress)
        throw std::invalid_argument("EventMilestone bucket data is null");

    if (!_eventConfig->milestone) {
        // Saved only once it is whole, so that a failed draw leaves the event without a track.
        auto milestone = std::make_shared<PlayerEventMilestone>();
        milestone->rewardItemList = co_await GenerateRewards(rows, token);
        _eventConfig->milestone = milestone;
    }
    token.ThrowIfCancelled();
    MakeNodeData(rows, SavedRewards());
    RefreshMilestoneUnlockState(_eventConfig);
}

// Refers into the save record, so changing an entry changes the save. The milestone record must
// exist; a missing list within it becomes an empty one.
std::vector<PlayerEventMilestoneReward>& PlayerEventMilestoneManager::SavedRewards() const {
    auto& milestone = _eventConfig->milestone;
    if (!milestone->rewardItemList)
        milestone->rewardItemList.emplace();
    return *milestone->rewardItemList;
}

// Draws one reward per table row, in row order, so that entry i belongs to row i. The rows are
// taken by value because the coroutine still reads them after its waits.
Task<std::vector<PlayerEventMilestoneReward>>
PlayerEventMilestoneManager::GenerateRewards(Rows rows, CancellationToken token) {
    const auto set = co_await _setTable->GetItem(_eventDataHelper->EventSpeciesSetID(), token);
    token.ThrowIfCancelled();
    if (!set)
        throw std::invalid_argument("Species Set not found for Set ID: " +
                                    _eventDataHelper->EventSpeciesSetID());
    const auto allItems = co_await _craftingItemTable->GetAllItems(token);
    token.ThrowIfCancelled();

    std::vector<std::shared_ptr<CraftingItem>> kept;
    for (const auto& item : allItems) {
        std::vector<std::string> groups;
        const auto category = foundation::ItemNameConstants::GetCategoryForItem(item->id, groups);
        if (category == foundation::ItemCategories::Gems || category == foundation::ItemCategories::Shells)
            kept.push_back(item);
    }

    // This order is the index order of both pools, and a row's rarity is cast to that index below.
    // It must match the numbering of the Rarity values, and rows may carry only these four.
    constexpr std::array rarities{Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::Epic};
    std::array<std::optional<std::string>, rarities.size()> speciesPool;
    std::array<std::deque<std::shared_ptr<CraftingItem>>, rarities.size()> itemPool;
    for (size_t r = 0; r < rarities.size(); ++r) {
        // The first species of the rarity in the set's sorted order wins, so two Species rows of
        // equal rarity name the same one. A rarity without a species is an error only if a row
        // asks for it.
        for (const auto& species : set->SortedSpeciesInSet()) {
            if (species->Rarity() == rarities[r]) {
                speciesPool[r] = species->id;
                break;
            }
        }
        std::vector<std::shared_ptr<CraftingItem>> ofRarity;
        for (const auto& item : kept)
            if (item->Rarity() == rarities[r])
                ofRarity.push_back(item);
        for (const auto& item : extensions::Shuffle(ofRarity))
            itemPool[r].push_back(item);
    }

    // Empty entries are passed over, so that a blank in the event's list never becomes a reward.
    std::vector<std::string> rewardDecors;
    for (const std::string& decor : _eventConfig->RewardDecors())
        if (!decor.empty())
            rewardDecors.push_back(decor);
    size_t nextRewardDecor = 0;

    std::vector<PlayerEventMilestoneReward> rewards;
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        const auto r = static_cast<size_t>(row->RewardRarity());
        PlayerEventMilestoneReward reward;
        reward.itemAmount = 1;
        if (row->rewardType == "Species") {
            if (!speciesPool[r])
                throw std::invalid_argument("No " + EnumName(row->RewardRarity()) + " species in set " +
                                            set->id + " for event milestone " + row->ID());
            reward.itemID = *speciesPool[r];
        } else if (row->rewardType == "FoodDecor") {
            if (!_eventDataHelper->FirstEventDecorItem())
                throw std::invalid_argument("No first event decoration for event milestone " + row->ID());
            reward.itemID = _eventDataHelper->FirstEventDecorItem()->id;
        } else if (row->rewardType == "CraftingItem") {
            auto& pool = itemPool[r];
            if (pool.empty())
                throw std::invalid_argument("No " + EnumName(row->RewardRarity()) +
                                            " gem or shell for event milestone " + row->ID());
            // The item returns to the end of its queue, so it repeats only after the others of its
            // rarity have been given. With A, B and C queued, four rows receive A, B, C, A.
            const auto item = pool.front();
            pool.pop_front();
            pool.push_back(item);
            reward.itemID = item->id;
            // As many as the target value covers, rounded down but at least one: a target of 50
            // gives 2 of an item worth 20, and a target of 10 gives 1. An item worth 0 also gives
            // 1, without a division by zero.
            reward.itemAmount = std::max(1, item->HCValue() == 0 ? 0 : row->targetHCValue / item->HCValue());
        } else if (row->rewardType == "AbilityDecor" && nextRewardDecor < rewardDecors.size()) {
            // Each entry of the event's list is used once, in order. When the list has run out, a
            // further AbilityDecor row takes the row's own fallback below, as an unknown reward
            // type does.
            reward.itemID = rewardDecors[nextRewardDecor++];
        } else {
            reward.itemID = row->rewardForTest;
        }
        ids.push_back(reward.itemID);
        rewards.push_back(std::move(reward));
    }
    Log::Info("Generate Event Milestone Rewards: {}", Text::Join(ids, ", "));
    co_return rewards;
}

// Pairs row i with saved reward i. Surplus rewards are ignored, while too few throw before the old
// nodes are dropped. New nodes start as NotReach, so the callers follow with
// RefreshMilestoneUnlockState.
void PlayerEventMilestoneManager::MakeNodeData(const Rows& rows,
                                               const std::vector<PlayerEventMilestoneReward>& rewards) {
    if (rewards.size() < rows.size())
        throw std::invalid_argument(fmt::format("The event's saved milestones number {}, and its table {}",
                                                rewards.size(), rows.size()));
    _nodeDataList.clear();
    _maxExp = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        auto node = std::make_shared<PlayerEventMilestoneNodeData>();
        node->RewardItem = ItemInfo(rewards[i].itemID, rewards[i].itemAmount);
        // A running sum: steps of 0, 100 and 150 give totals of 0, 100 and 250, and the last one
        // remains as the track's maximum.
        _maxExp += row->incrementalXP;
        node->RewardItemName = _itemLocalizer->GetLocalisedNameForItem(node->RewardItem);
        if (node->RewardItem.ItemType() == ItemType::Decor) {
            const auto decor = _decorTable->GetItemSynchronous(node->RewardItem.ID());
            if (!decor)
                throw std::invalid_argument("Unknown decoration " + node->RewardItem.ID() +
                                            " for event milestone " + row->ID());
            node->RewardItemRarity = decor->Rarity();
            node->RewardItemName = _localisationProvider->GetString(NEW_DECORATION_LOCALISATION_KEY);
            if (decor->IsAbilityDecor())
                if (const auto ability = _abilityStrategyFactory->CreateAbiliyStrategy(*decor))
                    node->RewardItemName += "\n" + ability->GetLocalisationDescription();
        } else {
            node->RewardItemRarity = row->RewardRarity();
        }
        // Claims use this ID as an index into nodes and saved rewards, so the table's ids must
        // count up from 0 in row order.
        node->ID = row->id;
        node->IncrementalExp = row->incrementalXP;
        node->TotalExp = _maxExp;
        // The callback holds a plain pointer to this manager, so a node that is still shared
        // elsewhere must not be claimed once the manager is gone.
        node->OnClaimRewardAction = [this](int id) { OnClaimRewardHandle(id); };
        _nodeDataList.push_back(std::move(node));
    }
}

bool PlayerEventMilestoneManager::IsSpeciesReward(const PlayerEventMilestoneNodeData& node) const {
    return node.RewardItem.ItemType() == ItemType::Species;
}

int PlayerEventMilestoneManager::CurrentExp() const {
    return _eventConfig && _eventConfig->progress ? _eventConfig->progress->eventXP : 0;
}

int PlayerEventMilestoneManager::CurrentLevel() const {
    return _eventConfig && _eventConfig->progress ? _eventConfig->progress->eventLevel : 0;
}

// Experience since the current level's threshold: with totals of 0, 100 and 250, level 1 and 130
// experience give 30. A saved level beyond the track is measured from the last node.
int PlayerEventMilestoneManager::CurrentXpThisLevel() const {
    const int level = CurrentLevel();
    if (level == 0)
        return CurrentExp();
    return CurrentExp() - _nodeDataList.at(static_cast<size_t>(std::min(level, MaxLevel())))->TotalExp;
}

// Gives the step that leads up to the level. Levels outside the track are clamped to its ends, so
// the throw is reached only when there are no nodes.
int PlayerEventMilestoneManager::GetXPRequiredForLevel(int targetLevel) const {
    const int level = std::clamp(targetLevel, 0, std::max(0, MaxLevel()));
    if (static_cast<size_t>(level) >= _nodeDataList.size())
        throw std::logic_error(
            fmt::format("Unable to calculate Event XP required for level {}. Higher than Max Level :{}",
                        targetLevel, _nodeDataList.size()));
    return _nodeDataList[static_cast<size_t>(level)]->IncrementalExp;
}

// Past the end each level costs the last step again: if level 4 is the last, with a total of 500
// and a step of 100, level 6 needs 500 + 2 * 100 = 700. A negative level throws.
int PlayerEventMilestoneManager::GetTotalXPRequiredForLevel(int targetLevel) const {
    if (!_nodeDataList.empty() && targetLevel > MaxLevel()) {
        const auto& last = *_nodeDataList.back();
        return last.TotalExp + last.IncrementalExp * (targetLevel - MaxLevel());
    }
    if (targetLevel < 0 || static_cast<size_t>(targetLevel) >= _nodeDataList.size())
        throw std::logic_error(
            fmt::format("Unable to calculate Total Event XP required for level {}. Higher than Max Level :{}",
                        targetLevel, _nodeDataList.size()));
    return _nodeDataList[static_cast<size_t>(targetLevel)]->TotalExp;
}

std::optional<ItemInfo> PlayerEventMilestoneManager::GetRewardForMilestone(int milestoneLevel) const {
    if (milestoneLevel < 0 || static_cast<size_t>(milestoneLevel) >= _nodeDataList.size())
        return std::nullopt;
    return _nodeDataList[static_cast<size_t>(milestoneLevel)]->RewardItem;
}

bool PlayerEventMilestoneManager::HasMilestoneToClaim() const {
    return std::ranges::any_of(_nodeDataList, [](const auto& node) {
        return node->RewardClaimState == MilestoneRewardClaimStates::ToClaim;
    });
}

int PlayerEventMilestoneManager::GetCountdownTime() const {
    if (!_eventConfig || !_eventConfig->calendarConfig)
        return 0;
    return static_cast<int>(_eventConfig->calendarConfig->endTime - _timeManager->GetCurrentTimestamp());
}

// Derives every state afresh: a saved claim wins, then the experience is compared with the node's
// total, and for a species the collection has the last word. The reward list is only read, so a
// species counted as claimed through the collection is judged again next time.
void PlayerEventMilestoneManager::RefreshMilestoneUnlockState(
    const std::shared_ptr<PlayerEventConfig>& eventConfig) {
    const auto& rewards = *eventConfig->milestone->rewardItemList;
    const int eventXP = eventConfig->progress->eventXP;
    for (size_t i = 0; i < _nodeDataList.size(); ++i) {
        auto& node = *_nodeDataList[i];
        if (rewards.at(i).claimed) {
            node.RewardClaimState = MilestoneRewardClaimStates::Claimed;
            continue;
        }
        node.RewardClaimState = eventXP >= node.TotalExp ? MilestoneRewardClaimStates::ToClaim
                                                         : MilestoneRewardClaimStates::NotReach;
        if (!IsSpeciesReward(node))
            continue;
        const std::string& species = node.RewardItem.ID();
        // Reaching the milestone marks the species before any press on the button. The unlock
        // level is read afterwards, so that it can reflect this mark.
        if (node.RewardClaimState == MilestoneRewardClaimStates::ToClaim)
            _collectionManager->MarkSpeciesUnlocked(species);
        // A species that the player has unlocked already, here or elsewhere, has nothing left to give.
        if (_collectionManager->GetSpeciesUnlockLevel(species) > SpeciesUnlockLevel::ReadyToUnlock)
            node.RewardClaimState = MilestoneRewardClaimStates::Claimed;
    }
}

void PlayerEventMilestoneManager::OnViewOpen() {
    RefreshSpeciesClaimStates();
    RefreshNodeExpActivity();
}

// Picks up species discovered since the last refresh and records the claim in the save. Unlike a
// press on the button, it runs no claim action.
void PlayerEventMilestoneManager::RefreshSpeciesClaimStates() {
    if (!_eventConfig)
        return;
    auto& rewards = SavedRewards();
    for (const auto& node : _nodeDataList) {
        if (node->RewardClaimState == MilestoneRewardClaimStates::Claimed || !IsSpeciesReward(*node))
            continue;
        if (_collectionManager->GetSpeciesUnlockLevel(node->RewardItem.ID()) !=
            SpeciesUnlockLevel::Discovered)
            continue;
        node->RewardClaimState = MilestoneRewardClaimStates::Claimed;
        rewards.at(static_cast<size_t>(node->ID)).claimed = true;
    }
}

// The current milestone and the next one show their experience: at level 3, nodes 3 and 4.
void PlayerEventMilestoneManager::RefreshNodeExpActivity() {
    const int level = CurrentLevel();
    for (const auto& node : _nodeDataList)
        node->ExpVisible = node->ID == level || node->ID == level + 1;
}

void PlayerEventMilestoneManager::ClaimAllRewards() {
    for (const auto& node : _nodeDataList)
        node->ClaimReward();
}

void PlayerEventMilestoneManager::OnClaimRewardHandle(int id) {
    SavedRewards().at(static_cast<size_t>(id)).claimed = true;
    const ItemInfo& item = _nodeDataList.at(static_cast<size_t>(id))->RewardItem;
    // The player finishes unlocking a species on its page, which the track's screen opens.
    if (item.ItemType() == ItemType::Species)
        _collectionManager->MarkSpeciesUnlocked(item.ID());
    else
        _inventoryManager->TryModifyAmount(item);
}

// The last node whose total fits gives the level, which relies on totals that never fall along the
// track: with 0, 100 and 250, an amount of 120 gives level 1. The states are worked out again only
// when the level changes.
void PlayerEventMilestoneManager::DebugSetExp(int exp) {
    _eventConfig->progress->eventXP = exp;
    std::optional<int> level;
    for (const auto& node : _nodeDataList)
        if (node->TotalExp <= exp)
            level = node->ID;
    if (level && *level != _eventConfig->progress->eventLevel) {
        _eventConfig->progress->eventLevel = *level;
        RefreshMilestoneUnlockState(_eventConfig);
    }
}

// A reached reward can be claimed again afterwards, but a species unlocked already goes straight
// back to Claimed in the refresh.
void PlayerEventMilestoneManager::DebugResetClaimState() {
    for (auto& reward : SavedRewards())
        reward.claimed = false;
    RefreshMilestoneUnlockState(_eventConfig);
}

Task<> PlayerEventMilestoneManager::DebugResetRewardItems(CancellationToken token) {
    const Rows rows = co_await _milestoneTable->GetAllItems(token);
    token.ThrowIfCancelled();
    // The right side is evaluated first, so a failed draw leaves the old rewards in place. The
    // nodes must be rebuilt next, since they hold their own item and amount.
    SavedRewards() = co_await GenerateRewards(rows, token);
    MakeNodeData(rows, SavedRewards());
    RefreshMilestoneUnlockState(_eventConfig);
}

} // namespace game
