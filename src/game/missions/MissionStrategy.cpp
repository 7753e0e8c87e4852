/*
 * Carries out what the goal types share: reading arguments, checking prerequisites, building the
 * card's texts and reporting progress. LoadMission keeps the row, copies its arguments over the
 * fields and then lets the goal type read its own. Progress lives in the MissionInfo given to
 * LoadData, not in the strategy. Count and ReportLiveCount both end in FireMissionCompleted or
 * FireMissionUpdated, and a flag that is never reset here lets completion be raised once per
 * object.
 */
#include "game/missions/MissionStrategy.h"

#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {

// The methods below use these without null checks, so injection has to come before any text or
// prerequisite is asked for.
void MissionStrategy::Inject(Injector& inject) {
    inject(_collectionManager, _localisationProvider, _playerLevelManager, _peloraGameData,
           _missionDefinitions, _itemLocalizer);
}

bool MissionStrategy::LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    // Stored before the early returns, because ID and the card's texts need the row even when it
    // has no arguments.
    _missionDefinition = missionDefinition;
    if (missionDefinition->argsJson.empty())
        return true;
    const Json arguments = Json::Parse(missionDefinition->argsJson);
    if (!arguments.IsObject())
        return true;
    Read(arguments, "GoalNum", GoalNum);
    Read(arguments, "PrereqSetDiscovered", PrereqSetDiscovered);
    Read(arguments, "PrereqSpeciesUnlocked", PrereqSpeciesUnlocked);
    Read(arguments, "PrereqSpeciesDiscovered", PrereqSpeciesDiscovered);
    Read(arguments, "PrereqLevel", PrereqLevel);
    if (const Json* lines = arguments.Find("PrereqMissionTypesComplete"); lines && lines->IsArray()) {
        std::vector<MissionType> types;
        for (const Json& line : lines->Items()) {
            // Numbers and names may be mixed in one list; entries of other kinds are skipped.
            if (line.IsInteger())
                types.push_back(static_cast<MissionType>(line.AsInteger()));
            else if (line.IsString())
                types.push_back(ParseEnum<MissionType>(line.AsString(), true));
        }
        // Set only when the key holds an array. An empty array gives an empty list, which passes
        // the check just as an absent one does.
        PrereqMissionTypesComplete = std::move(types);
    }
    ReadArguments(arguments);
    return true;
}

const std::string& MissionStrategy::ID() const {
    return _missionDefinition->id;
}

float MissionStrategy::GetProgress() const {
    return FractionOf(ProgressNum(), GoalNum);
}

std::string MissionStrategy::GetProgressText() const {
    return ProgressOver(ProgressNum(), GoalNum);
}

std::string MissionStrategy::ProgressOver(int progress, int goal) {
    return std::to_string(progress) + " / " + std::to_string(goal);
}

float MissionStrategy::FractionOf(int progress, int goal) {
    // Without the casts, 3 of 5 would be 0 instead of 0.6. The result has no upper limit: 7 of 5
    // gives 1.4.
    return goal == 0 ? 1.0f : static_cast<float>(progress) / static_cast<float>(goal);
}

std::string MissionStrategy::GetLocalisationTitle() const {
    return Localised(_missionDefinition->titleLocalisationKey);
}

std::string MissionStrategy::InstructionKey() const {
    return _missionDefinition->instructionLocalisationKey;
}

std::string MissionStrategy::GetLocalisationInstruction() const {
    return Formatted(InstructionKey(), InstructionArguments());
}

std::string MissionStrategy::Localised(const std::string& key) const {
    return _localisationProvider->GetString(key);
}

std::string MissionStrategy::Formatted(const std::string& key,
                                       const std::vector<std::optional<std::string>>& arguments) const {
    if (arguments.empty())
        return Localised(key);
    std::vector<std::string> texts;
    // An absent argument still takes up its position as empty text. Dropping it would move the
    // value meant for {1} into {0}.
    for (const auto& argument : arguments)
        texts.push_back(argument.value_or(std::string()));
    return _localisationProvider->GetString(key, texts);
}

std::string MissionStrategy::NameOf(const std::string& id) const {
    return _itemLocalizer->GetLocalisedNameForItem(ItemInfo(id));
}

bool MissionStrategy::PrerequisitesAreMet() const {
    return IsPrereqSetDiscovered() && IsPrereqSpeciesDiscovered() && IsPrereqSpeciesUnlocked() &&
           HasPlayerReachedPrereqLevel() && IsPrereqMissionTypesComplete();
}

