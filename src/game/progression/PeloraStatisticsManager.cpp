/*
 * Turns game messages into achievement values and hands them to the platform. A handler raises a
 * counter in the save, or reads the present value from another manager, and Report then finds the
 * records that name the message. RetrieveGameplayData works the other way round, from the records
 * to the game's state, to fill in what was done before the first sign-in. Both walk the same list
 * of records, so ManualStart has to load it before it sets up the platform.
 */
#include "game/progression/PeloraStatisticsManager.h"

#include "foundation/FoundationCore.h"
#include "foundation/TimeManager.h"
#include "foundation/social/PlatformSocialFeatures.h"
#include "game/creatures/fish/FishStates.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/AchievementItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorCollection.h"

namespace game {

void PeloraStatisticsManager::Inject(Injector& inject) {
    inject(_foundationCore, _timeManager, _playerLevelManager, _peloraGameData, _collectionManager,
           _platformAchievementManager, _achievementTable);
    inject.Optional(_decorCollection);
}

AchievementDataBucket& PeloraStatisticsManager::Data() const {
    return _peloraGameData->achievementData;
}

Task<> PeloraStatisticsManager::ManualStart(CancellationToken token) {
    _foundationCore->OnAppFocusChange.AddUnique(this, &PeloraStatisticsManager::OnAppFocusChange);
    auto records = co_await _achievementTable->GetAllItems(token);
    std::ranges::stable_sort(records, {}, &AchievementItem::id);
    // Must be filled before the platform is set up. The sign-in callback walks this list and then
    // marks the save as done, so with an empty list the single catch-up pass would be spent on
    // nothing.
    _achievementItems = std::move(records);
    co_await _platformAchievementManager->SetupAsync(
        WhileAlive(this, [this](bool isAuthenticated) { RetrieveGameplayData(isAuthenticated); }));
    // Starting the game counts as a login in itself, without waiting for a change of focus.
    CheckLoginStatus();
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &PeloraStatisticsManager::OnRoomUnlocked);
    MessagePost::Listen(MessageIDs::OnCreateSchool, this, &PeloraStatisticsManager::OnCreateSchool);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &PeloraStatisticsManager::OnPlayerLevelUp);
    MessagePost::Listen(MessageIDs::OnFishFed, this, &PeloraStatisticsManager::OnFishFed);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &PeloraStatisticsManager::OnSpeciesReleased);
    MessagePost::Listen(MessageIDs::OnSetMilestoneReached, this,
                        &PeloraStatisticsManager::OnSetMilestoneReached);
    MessagePost::Listen(MessageIDs::OnSetDiscovered, this, &PeloraStatisticsManager::OnSetDiscovered);
    MessagePost::Listen(MessageIDs::OnSpeciesMilestoneReached, this,
                        &PeloraStatisticsManager::OnSpeciesMilestoneReached);
    MessagePost::Listen(MessageIDs::OnSpeciesDiscovered, this, &PeloraStatisticsManager::OnSpeciesDiscovered);
    MessagePost::Listen(MessageIDs::OnRareDecorDiscovered, this,
                        &PeloraStatisticsManager::OnRareDecorDiscovered);
    MessagePost::Listen(MessageIDs::OnDecorDiscovered, this, &PeloraStatisticsManager::OnDecorDiscovered);
}

void PeloraStatisticsManager::CleanUp() {
    _foundationCore->OnAppFocusChange.Remove(this, &PeloraStatisticsManager::OnAppFocusChange);
    MessagePost::UnlistenAll(Ref<Object>(this));
}

void PeloraStatisticsManager::ResetAchievements() {
    Data().Clear();
    _platformAchievementManager->ResetAchievementsAsync().Forget();
}

void PeloraStatisticsManager::OnAppFocusChange(bool isFocused) {
    // Only a return to the app matters. A game left open overnight gets its new day here, when the
    // player comes back to it.
    if (isFocused)
        CheckLoginStatus();
}

void PeloraStatisticsManager::CheckLoginStatus() {
    const DateTime today = _timeManager->GetCurrentTime().Date();
    // Dates are compared, not hours, so logins at 23:50 and at 00:10 the next day are two login
    // days.
    const DateTime last = DateTime::FromUnixSeconds(Data().lastLoginTimeStamp).Date();
    // The same day again, or a clock set back to an earlier one, changes neither the counts nor
    // the stored time.
    if (today <= last)
        return;
    ++Data().loginDaysCount;
    Data().lastLoginTimeStamp = _timeManager->GetCurrentTimestamp();
    const double days = (today - last).TotalDays();
    // Only a gap of exactly one day extends the run: from the 4th to the 5th a run of 6 becomes 7,
    // while from the 4th to the 7th it starts again at 1. The tolerance is there because the gap
    // is a floating-point number.
    Data().loginDaysInRowCount = std::abs(days - 1) < TOLERANCE ? Data().loginDaysInRowCount + 1 : 1;
    Report(MessageIDs::OnLoginGameInRow, Data().loginDaysInRowCount);
}

