/*
 * Turns the mission table and the save into running strategies and hands out their rewards.
 * StartCore first builds the per-line caches from the table, then LoadMissions resumes saved
 * missions and fills tracks that have none. A strategy reports back through its events: completion
 * only flags the saved MissionInfo, and the mission keeps its place in _activeMissions until
 * CollectMission pays it, counts it and frees the track. Three things must agree throughout:
 * _activeMissions, the cached uncollected rows, and the save's currentMissionData and
 * completedMissionCounts. Choosing the next mission reads the active list, the cache and the
 * counts, so they are updated before a track is filled again.
 */
#include "game/missions/MissionManager.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/missions/MissionStrategy.h"
#include "game/missions/MissionStrategyFactory.h"
#include "game/progression/InventoryManager.h"

namespace game {
namespace {

// Linear search over a vector of pairs, used in place of a map so that the keys stay in the order
// they were added. The returned pointer points into the vector, so adding another entry can
// invalidate it. An absent type gives null.
template <class Value>
Value* Find(std::vector<std::pair<MissionType, Value>>& entries, MissionType type) {
    for (auto& [key, value] : entries)
        if (key == type)
            return &value;
    return nullptr;
}

template <class Value>
const Value* Find(const std::vector<std::pair<MissionType, Value>>& entries, MissionType type) {
    for (const auto& [key, value] : entries)
        if (key == type)
            return &value;
    return nullptr;
}

// The tracks that get filled, in the order they are tried. A category left out of this array would
// never be found empty, and so would never be given a mission by TryLoadMissionsDynamic.
constexpr MissionCategory CATEGORIES[] = {MissionCategory::Turtle, MissionCategory::Crab};

} // namespace

void MissionManager::Inject(Injector& inject) {
    inject(_peloraGameData, _missionStrategyFactory, _missionDefinitions, _inventoryManager,
           _analyticsManager);
}

// The preload must finish before anything else, since LoadMissions picks new missions from the
// caches it builds. Only one of the two ways of starting is taken: with the tutorial done,
// missions load at once; otherwise just the tutorial message is awaited, and refresh messages are
// not yet listened to.
Task<> MissionManager::StartCore(CancellationToken token) {
    co_await PreLoadMissionData(token);
    if (_peloraGameData->tutorialData.completeList.contains(PREREQUISITE_TUTORIAL_ID)) {
        LoadMissions();
        ListenForRefreshes();
    } else {
        MessagePost::Listen(MessageIDs::OnTutorialCompleted, this,
                            &MissionManager::HandleOnTutorialCompleted);
    }
}

// A track stays empty when its next candidate's prerequisites are not met. Each of these messages
// gives such a track another try through RefreshMissions.
void MissionManager::ListenForRefreshes() {
    MessagePost::Listen(MessageIDs::OnSetUnlockerOpened, this, &MissionManager::RefreshMissions);
    MessagePost::Listen(MessageIDs::OnSpeciesUnlocked, this, &MissionManager::RefreshMissions);
    MessagePost::Listen(MessageIDs::OnSpeciesDiscovered, this, &MissionManager::RefreshMissions);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &MissionManager::HandleOnLevelUp);
}

// A new player's tracks must also pick up when a level, set or species is reached in this same run.
void MissionManager::HandleOnTutorialCompleted(const std::string& tutorialId) {
    // Other tutorials send the same message, so the listener stays in place until the awaited one
    // arrives.
    if (tutorialId != PREREQUISITE_TUTORIAL_ID)
        return;
    _peloraGameData->missionData.startMission = true;
    MessagePost::Unlisten(MessageIDs::OnTutorialCompleted, this, &MissionManager::HandleOnTutorialCompleted);
    LoadMissions();
    ListenForRefreshes();
}

