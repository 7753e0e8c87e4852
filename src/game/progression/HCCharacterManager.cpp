/*
 * Runs the timed hire of a visiting character: the free first visit, the daily reward, the last
 * day and the departure. A repeating check compares the hire data in the save with the current
 * time, writes each change of state back and raises an event for it. The icon, the menu and the
 * shop packs read their state from the same data. ManualStart must have finished before the check
 * can grant the first visit or announce a reward.
 */
#include "game/progression/HCCharacterManager.h"

#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ShopPopups.h"

namespace game {
namespace {

DateTime DateOf(int64_t timestamp) {
    return DateTime::FromUnixSeconds(timestamp).Date();
}

} // namespace

void HCCharacterManager::Inject(Injector& inject) {
    inject(_dialogue, _gameData, _timeManager, _playerLevelManager, _inventoryManager, _localisation,
           _assetLoader, _analyticsManager);
    // The rules' own tests run without the screen.
    inject.Optional(_hcCharacterController);
}

HCCharacterDataBucket& HCCharacterManager::Data() const {
    return _gameData->hcCharacterData;
}

int64_t HCCharacterManager::Now() const {
    return _timeManager->GetCurrentTimestamp();
}

// A start cancelled during an await stops at the next check, before _isLoaded is set. Run it once
// between two Cleanups: a second run would list each ID twice under its type, and the random
// choice draws from those lists.
Task<> HCCharacterManager::ManualStart(CancellationToken token) {
    co_await _dialogue->PreloadData(token);
    token.ThrowIfCancelled();
    for (const auto& row : co_await _dialogue->GetAllItems(token)) {
        _conversationsByType[row->Type()].push_back(row->id);
        _conversationsByID.try_emplace(row->id, row->texts, row->animations);
    }
    token.ThrowIfCancelled();
    _atlas.Hold(co_await LoadRequiredAtlas(_assetLoader, "BuffAtlas", token));
    _isLoaded = true;
    if (!Data().isUnlockable)
        MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &HCCharacterManager::OnRoomUnlocked);
}

// May be called again: the old loop's token is cancelled before the new source replaces it, so two
// loops don't check side by side.
void HCCharacterManager::StartCheckLoop() {
    if (_checkLoopSource)
        _checkLoopSource->Cancel();
    _checkLoopSource.emplace();
    CheckLoop(_checkLoopSource->Token()).Forget();
    _timeManager->OnCheatedTimeChanged.AddUnique(this, &HCCharacterManager::OnCheatedTimeChanged);
}

void HCCharacterManager::Cleanup() {
    _conversationsByType.clear();
    _conversationsByID.clear();
    _atlas.Release();
    if (_checkLoopSource)
        _checkLoopSource->Cancel();
    _checkLoopSource.reset();
    _isLoaded = false;
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &HCCharacterManager::OnRoomUnlocked);
    _timeManager->OnCheatedTimeChanged.Remove(this, &HCCharacterManager::OnCheatedTimeChanged);
}

Task<> HCCharacterManager::CheckLoop(CancellationToken token) {
    while (true) {
        // Cleared before the check, so that a request raised during it still cuts the coming wait
        // short. The loop has no exit condition of its own and relies on the token in both waits.
        _skipCheckInterval = false;
        CheckHire();
        co_await WhenAny(
            {Delay(CHECK_INTERVAL, token), WaitUntil([this] { return _skipCheckInterval; }, token)});
    }
}

void HCCharacterManager::CheckHire() {
    if (!IsHCCharacterActive()) {
        CheckInitialVisit();
        return;
    }
    CheckLastDay();
    CheckTimeOut();
    CheckLeaving();
    // Raised on each pass while a reward is due; GiveReward ends that by moving lastRewardTime to
    // today.
    if (ShouldGiveReward())
        OnHCCharacterRewardReady.Raise();
}

void HCCharacterManager::CheckLastDay() {
    if (_lastDayAnnounced || !IsLastDay())
        return;
    _lastDayAnnounced = true;
    OnHCCharacterLastDay.Raise();
    _analyticsManager->LogEvent("HCCharLastDay", {{"IsFreeTrial", IsFreeTrialText()}});
}