std::optional<MessageIDs> PeloraStatisticsManager::TryGetMessageID(const std::string& messageID) {
    // The name comes as text from the achievement table. RetrieveGameplayData leaves out a record
    // whose name matches no message.
    return TryParseEnum<MessageIDs>(messageID);
}

void PeloraStatisticsManager::Report(AchievementItem& record) {
    // Nobody waits for the platform's answer, so a handler never holds up the message that called
    // it.
    _platformAchievementManager->UpdateAchievementAsync(record, true).Forget();
}

void PeloraStatisticsManager::Report(MessageIDs message, int64_t value) {
    const std::string name = EnumName(message);
    for (const auto& record : _achievementItems) {
        // Compared by name, so a record's messageID must be spelled exactly like the enum value.
        // The loop goes on after a match, since several records may follow one message, such as
        // one for 10 fish fed and one for 100, and both need the same value.
        if (record->messageID != name)
            continue;
        record->SetCurrentValue(value);
        Report(*record);
    }
}

void PeloraStatisticsManager::OnRoomUnlocked(int) {
    // The size of the saved set is reported rather than a counter, so hearing of the same room
    // twice does not raise the value.
    Report(MessageIDs::OnRoomUnlocked, static_cast<int64_t>(_peloraGameData->mapData.unlockedRoomSet.size()));
}

void PeloraStatisticsManager::OnCreateSchool(const SchoolData& school) {
    // One is added to the followers: a school with 4 of them reports 5.
    Report(MessageIDs::OnCreateSchool, static_cast<int64_t>(school.Followers.size()) + 1);
}

void PeloraStatisticsManager::OnPlayerLevelUp(int level) {
    Report(MessageIDs::OnPlayerLevelUp, level);
}

void PeloraStatisticsManager::OnFishFed(const Ref<FishEntity>&) {
    // The saved counter goes up first, and the value reported already includes this feeding.
    Report(MessageIDs::OnFishFed, ++Data().fishFedCount);
}

void PeloraStatisticsManager::OnSpeciesReleased(const Ref<FishEntity>&) {
    Report(MessageIDs::OnSpeciesReleased, ++Data().fishReleasedCount);
}

void PeloraStatisticsManager::OnSetDiscovered(const std::string& setID) {
    // The bucket gets the ID, not just a signal to count, and the total is reported whether or not
    // it rose.
    Data().CheckIfAddDiscoveredSetCount(setID);
    Report(MessageIDs::OnSetDiscovered, Data().discoveredSetCount);
}

void PeloraStatisticsManager::OnDecorDiscovered(const std::string& decorID) {
    Data().CheckIfAddDiscoveredDecorCount(decorID);
    Report(MessageIDs::OnDecorDiscovered, Data().discoveredDecorCount);
}

void PeloraStatisticsManager::OnRareDecorDiscovered(const std::string&) {
    // A yes or no rather than a count: every rare find reports the same 1.
    Report(MessageIDs::OnRareDecorDiscovered, 1);
}

void PeloraStatisticsManager::OnSpeciesMilestoneReached(const std::string& speciesID) {
    Report(MessageIDs::OnSpeciesMilestoneReached,
           _collectionManager->GetCurrentMilestoneForSpecies(speciesID));
}

void PeloraStatisticsManager::OnSpeciesDiscovered(const std::string& speciesID) {
    // The message heard is about a species, but the one reported is about its set. This class does
    // not listen for OnSetFullyDiscovered; it only uses the name to find the records.
    if (_collectionManager->IsSetFullyDiscoveredForSpeciesID(speciesID))
        Report(MessageIDs::OnSetFullyDiscovered, 1);
}

void PeloraStatisticsManager::OnSetMilestoneReached(const std::string& speciesID) {
    const int milestone = _collectionManager->GetCurrentMilestoneForSetFromSpeciesID(speciesID);
    const std::string set = _collectionManager->GetSetFromSpeciesID(speciesID);
    // Without a set there is no ID to count, so nothing is reported.
    if (set.empty())
        return;
    // Each of these two milestones has its own counter and its own records. Reaching any other
    // milestone reports nothing from here.
    if (milestone == static_cast<int>(Milestone::Established)) {
        Data().CheckIfAddEstablishedSetCount(set);
        Report(MessageIDs::OnSetEstablished, Data().establishedSetCount);
    } else if (milestone == static_cast<int>(Milestone::Thriving)) {
        Data().CheckIfAddThrivingSetCount(set);
        Report(MessageIDs::OnSetThriving, Data().thrivingSetCount);
    }
}