Task<> MissionManager::PreLoadMissionData(CancellationToken token) {
    token.ThrowIfCancelled();
    co_await _missionDefinitions->PreloadData(token);
    // Checked again after the wait, so that a cancelled start leaves before the caches are cleared
    // and before StartCore loads or listens to anything.
    token.ThrowIfCancelled();
    _cachedMissionDefinitions.clear();
    _firstMissionsInType.clear();
    const Counts& collected = _peloraGameData->missionData.completedMissionCounts;
    for (const Definition& row : _missionDefinitions->GetAllItemsSynchronous()) {
        const MissionType line = row->CurrentMissionType();
        // This comes before the test for collected rows on purpose. A line's prerequisites are
        // those of its first table row, which must be known even after that row has been
        // collected; otherwise a later row would stand in for it.
        if (!Find(_firstMissionsInType, line))
            _firstMissionsInType.emplace_back(line, row);
        if (collected.contains(row->id))
            continue;
        // The pointer is used at once and looked up afresh for each row, because adding a new line
        // may move the lists. A line whose rows are all collected gets no entry here.
        auto* list = Find(_cachedMissionDefinitions, line);
        if (!list)
            list = &_cachedMissionDefinitions.emplace_back(line, std::vector<Definition>()).second;
        list->push_back(row);
    }
    // Rows come in table order, and the stable sort keeps that order among equals. With display
    // orders 2, 1, 1 the two rows of order 1 come first, in the order the table has them.
    for (auto& [line, rows] : _cachedMissionDefinitions)
        std::ranges::stable_sort(rows, {}, &MissionDefinition::displayOrder);
}

// Both sets of listeners are taken off, as the stop may come before or after the prerequisite
// tutorial. The saved entries are not erased, so a later start can resume from them.
void MissionManager::StopCore() {
    MessagePost::Unlisten(MessageIDs::OnTutorialCompleted, this, &MissionManager::HandleOnTutorialCompleted);
    MessagePost::Unlisten(MessageIDs::OnSetUnlockerOpened, this, &MissionManager::RefreshMissions);
    MessagePost::Unlisten(MessageIDs::OnSpeciesUnlocked, this, &MissionManager::RefreshMissions);
    MessagePost::Unlisten(MessageIDs::OnSpeciesDiscovered, this, &MissionManager::RefreshMissions);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &MissionManager::HandleOnLevelUp);
    // Loops over a copy, so that a change to _activeMissions during cleanup cannot invalidate the
    // iteration.
    for (const Strategy& strategy : std::vector(_activeMissions)) {
        strategy->OnMissionCompleted.Remove(this, &MissionManager::HandleOnMissionCompleted);
        strategy->CleanupMission();
    }
    _activeMissions.clear();
}

// Saved missions are resumed before new ones are chosen, because only a category without an active
// mission counts as empty. Done the other way round, a track with a saved mission would be given a
// second one.
void MissionManager::LoadMissions() {
    if (AreAllMissionsCompleted())
        return;
    CleanupCompletedMissions();
    // Iterates a copy of the saved map, so starting a mission may change the original without
    // breaking the loop. An id with no row in the table is warned about and its entry stays in the
    // save.
    for (const auto& [id, info] : RecordMap<MissionInfo>(_peloraGameData->missionData.currentMissionData)) {
        if (const Definition row = GetMissionDefinition(id))
            StartExistingMission(row, info);
        else
            Log::Warning("Unable to find MissionDefinition to start MissionID {}", id);
    }
    TryLoadMissionsDynamic();
    OnMissionStatusUpdate.Raise();
}

// An id in both maps has already been paid. Dropping its current entry keeps LoadMissions from
// resuming it and offering the reward again.
void MissionManager::CleanupCompletedMissions() {
    auto& missionData = _peloraGameData->missionData;
    for (const auto& [id, count] : missionData.completedMissionCounts)
        missionData.currentMissionData.erase(id);
}