// The -1 lets this happen once for each hire. The time stored is that of the check and not of the
// hire's end: when a hire ran out on Monday and the first check comes on Wednesday, the visitor
// stays through Wednesday.
void HCCharacterManager::CheckTimeOut() {
    if (Data().leavingTime != -1 || GetTimeLeft() >= 1)
        return;
    Data().SetLeavingTime(Now());
    OnHCCharacterTimeOut.Raise();
}

void HCCharacterManager::CheckLeaving() {
    if (Data().leavingTime < 0)
        return;
    // Only the day of the year is compared: the visitor stays for the rest of the day on which the hire
    // ran out.
    if (DateOf(Now()).DayOfYear() == DateOf(Data().leavingTime).DayOfYear())
        return;
    Data().SetToLeave();
    OnHCCharacterLeave.Raise();
}

void HCCharacterManager::CheckInitialVisit() {
    if (!Data().isUnlockable || !_isLoaded || Data().initialVisitClaimed || !IsHCCharacterUnlocked())
        return;
    // Claimed first, so that handlers of OnHCCharacterHire already find the visit used.
    Data().SetInitialVisitClaimed();
    HireHCCharacter(FREE_TRIAL_DAYS);
}

void HCCharacterManager::OnRoomUnlocked(int roomID) {
    if (roomID == UNLOCK_ROOM_ID)
        Data().SetUnlocked();
}

// Also calls off a departure under way, by setting leavingTime back to -1, and lets the last day
// be announced anew. The event comes last, so its handlers see the finished state.
void HCCharacterManager::HireHCCharacter(int days) {
    Log::Info("Hire HCCharacter for {} Days", days);
    Data().IncreaseHiringTime(days, Now());
    _lastDayAnnounced = false;
    Data().SetDiscountViewed(false);
    Data().SetLeavingTime(-1);
    OnHCCharacterHire.Raise();
}

// Negative once the hire has run out. The product is taken in 64 bits, so that a long hire doesn't
// overflow an int.
int64_t HCCharacterManager::GetTimeLeft() const {
    return Data().hireTime + int64_t{Data().hireDuration} * DAY_SECONDS - Now();
}

bool HCCharacterManager::IsFreeTrial() const {
    return Data().hireDuration == FREE_TRIAL_DAYS;
}

// Running out of time doesn't end this by itself; the hire counts as active until CheckLeaving
// lets the visitor go.
bool HCCharacterManager::IsHCCharacterActive() const {
    return Data().hireTime > 0;
}

bool HCCharacterManager::IsCurrentlyLeaving() const {
    return Data().leavingTime > 0;
}

bool HCCharacterManager::IsLastDay() const {
    const int64_t timeLeft = GetTimeLeft();
    return timeLeft >= 1 && timeLeft < DAY_SECONDS;
}

bool HCCharacterManager::IsHCCharacterUnlocked() const {
    return _playerLevelManager->FractionalLevel() >= PLAYER_LEVEL_HC_CHARACTER;
}

// Rewards go by calendar date, not by 24 hours. A hire that ends on the 3rd and last paid on the
// 2nd pays again on the 3rd; then the last date equals the end's date and nothing follows, even
// while the visitor stays.
bool HCCharacterManager::ShouldGiveReward() const {
    if (!_isLoaded || !IsHCCharacterActive())
        return false;
    const HCCharacterDataBucket& data = Data();
    if (data.lastRewardTime == -1)
        return true;
    const DateTime last = DateOf(data.lastRewardTime);
    return last < DateOf(Now()) && last < DateOf(data.hireTime + int64_t{data.hireDuration} * DAY_SECONDS);
}

// Doesn't ask ShouldGiveReward itself, so the caller must. The time is stored first, and the day
// counts as paid whether or not the inventory takes the item.
void HCCharacterManager::GiveReward() {
    Data().lastRewardTime = Now();
    const ItemInfo reward = HCCharacterReward();
    if (!_inventoryManager->TryModifyAmount(reward, "HC Char reward", true))
        Log::Info("Adding item ({}) to inventory failed.", reward.ToString());
}