void PeloraStatisticsManager::RetrieveGameplayData(bool isAuthenticated) {
    if (!isAuthenticated)
        return;
    _platformAchievementManager->LoadAchievementsAsync().Forget();
    // Every sign-in loads the platform's achievements, but the values are worked out from the game
    // only once per save. After that the handlers keep them up to date.
    if (Data().achievementLaunchRetrieved)
        return;
    AchievementDataBucket& data = Data();
    for (const auto& record : _achievementItems) {
        const auto message = TryGetMessageID(record->messageID);
        if (!message)
            continue;
        switch (*message) {
        case MessageIDs::OnPlayerLevelUp: record->SetCurrentValue(_playerLevelManager->PlayerLevel()); break;
        case MessageIDs::OnRoomUnlocked:
            record->SetCurrentValue(static_cast<int64_t>(_peloraGameData->mapData.unlockedRoomSet.size()));
            break;
        case MessageIDs::OnSpeciesReleased: {
            // The total replaces the saved counter instead of being added to it, and later
            // releases count on from there. Species with 3, 5 and 2 releases give 10, and the next
            // release reports 11.
            int64_t released = 0;
            for (const auto& species : _collectionManager->UnlockedSpecies())
                if (_collectionManager->IsSpeciesUnlocked(species->id))
                    released += _collectionManager->GetReleaseCount(species->id);
            data.fishReleasedCount = released;
            record->SetCurrentValue(released);
            break;
        }
        case MessageIDs::OnSpeciesMilestoneReached:
            // As it stands, this ends as the milestone of the last unlocked species.
            for (const auto& species : _collectionManager->UnlockedSpecies()) {
                const int milestone = _collectionManager->GetCurrentMilestoneForSpecies(species->id);
                if (milestone >= 3)
                    break;
                record->SetCurrentValue(milestone);
            }
            break;
        case MessageIDs::OnDecorDiscovered:
            // Where there are no decorations, the count already in the save is reported.
            if (_decorCollection)
                for (const auto& decor : _decorCollection->DiscoveredDecor())
                    data.CheckIfAddDiscoveredDecorCount(decor->id);
            record->SetCurrentValue(data.discoveredDecorCount);
            break;
        case MessageIDs::OnRareDecorDiscovered:
            // Without a rare piece the record keeps the value it had, and is still reported below.
            if (_decorCollection &&
                std::ranges::any_of(_decorCollection->DiscoveredDecor(),
                                    [](const auto& decor) { return decor->Rarity() >= Rarity::Rare; }))
                record->SetCurrentValue(1);
            break;
        case MessageIDs::OnSetDiscovered:
            for (const auto& set : _collectionManager->DiscoveredSets())
                data.CheckIfAddDiscoveredSetCount(set->id);
            record->SetCurrentValue(data.discoveredSetCount);
            break;
        case MessageIDs::OnSetFullyDiscovered:
            for (const auto& set : _collectionManager->DiscoveredSets())
                if (_collectionManager->CheckSetFullyDiscovered(set->id)) {
                    record->SetCurrentValue(1);
                    // Leaves only the loop over the sets, as one complete set is enough. The break
                    // after the loop ends the case.
                    break;
                }
            break;
        case MessageIDs::OnSetEstablished:
        case MessageIDs::OnSetThriving: {
            const bool thriving = *message == MessageIDs::OnSetThriving;
            for (const auto& set : _collectionManager->DiscoveredSets()) {
                // The higher milestone includes the lower: a set at 2 counts for both kinds of
                // record, a set at 1 only for the established one.
                if (_collectionManager->GetCurrentMilestoneForSet(set->id) < (thriving ? 2 : 1))
                    continue;
                if (thriving)
                    data.CheckIfAddThrivingSetCount(set->id);
                else
                    data.CheckIfAddEstablishedSetCount(set->id);
            }
            record->SetCurrentValue(thriving ? data.thrivingSetCount : data.establishedSetCount);
            break;
        }
        default: break;
        }
        // Also reached by records whose message has no case above, such as OnFishFed. They are
        // reported with the value they already hold.
        Report(*record);
    }
    // Set only after the whole list, so a pass cut short by an exception is made again at the next
    // sign-in.
    data.achievementLaunchRetrieved = true;
}

} // namespace game