void MissionManager::StartExistingMission(const Definition& missionDefinition,
                                          const std::shared_ptr<MissionInfo>& missionPlayerData) {
    const Strategy strategy = _missionStrategyFactory->CreateMission(missionDefinition);
    if (!strategy || !missionPlayerData)
        return;
    strategy->LoadData(missionPlayerData);
    _activeMissions.push_back(strategy);
    // A mission finished in an earlier run but not collected is listed, so it can be claimed and
    // still holds its track, but it is neither listened to nor started again.
    if (missionPlayerData->complete)
        return;
    // The handlers go on before StartMission, since a goal already reached may complete the
    // mission during that very call.
    strategy->OnMissionCompleted.Add(this, &MissionManager::HandleOnMissionCompleted);
    strategy->OnMissionUpdated.Add(this, &MissionManager::HandleOnMissionUpdated);
    strategy->StartMission();
}

// The empty categories are gathered once, before any mission starts. A category without a suitable
// candidate is simply left empty until the next attempt.
void MissionManager::TryLoadMissionsDynamic() {
    for (const MissionCategory category : GetMissionCategoriesEmpty())
        if (const Definition next = GetMissionDefinitionOfNextTypeInCategory(category))
            StartNewMission(next);
}

// A completed mission that awaits collection is still in _activeMissions, so its category is not
// empty. This is what holds back the next mission until the reward is taken.
std::vector<MissionCategory> MissionManager::GetMissionCategoriesEmpty() const {
    std::vector<MissionCategory> empty;
    for (const MissionCategory category : CATEGORIES)
        if (std::ranges::none_of(_activeMissions, [category](const Strategy& strategy) {
                return strategy->MissionDefinition()->CurrentMissionCategory() == category;
            }))
            empty.push_back(category);
    return empty;
}

std::optional<MissionType>
MissionManager::GetTypeOfLastCompletedMissionOfCategory(MissionCategory missionCategory) const {
    std::optional<MissionType> last;
    // Each match overwrites the one before, so the result is the line of the last matching entry
    // in the map's iteration order. Ids without a row are passed over, and with no match the
    // result is empty.
    for (const auto& [id, count] : _peloraGameData->missionData.completedMissionCounts)
        if (const Definition row = GetMissionDefinitionByID(id);
            row && row->CurrentMissionCategory() == missionCategory)
            last = row->CurrentMissionType();
    return last;
}

// Builds a strategy just to ask it about prerequisites. It gets no save data, is not started and
// is not listed, so asking has no effect on the tracks. An unknown line, or a row the factory
// can't build, counts as not met.
bool MissionManager::IsTypePrerqequisitesMet(MissionType missionType) const {
    const Definition* first = Find(_firstMissionsInType, missionType);
    if (!first)
        return false;
    const Strategy strategy = _missionStrategyFactory->CreateMission(*first);
    return strategy && strategy->PrerequisitesAreMet();
}

// Candidates are the rows left in the last collected line, followed by those of other lines whose
// prerequisites are met. Say the last line is A with a2 and a3 left, and B is open with b1: the
// list is a2, a3, b1. If all three belong to the category, a2 is tried; if its prerequisites fail,
// the result is null and b1 is not considered. If a2 and a3 belong to the other category, b1 is
// tried instead.
MissionManager::Definition
MissionManager::GetMissionDefinitionOfNextTypeInCategory(MissionCategory missionCategory) const {
    std::optional<MissionType> lastLine = GetTypeOfLastCompletedMissionOfCategory(missionCategory);
    std::vector<Definition> candidates;
    if (lastLine) {
        // The last line joins without the line prerequisite test, as the player is already on it.
        // When it has nothing left, lastLine is emptied, and an empty optional differs from every
        // line in the comparison below.
        const auto* list = Find(_cachedMissionDefinitions, *lastLine);
        if (list && !list->empty())
            candidates = *list;
        else
            lastLine.reset();
    }
    for (const auto& [line, rows] : _cachedMissionDefinitions) {
        const bool met = IsTypePrerqequisitesMet(line);
        // The last line is left out here because its rows already head the list.
        if (met && !rows.empty() && line != lastLine)
            candidates.insert(candidates.end(), rows.begin(), rows.end());
    }
    const auto first = std::ranges::find_if(candidates, [missionCategory](const Definition& row) {
        return row->CurrentMissionCategory() == missionCategory;
    });
    if (first == candidates.end())
        return nullptr;
    const Strategy strategy = _missionStrategyFactory->CreateMission(*first);
    return strategy && strategy->PrerequisitesAreMet() ? *first : nullptr;
}