// Rolls again while the same type would repeat its last choice; a type with a single conversation
// is exempt, or the loop would never end. at() throws for a type without rows.
std::pair<std::vector<std::string>, std::vector<std::string>>
HCCharacterManager::GetConversationDataForType(HCConversationType type) {
    const std::vector<std::string>& ids = _conversationsByType.at(type);
    int roll = static_cast<int>(Random::Index(ids.size()));
    while (ids.size() > 1 && type == _lastConversationType && roll == _lastRollNum)
        roll = static_cast<int>(Random::Index(ids.size()));
    _lastConversationType = type;
    _lastRollNum = roll;
    return _conversationsByID.at(ids[static_cast<size_t>(roll)]);
}

std::vector<CountingIconData> HCCharacterManager::GetHCCharacterIconData() {
    if (!IsHCCharacterActive())
        return {};
    CountingIconData icon;
    icon.ID = ICON_ID;
    icon.IconSprite = _atlas.GetSprite(ICON_ID);
    const Ref<HCCharacterManager> self(this);
    const auto timeLeft = static_cast<int>(std::clamp<int64_t>(GetTimeLeft(), INT32_MIN, INT32_MAX));
    // With less than a day left the icon carries a fixed text instead of a countdown; at exactly 0
    // it is still that of the last day.
    if (timeLeft < DAY_SECONDS) {
        icon.Desc = _localisation->GetString(timeLeft < 0 ? "HCCHAR_LEAVING" : "HCCHAR_LAST_DAY");
        icon.AttentionFunc = [self] { return self && !self->Data().discountViewed; };
    } else {
        icon.CountdownFunc = [self] {
            return self ? static_cast<int>(std::clamp<int64_t>(self->GetTimeLeft(), INT32_MIN, INT32_MAX))
                        : 0;
        };
    }
    icon.OnTappedAction =
        WhileAlive(this, [this](const CountingIconData& data) { OpenHCCharacterMenu(data); });
    icon.OnTimeupAction =
        WhileAlive(this, [this](const CountingIconData& data) { CloseHCCharacterMenu(data); });
    return {icon};
}

bool HCCharacterManager::DiscountShopPackAvailable() const {
    return IsHCCharacterUnlocked() && IsHCCharacterActive() && (IsCurrentlyLeaving() || IsLastDay());
}

// Outside the free trial, the pack is held back with three days left and offered with half a day
// left or with no hire at all. At 0 or below it waits until CheckTimeOut has recorded the
// departure.
bool HCCharacterManager::FullPriceShopPackAvailable() const {
    if (!IsHCCharacterUnlocked() || IsFreeTrial())
        return false;
    const int64_t timeLeft = GetTimeLeft();
    if (IsHCCharacterActive() && (timeLeft <= 0 || timeLeft >= DAY_SECONDS))
        return IsCurrentlyLeaving();
    return true;
}

std::string HCCharacterManager::GetValidShopPackID() const {
    return FullPriceShopPackAvailable() ? FULL_PRICE_PACK_ID : std::string();
}

void HCCharacterManager::DiscountShopPackViewed() {
    if (!DiscountShopPackAvailable() || Data().discountViewed)
        return;
    Data().SetDiscountViewed(true);
    OnDiscountPackViewed.Raise();
}

// The view gets the check loop's token, so Cleanup or a restart of the loop cancels that token for
// it too.
void HCCharacterManager::ShowHCCharacterMenu() {
    if (_hcCharacterController)
        _hcCharacterController->ShowUI(_checkLoopSource ? _checkLoopSource->Token() : CancellationToken())
            .Forget();
    _analyticsManager->LogEvent("HCCharInfoShown", {{"IsFreeTrial", IsFreeTrialText()}});
}

void HCCharacterManager::OpenHCCharacterMenu(const CountingIconData&) {
    ShowHCCharacterMenu();
}

void HCCharacterManager::CloseHCCharacterMenu(const CountingIconData&) {
    if (_hcCharacterController)
        _hcCharacterController->UnloadView().Forget();
}

// Shortening stops at one day: 3 with -1 gives 2, and 1 with -5 gives 1. The flag ends the loop's
// wait, so the change is checked without waiting out the interval.
void HCCharacterManager::DebugModifyHireDurationBy(int days) {
    if (days > 0) {
        HireHCCharacter(days);
    } else {
        const int sum = Data().hireDuration + days;
        Data().hireDuration = sum < 2 ? 1 : sum;
    }
    _skipCheckInterval = true;
}

} // namespace game
