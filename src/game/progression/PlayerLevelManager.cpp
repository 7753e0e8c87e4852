/*
 * Turns points into levels, pays the rewards of each level and tells the rest of the game. Level
 * and points are held twice, in the members and in the public profile. OnCreated reads them from
 * the profile, and from then on the three setters write both sides, so changes must go through
 * them. AddXp needs the table that ManualStart loads: with no rows MaxLevel is 0, and the player
 * would be put at level 0.
 */
#include "game/progression/PlayerLevelManager.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/data/sheets/LevelUpDataItem.h"
#include "game/progression/InventoryManager.h"

namespace game {

void PlayerLevelManager::Inject(Injector& inject) {
    inject(_publicData, _levelDatabase, _inventoryManager, _analyticsManager);
}

void PlayerLevelManager::OnCreated() {
    _xpThisLevel = _publicData->xpThisLevel;
    _playerLevel = _publicData->level;
    _xpOverflow = _publicData->xpOverflow;
}

Task<> PlayerLevelManager::ManualStart(CancellationToken token) {
    auto rows = co_await _levelDatabase->GetAllItems(token);
    // Checked after the wait, so that a cancelled start leaves the table as it was.
    token.ThrowIfCancelled();
    // RowFor finds a row by its position and not by its level field, so the rows must be in order,
    // start at level 1 and have no gaps.
    std::ranges::stable_sort(rows, {}, &LevelUpDataItem::level);
    _levelOrderedLevelData = std::move(rows);
}

void PlayerLevelManager::CleanUp() {
    _levelOrderedLevelData.clear();
}

void PlayerLevelManager::SetPlayerLevel(int level) {
    _playerLevel = _publicData->level = level;
}

void PlayerLevelManager::SetXpThisLevel(int xp) {
    _xpThisLevel = _publicData->xpThisLevel = xp;
}

void PlayerLevelManager::SetXpOverflow(int xp) {
    _xpOverflow = _publicData->xpOverflow = xp;
}

const LevelUpDataItem& PlayerLevelManager::RowFor(int level) const {
    // With 10 rows, level 3 reads index 2, and level 12 is held at index 9. Level 0 gives -1,
    // which turns into a huge index in the cast, and at() throws.
    const int position = level < MaxLevel() ? level - 1 : MaxLevel() - 1;
    return *_levelOrderedLevelData.at(static_cast<size_t>(position));
}

int PlayerLevelManager::GetXPRequiredForLevel(int level) const {
    return RowFor(level).xpRequired;
}

const std::vector<ItemInfo>& PlayerLevelManager::GetRewardsForLevel(int level) const {
    return RowFor(level).Rewards();
}

int PlayerLevelManager::TotalXpRequiredToReachNextLevel() const {
    return RowFor(PlayerLevel() + 1).xpRequired;
}

float PlayerLevelManager::ProgressToNextLevel() const {
    return static_cast<float>(XpThisLevel()) / static_cast<float>(TotalXpRequiredToReachNextLevel());
}

int PlayerLevelManager::RemainingXPToReachNextLevel() const {
    // At the last level AddXp keeps XpThisLevel at 0, so what remains is measured against the
    // overflow instead.
    if (PlayerLevel() < MaxLevel())
        return TotalXpRequiredToReachNextLevel() - XpThisLevel();
    return _levelOrderedLevelData.at(_levelOrderedLevelData.size() - 1)->xpRequired - XpOverflow();
}

void PlayerLevelManager::AddXp(int xp) {
    const int previousLevel = PlayerLevel();
    // Added in 64 bits and then clamped, so a very large gain cannot overflow an int.
    SetXpThisLevel(static_cast<int>(std::clamp<int64_t>(int64_t{XpThisLevel()} + xp, INT32_MIN, INT32_MAX)));
    Log::Info("PlayerLevelManager.AddXp: xp {}, previousLevel: {}, raw xpThisLevel: {}", xp, previousLevel,
              XpThisLevel());
    // One gain may pass several levels. If level 2 takes 100 points and level 3 takes 150, a
    // player at level 1 with 80 points who gains 200 has 280, reaches level 2 with 180 left, then
    // level 3 with 30.
    while (PlayerLevel() < MaxLevel() && XpThisLevel() >= TotalXpRequiredToReachNextLevel()) {
        Log::Info(
            "PlayerLevelManager.AddXp: IsMaxLevel: {}, XpThisLevel: {}, TotalXpRequiredToReachNextLevel: {}",
            IsMaxLevel(), XpThisLevel(), TotalXpRequiredToReachNextLevel());
        // The points must be taken off before the level goes up, because the amount needed is
        // looked up from the current level.
        SetXpThisLevel(XpThisLevel() - TotalXpRequiredToReachNextLevel());
        SetPlayerLevel(PlayerLevel() + 1);
        GiveRewardsForLevel(PlayerLevel());
        OnLevelReached.Raise(PlayerLevel());
    }
    Log::Info("PlayerLevelManager.AddXp: IsMaxLevel: {}", IsMaxLevel());
    if (PlayerLevel() >= MaxLevel()) {
        SetXpThisLevel(0);
        SetPlayerLevel(MaxLevel());
    }
    Log::Info("PlayerLevelManager.AddXp: previousLevel != PublicData.level: {}",
              previousLevel != PlayerLevel());
    // Reports the gain as it was passed in, including points that were dropped at the last level.
    MessagePost::Broadcast(MessageIDs::OnXPGain, xp);
    // Sent once per gain with the final level, however many were passed, unlike OnLevelReached.
    if (previousLevel != PlayerLevel()) {
        MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, PlayerLevel());
        _analyticsManager->LogEvent("LevelUp", {{"PlayerLevel", PlayerLevel()}});
    }
}

void PlayerLevelManager::GiveRewardsForLevel(int level) {
    // Copied, since a reward may change what the table's row is read from.
    const std::vector<ItemInfo> rewards = GetRewardsForLevel(level);
    std::vector<std::string> texts;
    for (const ItemInfo& reward : rewards)
        texts.push_back(reward.ToString());
    Log::Info("Leveling up to level: {}, giving rewards: {}", level, fmt::join(texts, ", "));
    for (const ItemInfo& reward : rewards)
        if (!_inventoryManager->TryModifyAmount(reward, {}, true))
            Log::Error("Adding item ({}) to inventory failed.", reward.ToString());
}

} // namespace game