void MissionManager::StartNewMission(const Definition& missionDefinition) {
    const Strategy strategy = _missionStrategyFactory->CreateMission(missionDefinition);
    if (!strategy)
        return;
    // The same MissionInfo is shared by the save and the strategy, so progress the strategy writes
    // lands in the save without copying back. Any earlier entry under this id is replaced.
    auto info = std::make_shared<MissionInfo>();
    _peloraGameData->missionData.currentMissionData[missionDefinition->id] = info;
    strategy->LoadData(info);
    // Handlers, listing and the start event all precede StartMission. If the mission completes
    // during that call, HandleOnMissionCompleted still runs, finds it listed, and logs
    // MissionCompleted after MissionStarted.
    strategy->OnMissionCompleted.Add(this, &MissionManager::HandleOnMissionCompleted);
    strategy->OnMissionUpdated.Add(this, &MissionManager::HandleOnMissionUpdated);
    _activeMissions.push_back(strategy);
    LogMissionEvent("MissionStarted", missionDefinition->id);
    strategy->StartMission();
}

void MissionManager::HandleOnMissionUpdated(const Ref<MissionStrategy>& strategy) {
    OnMissionUpdated.Raise(strategy);
}

// The mission stays in _activeMissions and in the save; only CollectMission removes it. The
// handlers are removed before the cleanup so that nothing raised there comes back here. The flag
// is set before OnMissionStatusUpdate, so a listener that asks for GetClaimableMissionCount gets
// this mission included.
void MissionManager::HandleOnMissionCompleted(const Ref<MissionStrategy>& strategy) {
    OnMissionUpdated.Raise(strategy);
    strategy->OnMissionCompleted.Remove(this, &MissionManager::HandleOnMissionCompleted);
    strategy->OnMissionUpdated.Remove(this, &MissionManager::HandleOnMissionUpdated);
    strategy->CleanupMission();
    if (strategy->MissionInfoData())
        strategy->MissionInfoData()->complete = true;
    OnMissionStatusUpdate.Raise();
    LogMissionEvent("MissionCompleted", strategy->ID());
}

void MissionManager::CollectMission(const std::string& missionId) {
    const auto found = std::ranges::find_if(
        _activeMissions, [&](const Strategy& strategy) { return strategy->ID() == missionId; });
    if (found == _activeMissions.end()) {
        Log::Warning("MissionManager couldn't collect {}, which is not an active mission", missionId);
        return;
    }
    // Holds its own reference rather than one into the vector. RemoveActive shifts the elements
    // while comparing against its argument, and would otherwise compare against a slot that
    // changes under it.
    const Strategy strategy = *found;
    const Definition row = strategy->MissionDefinition();
    AddRewardToInventory(missionId, row->rewards, true);
    LogMissionEvent("MissionCollected", missionId);
    // These three steps must come before the track is filled. The count tells which line was last,
    // the active list tells whether the track is free, and the cache would otherwise offer the
    // same row again.
    CountCollected(missionId);
    RemoveActive(strategy);
    ForgetCollected(row);
    if (!IsAnyMissionInProgress(row->CurrentMissionCategory()))
        TryLoadMissionsDynamic();
    // Raised last, so that listeners already see the new mission, if one was started.
    OnMissionCollected.Raise();
    OnMissionIdCollected.Raise(missionId);
}

void MissionManager::AddRewardToInventory(const std::string& misisonID,
                                          const std::vector<std::string>& rewards, bool ignoreUIUpdate) {
    // A reward that fails to be added is logged and the loop goes on, so one bad entry does not
    // cost the player the rest.
    for (const std::string& reward : rewards) {
        const ItemInfo item(reward);
        if (!_inventoryManager->TryModifyAmount(item, misisonID + " reward", ignoreUIUpdate))
            Log::Error("Adding item ({}) to inventory failed.", item.ToString());
    }
}