bool MissionStrategy::IsPrereqSetDiscovered() const {
    // Absent and empty both mean "no prerequisite", and the order of the tests keeps an absent
    // value from being dereferenced.
    return !PrereqSetDiscovered || PrereqSetDiscovered->empty() ||
           _collectionManager->IsSetDiscovered(*PrereqSetDiscovered);
}

bool MissionStrategy::IsPrereqSpeciesDiscovered() const {
    return !PrereqSpeciesDiscovered || PrereqSpeciesDiscovered->empty() ||
           _collectionManager->IsSpeciesDiscovered(*PrereqSpeciesDiscovered);
}

bool MissionStrategy::IsPrereqSpeciesUnlocked() const {
    return !PrereqSpeciesUnlocked || PrereqSpeciesUnlocked->empty() ||
           _collectionManager->IsSpeciesUnlocked(*PrereqSpeciesUnlocked);
}

bool MissionStrategy::HasPlayerReachedPrereqLevel() const {
    return PrereqLevel == 0 || _playerLevelManager->PlayerLevel() >= PrereqLevel;
}

bool MissionStrategy::IsPrereqMissionTypesComplete() const {
    if (!PrereqMissionTypesComplete)
        return true;
    // Only the presence of a mission's id counts below; the number stored with it is not read.
    const Counts& collected = _peloraGameData->missionData.completedMissionCounts;
    for (const MissionType line : *PrereqMissionTypesComplete) {
        auto rows = _missionDefinitions->GetItemsWhereSynchronous(
            [line](const game::MissionDefinition& row) { return row.CurrentMissionType() == line; });
        std::ranges::stable_sort(rows, {}, &game::MissionDefinition::displayOrder);
        // Every row of the type must have been completed. A type without rows asks for nothing and
        // passes.
        for (const auto& row : rows)
            if (!collected.contains(row->id))
                return false;
    }
    return true;
}

void MissionStrategy::FireMissionCompleted(bool setGoal) {
    if (_missionCompletedFired)
        return;
    // Set before the event is raised, so a listener that causes another count cannot trigger a
    // second completion.
    _missionCompletedFired = true;
    // Comes before the event so that listeners already read the full goal.
    if (setGoal)
        SetProgressNum(GoalNum);
    OnMissionCompleted.Raise(Ref<MissionStrategy>(this));
}

void MissionStrategy::FireMissionUpdated() {
    if (!_missionCompletedFired)
        OnMissionUpdated.Raise(Ref<MissionStrategy>(this));
}

void MissionStrategy::SetProgressNum(int progress) {
    // Without saved data the number is dropped and ProgressNum stays 0, so Count cannot reach a
    // goal above 0.
    if (_missionInfoData)
        _missionInfoData->progressNum = progress;
}

void MissionStrategy::Count(int amount) {
    // The sum is saved first and may pass the goal: from 4 of 5, an amount of 3 saves 7, and the
    // completion then sets it back to 5.
    SetProgressNum(ProgressNum() + amount);
    if (ProgressNum() >= GoalNum)
        FireMissionCompleted(true);
    else
        FireMissionUpdated();
}

void MissionStrategy::ReportLiveCount(int count) {
    // A count below the goal is compared but not saved; only completion writes to the saved
    // progress.
    if (count >= GoalNum)
        FireMissionCompleted(true);
    else
        FireMissionUpdated();
}

void MissionStrategy::Read(const Json& arguments, const char* key, std::optional<std::string>& value) {
    // Values that are not strings are kept as their JSON text, so the number 12 becomes "12".
    if (const Json* found = arguments.Find(key); found && !found->IsNull())
        value = found->IsString() ? found->AsString() : found->Dump();
}

void MissionStrategy::Read(const Json& arguments, const char* key, int& value) {
    // The fraction is cut off, so 2.9 becomes 2; a number written as a string leaves the default.
    if (const Json* found = arguments.Find(key); found && found->IsNumber())
        value = static_cast<int>(found->AsNumber());
}

void MissionStrategy::Read(const Json& arguments, const char* key, bool& value) {
    if (const Json* found = arguments.Find(key); found && found->IsBool())
        value = found->AsBool();
}

void MissionStrategy::Read(const Json& arguments, const char* key, std::vector<std::string>& value) {
    const Json* found = arguments.Find(key);
    if (!found || !found->IsArray())
        return;
    // Cleared only after the type check, so a wrong value keeps the old list, while an empty array
    // empties it.
    value.clear();
    for (const Json& item : found->Items())
        if (item.IsString())
            value.push_back(item.AsString());
}

std::optional<Rarity> MissionStrategy::ParseRarity(const std::optional<std::string>& name) {
    if (!name || name->empty())
        return std::nullopt;
    return TryParseEnum<Rarity>(*name, true);
}

} // namespace game
