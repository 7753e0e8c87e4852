/*
 * Keeps the end time of each buff in the save and derives the rest from it and the clock: the time
 * left, the multiplier and the HUD icons. ManualStart fills the lookup from types to table rows
 * and holds the atlas, which the multipliers and icons then rely on. Changes to the saved buffs
 * made after the start raise OnBuffChanged, so that listeners can ask for the icons again.
 */
#include "game/progression/BuffManager.h"

#include "foundation/TimeManager.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/BuffDataItem.h"
#include "game/hud/FloatingText.h"

namespace game {

void BuffManager::Inject(Injector& inject) {
    inject(_buffTable, _gameData, _timeManager, _assetLoader);
    inject.Optional(_messageBoxViewController);
}

int64_t BuffManager::Now() const {
    return _timeManager->GetCurrentTimestamp();
}

Task<> BuffManager::ManualStart(CancellationToken token) {
    _gameData->buffData.CleanExpireBuff(Now());
    for (const auto& row : co_await _buffTable->GetAllItems(token))
        _buffInfoLookup[BuffMultiplierParser::Parse(row->id)] = {row->id, row->multiplier};

    // The icons take their sprites from this atlas, so it has to be held before GetBuffIconData is
    // used.
    _atlas.Hold(co_await LoadRequiredAtlas(_assetLoader, BUFF_ATLAS, token));
    _tokenSource.emplace();
}

void BuffManager::Cleanup() {
    _atlas.Release();
    if (_tokenSource)
        _tokenSource->Cancel();
    _tokenSource.reset();
}

void BuffManager::ApplyBuff(const std::string& buffID, int lastSeconds) {
    const auto& buffs = _gameData->buffData.buffDict;
    // The later of the saved end and now is the base. With 60 seconds added at time 900, an end of
    // 1000 becomes 1060, while an end of 800 gives 960.
    const int64_t from = std::max(buffs.contains(buffID) ? buffs.at(buffID) : Now(), Now());
    _gameData->buffData.AddBuff(buffID, from + lastSeconds);
    OnBuffChanged.Raise();
}

int64_t BuffManager::GetBuffRemainingTime(const std::string& buffID) const {
    const auto& buffs = _gameData->buffData.buffDict;
    return buffs.contains(buffID) ? buffs.at(buffID) - Now() : 0;
}

float BuffManager::GetMultiplier(BuffTypes buffType) const {
    const auto info = _buffInfoLookup.find(buffType);
    if (info == _buffInfoLookup.end())
        return 1;
    const auto& buffs = _gameData->buffData.buffDict;
    const auto& id = info->second.buffID;
    // The end itself is outside the buff: at the very second of expiry the multiplier is 1 again.
    return buffs.contains(id) && Now() < buffs.at(id) ? info->second.multiplier : 1;
}

std::vector<CountingIconData> BuffManager::GetBuffIconData() {
    // The map is ordered by identifier, so its entries are copied out to be sorted by their end.
    std::vector<std::pair<std::string, int64_t>> buffs(_gameData->buffData.buffDict.begin(),
                                                       _gameData->buffData.buffDict.end());
    std::ranges::stable_sort(buffs, std::greater{}, &std::pair<std::string, int64_t>::second);
    std::vector<CountingIconData> icons;
    for (const auto& [buffID, expiry] : buffs) {
        CountingIconData& icon = icons.emplace_back();
        icon.ID = buffID;
        icon.IconSprite = _atlas.GetSprite(buffID);
        // The end is captured by value. An icon made before its buff was lengthened keeps counting
        // to the old end, so icons must be fetched again after a change.
        icon.CountdownFunc = [self = Ref<BuffManager>(this), expiry] {
            return self ? static_cast<int>(expiry - self->Now()) : 0;
        };
        icon.OnTappedAction =
            WhileAlive(this, [this](const CountingIconData& data) { ShowBuffDetail(data); });
        icon.OnTimeupAction =
            WhileAlive(this, [this](const CountingIconData& data) { OnBuffExpireHandle(data); });
    }
    return icons;
}

void BuffManager::ShowBuffDetail(const CountingIconData& iconData) {
    if (_messageBoxViewController)
        _messageBoxViewController->ShowBuffDetail(ItemInfo(iconData.ID), iconData.IconSprite, DestroyToken())
            .Forget();
}

void BuffManager::OnBuffExpireHandle(const CountingIconData&) {
    // The clock decides what goes, not the icon that ran out, so a buff lengthened in the meantime
    // stays.
    _gameData->buffData.CleanExpireBuff(Now());
    OnBuffChanged.Raise();
}

void BuffManager::DebugExpireAllBuff() {
    _gameData->buffData.Clear();
    OnBuffChanged.Raise();
}

} // namespace game