void MissionManager::CountCollected(const std::string& missionId) {
    _peloraGameData->missionData.completedMissionCounts[missionId] += 1;
}

// The argument must be the caller's own handle, not an element of the cached list, because erasing
// moves those elements while the id is still being compared. The list may end up empty but its
// line stays, which is why users of the cache test for empty as well as null.
void MissionManager::ForgetCollected(const Definition& missionDefinition) {
    _peloraGameData->missionData.currentMissionData.erase(missionDefinition->id);
    if (auto* list = Find(_cachedMissionDefinitions, missionDefinition->CurrentMissionType()))
        std::erase_if(*list, [&](const Definition& row) { return row->id == missionDefinition->id; });
}

void MissionManager::RemoveActive(const Strategy& strategy) {
    std::erase(_activeMissions, strategy);
}

void MissionManager::RefreshMissions(const std::string&) {
    if (AreAllMissionsCompleted())
        return;
    TryLoadMissionsDynamic();
    OnMissionStatusUpdate.Raise();
}

void MissionManager::LogMissionEvent(const std::string& eventName, const std::string& missionId) {
    _analyticsManager->LogEvent(eventName, {{"MissionID", missionId}});
}

// Counts distinct ids, not how often each was collected: counts of 2 for one mission and 1 for
// another give 2.
int MissionManager::CompletedMissionCount() const {
    return static_cast<int>(_peloraGameData->missionData.completedMissionCounts.size());
}

bool MissionManager::AreAllMissionsCompleted() const {
    return CompletedMissionCount() == _missionDefinitions->Count();
}

bool MissionManager::IsMissionCollected(const std::string& missionID) const {
    return _peloraGameData->missionData.completedMissionCounts.contains(missionID);
}

// The entry is tested for presence before at() and for null before its flag is read, as a saved id
// may hold no MissionInfo.
bool MissionManager::IsMissionCompleteButNotCollected(const std::string& missionID) const {
    const auto& current = _peloraGameData->missionData.currentMissionData;
    return current.contains(missionID) && current.at(missionID) && current.at(missionID)->complete;
}

bool MissionManager::IsMissionCompleteOrCollected(const std::string& missionID) const {
    return IsMissionCollected(missionID) || IsMissionCompleteButNotCollected(missionID);
}

bool MissionManager::IsMissionNotCollected() const {
    return GetClaimableMissionCount() > 0;
}

int MissionManager::GetClaimableMissionCount() const {
    return static_cast<int>(std::ranges::count_if(_activeMissions, [](const Strategy& strategy) {
        return strategy->MissionInfoData() && strategy->MissionInfoData()->complete;
    }));
}

// A strategy without MissionInfo counts as not complete here, while GetClaimableMissionCount
// leaves it out.
int MissionManager::GetActiveMissionCount() const {
    return static_cast<int>(std::ranges::count_if(_activeMissions, [](const Strategy& strategy) {
        return !(strategy->MissionInfoData() && strategy->MissionInfoData()->complete) &&
               strategy->PrerequisitesAreMet();
    }));
}

// Differs from the test for empty categories: a completed, uncollected mission is not in progress,
// yet still holds its track. Callers may then go on to TryLoadMissionsDynamic, which starts
// nothing in that category.
bool MissionManager::IsAnyMissionInProgress(MissionCategory missionCategory) const {
    return std::ranges::any_of(_activeMissions, [missionCategory](const Strategy& strategy) {
        return strategy->MissionDefinition()->CurrentMissionCategory() == missionCategory &&
               !(strategy->MissionInfoData() && strategy->MissionInfoData()->complete);
    });
}

// True when there are no active missions. A strategy without MissionInfo counts as not viewed.
bool MissionManager::AllActiveMissionsViewed() const {
    return std::ranges::all_of(_activeMissions, [](const Strategy& strategy) {
        return strategy->MissionInfoData() && strategy->MissionInfoData()->hasBeenViewed;
    });
}

std::optional<MissionType> MissionManager::GetActiveMissionType(MissionCategory missionCategory) const {
    for (const Strategy& strategy : _activeMissions)
        if (strategy->MissionDefinition()->CurrentMissionCategory() == missionCategory)
            return strategy->MissionDefinition()->CurrentMissionType();
    return std::nullopt;
}

// Adds no warning of its own, unlike GetMissionDefinitionByID, so callers test for null and report
// it themselves.
MissionManager::Definition MissionManager::GetMissionDefinition(const std::string& missionId) const {
    return _missionDefinitions->GetItemSynchronous(missionId);
}

MissionManager::Definition MissionManager::GetMissionDefinitionByID(const std::string& id) const {
    // Returns on the first match, so the warning below is reached only when the filter finds no
    // rows.
    for (const Definition& row : _missionDefinitions->GetItemsWhereSynchronous(
             [&id](const MissionDefinition& definition) { return definition.id == id; }))
        return row;
    Log::Warning("MissionManager couldn't find a MissionDefinition with ID: {}", id);
    return nullptr;
}

MissionManager::Strategy MissionManager::GetMissionStrategyByID(const std::string& id) const {
    // A mission that completed as it started has gone already, though it is still listed.
    for (const Strategy& strategy : _activeMissions)
        if (strategy && strategy->ID() == id)
            return strategy;
    Log::Warning("MissionManager couldn't find a MissionStrategy with ID: {}", id);
    return nullptr;
}

std::vector<MissionManager::Definition>
MissionManager::GetMissionsByCategoryAndType(MissionType missionType, MissionCategory missionCategory) const {
    return _missionDefinitions->GetItemsWhereSynchronous([=](const MissionDefinition& row) {
        return row.CurrentMissionType() == missionType && row.CurrentMissionCategory() == missionCategory;
    });
}

std::vector<MissionManager::Definition>
MissionManager::GetAllMissionsByCategory(MissionCategory missionCategory) const {
    return _missionDefinitions->GetItemsWhereSynchronous(
        [=](const MissionDefinition& row) { return row.CurrentMissionCategory() == missionCategory; });
}

// True for a category that has no rows. A mission that is complete but not yet collected makes
// this false.
bool MissionManager::AllMissionsCompletedInCategory(MissionCategory missionCategory) const {
    return std::ranges::all_of(GetAllMissionsByCategory(missionCategory),
                               [this](const Definition& row) { return IsMissionCollected(row->id); });
}

MissionManager::Definition
MissionManager::GetMissionDefinitionOfTypeInCategory(MissionType missionType, MissionCategory missionCategory,
                                                     int currentMissionDisplayOrder) const {
    auto rows = GetMissionsByCategoryAndType(missionType, missionCategory);
    std::ranges::stable_sort(rows, {}, &MissionDefinition::displayOrder);
    // The comparison is strict, so rows sharing the current order are skipped. With orders 1, 3,
    // 3, 5 and a current order of 3 the result is the row of order 5; with 5 it is null.
    for (const Definition& row : rows)
        if (row->displayOrder > currentMissionDisplayOrder)
            return row;
    return nullptr;
}

// Rows leave the cached list only when collected, so the result may be a mission under way or one
// waiting to be claimed.
MissionManager::Definition MissionManager::GetFirstIncompleteMissionOfType(MissionType missionType) const {
    const auto* list = Find(_cachedMissionDefinitions, missionType);
    return list && !list->empty() ? list->front() : nullptr;
}

// The line and display order are ignored: the choice is left to TryLoadMissionsDynamic, which may
// also fill the other track if it is empty.
void MissionManager::StartNextMission(MissionType, MissionCategory missionCategory, int) {
    if (!IsAnyMissionInProgress(missionCategory))
        TryLoadMissionsDynamic();
}

// The new strategy is not listed, listened to or given save data; the caller alone decides what
// becomes of it.
MissionManager::Strategy MissionManager::CreateMissionStrategy(const Definition& missionDefinition) const {
    return _missionStrategyFactory->CreateMission(missionDefinition);
}

// A mission that is under way keeps its one entry: starting it again would run two counters on one save.
void MissionManager::DebugStartNewMissionWithID(const std::string& id) {
    const Definition row = GetMissionDefinitionByID(id);
    if (!row)
        return;
    if (_peloraGameData->missionData.currentMissionData.contains(id)) {
        Log::Warning("MissionManager won't start {} again: it is under way", id);
        return;
    }
    StartNewMission(row);
}

void MissionManager::DebugCompleteMissionWithID(const std::string& id) {
    const Strategy strategy = GetMissionStrategyByID(id);
    if (!strategy)
        return;
    DebugCompleteMission(strategy);
    RemoveActive(strategy);
}

void MissionManager::DebugCompleteAllActiveMissions(MissionCategory missionCategory) {
    // The copy is needed because RemoveActive erases from _activeMissions inside the loop. It also
    // keeps each strategy alive until the loop ends.
    for (const Strategy& strategy : std::vector(_activeMissions)) {
        if (strategy->MissionDefinition()->CurrentMissionCategory() != missionCategory)
            continue;
        DebugCompleteMission(strategy);
        RemoveActive(strategy);
    }
    if (!IsAnyMissionInProgress(missionCategory))
        TryLoadMissionsDynamic();
}

// A row that cannot be built into a strategy is passed over with a warning.
void MissionManager::DebugCompleteAllMissionsInActiveType(MissionCategory missionCategory) {
    const std::optional<MissionType> line = GetActiveMissionType(missionCategory);
    if (!line)
        return;
    const auto* list = Find(_cachedMissionDefinitions, *line);
    if (!list)
        return;
    const Counts& collected = _peloraGameData->missionData.completedMissionCounts;
    // Works on a copy, since DebugCompleteMission erases each finished row from this same cached
    // list. All uncollected rows of the line are taken, whatever their category.
    for (const Definition& row : std::vector(*list)) {
        if (collected.ValueOr(row->id, 0) > 0)
            continue;
        // Rows not yet under way are started first, because completing needs a listed strategy
        // with its MissionInfo. One that is already saved is not started twice.
        if (!_peloraGameData->missionData.currentMissionData.contains(row->id))
            StartNewMission(row);
        const Strategy strategy = GetMissionStrategyByID(row->id);
        if (!strategy) {
            Log::Warning("MissionManager skips {}, which has no strategy to complete", row->id);
            continue;
        }
        DebugCompleteMission(strategy);
        RemoveActive(strategy);
    }
    if (!IsAnyMissionInProgress(missionCategory))
        TryLoadMissionsDynamic();
}

// Does the work of completing and collecting without going through HandleOnMissionCompleted or
// CollectMission, so neither of their analytics events is logged. It leaves the strategy in
// _activeMissions; the callers here follow it with RemoveActive and, where they want a new
// mission, fill the track afterwards.
void MissionManager::DebugCompleteMission(const Strategy& missionStrategy) {
    missionStrategy->OnMissionCompleted.Remove(this, &MissionManager::HandleOnMissionCompleted);
    missionStrategy->OnMissionUpdated.Remove(this, &MissionManager::HandleOnMissionUpdated);
    missionStrategy->CleanupMission();
    if (missionStrategy->MissionInfoData())
        missionStrategy->MissionInfoData()->complete = true;
    // This handle keeps the row alive after ForgetCollected drops it from the cache, so its id can
    // still be passed to the last event.
    const Definition row = missionStrategy->MissionDefinition();
    AddRewardToInventory(row->id, row->rewards, false);
    CountCollected(row->id);
    ForgetCollected(row);
    OnMissionCollected.Raise();
    OnMissionIdCollected.Raise(row->id);
}

} // namespace game
