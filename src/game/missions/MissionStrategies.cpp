/*
 * Turns game events into mission progress, with one strategy class for each kind of goal. Argument
 * fields are read from JSON, LoadMission resolves them into display names and parsed values, and
 * StartMission either completes at once from the current game state or subscribes to a message.
 * The handlers filter what arrives, then add to a tally or recount the world, and fire the updated
 * or completed event. CleanupMission drops the same subscriptions that StartMission made.
 * Instruction and progress methods only read this state, so LoadMission must run before the texts
 * are asked for.
 */
#include "game/missions/MissionStrategies.h"

#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishStates.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

/// A given argument matches when it equals the value; an absent one never matches.
bool Matches(const std::optional<std::string>& argument, const std::string& value) {
    // The presence test must come first, since dereferencing an empty optional is undefined. An
    // argument that is present but blank still equals a blank value, which is why callers that
    // need a real filter use Given as well.
    return argument && *argument == value;
}

// Absent and blank are treated alike, so a mission row may leave a field empty to mean that it
// does not filter by it.
bool Given(const std::optional<std::string>& argument) {
    return argument && !argument->empty();
}

} // namespace

// BumpFish

void MissionStrategy_BumpFish::Inject(Injector& inject) {
    // Extends the base injection instead of replacing it. Without the base call, whatever the base
    // class wires up for the shared helpers would be skipped.
    MissionStrategy::Inject(inject);
    inject(_fishEntityPool);
}

// The quoted names are the keys looked up in the mission's JSON, so renaming one here means
// renaming it in the mission data too.
void MissionStrategy_BumpFish::ReadArguments(const Json& arguments) {
    Read(arguments, "AttackingBumperSetID", AttackingBumperSetID);
    Read(arguments, "TargetSetID", TargetSetID);
    Read(arguments, "TargetSpeciesID", TargetSpeciesID);
    Read(arguments, "FollowerCount", FollowerCount);
    Read(arguments, "BumpedFollowerCount", BumpedFollowerCount);
}

// Uses the argument fields, so ReadArguments must have filled them by the time the base call
// returns.
bool MissionStrategy_BumpFish::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    const bool loaded = MissionStrategy::LoadMission(missionDefinition);
    // The arguments count followers only, while the handler compares whole schools, so the leader
    // is added here: a FollowerCount of 2 asks for a school of 3. With a BumpedFollowerCount of 0,
    // a lone target is enough.
    _schoolCount = FollowerCount + 1;
    _bumpedSchoolCount = BumpedFollowerCount + 1;
    if (Given(AttackingBumperSetID))
        _attackingSetName = NameOf(*AttackingBumperSetID);
    // The set wins over the species when both are given, in the same order as the handler's test,
    // so the text names what is really matched.
    if (Given(TargetSetID))
        _targetChosenName = NameOf(*TargetSetID);
    else if (Given(TargetSpeciesID))
        _targetChosenName = NameOf(*TargetSpeciesID);
    return loaded;
}

// A bump is a passing event with no lasting state to inspect, so there is no early completion
// check here.
void MissionStrategy_BumpFish::StartMission() {
    MessagePost::Listen(MessageIDs::OnFishBumped, this, &MissionStrategy_BumpFish::HandleOnBumpFish);
}

// Has to name the same message, object and handler as StartMission; otherwise the subscription
// would stay and could call into a strategy that is finished.
void MissionStrategy_BumpFish::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnFishBumped, this, &MissionStrategy_BumpFish::HandleOnBumpFish);
}

// The bump handler passes in entries of the message's GUID list as keys, and tests the returned
// reference before using it, since a fish may have left the pool by then.
Ref<FishEntity> MissionStrategy_BumpFish::GetFishEntity(const std::string& speciesID) const {
    return _fishEntityPool->EntityDict().ValueOr(speciesID);
}

// Advances by one step for a bump whose target fits the filter, has not been counted before, and
// where both schools are large enough. A bump that fails one of these tests changes nothing.
void MissionStrategy_BumpFish::HandleOnBumpFish(const std::vector<std::string>& speciesGUIDsList) {
    // One check covers both lookups below as long as TARGET_FISH_INDEX is not larger than
    // ATTACKING_FISH_INDEX.
    if (speciesGUIDsList.size() <= ATTACKING_FISH_INDEX)
        return;
    const Ref<FishEntity> target = GetFishEntity(speciesGUIDsList[TARGET_FISH_INDEX]);
    const Ref<FishEntity> attacker = GetFishEntity(speciesGUIDsList[ATTACKING_FISH_INDEX]);
    if (!target || !attacker || !PrerequisitesAreMet())
        return;
    // Stays false when neither a set nor a species is given, so such a mission counts no bumps at
    // all.
    bool matches = false;
    if (Given(TargetSetID))
        matches = *TargetSetID == target->SetID();
    else if (Given(TargetSpeciesID))
        matches = *TargetSpeciesID == target->SpeciesID();
    // Each target counts once by GUID, so bumping the same fish again does not advance the
    // mission. The GUID is stored only after the size test below, so a target turned down for a
    // small school can still count later.
    if (!matches || std::ranges::find(_uniqueFishList, target->GUID()) != _uniqueFishList.end())
        return;
    // School size is the leader plus its followers, and a fish without a leader AI is a school of
    // one. An attacker leading two followers gives 3, which satisfies a FollowerCount of 2.
    const auto schoolOf = [](const Ref<FishEntity>& fish) {
        const Ref<FishEntityLeaderAI> leader = fish->LeaderAI();
        return 1 + (leader ? static_cast<int>(leader->Followers().size()) : 0);
    };
    if (schoolOf(attacker) < _schoolCount || schoolOf(target) < _bumpedSchoolCount)
        return;
    _uniqueFishList.push_back(target->GUID());
    // Progress is stored before either event fires, so listeners that query it see the new step.
    // With 3 steps in total, the first two targets fire an update and the third fires completion.
    SetProgressNum(ProgressNum() + 1);
    if (ProgressNum() >= _totalNumProgressSteps)
        FireMissionCompleted(true);
    else
        FireMissionUpdated();
}

// Both operands are converted before dividing; integer division would show 0 until the last step.
// One target out of 4 gives 0.25.
float MissionStrategy_BumpFish::GetProgress() const {
    return static_cast<float>(ProgressNum()) / static_cast<float>(_totalNumProgressSteps);
}

std::string MissionStrategy_BumpFish::GetProgressText() const {
    return ProgressOver(ProgressNum(), _totalNumProgressSteps);
}

// The order of the values is what the instruction text relies on. The last one is the attacking
// school's full size, leader included, and names that were not resolved are passed on as they are.
std::vector<std::optional<std::string>> MissionStrategy_BumpFish::InstructionArguments() const {
    return {_attackingSetName, _targetChosenName, std::to_string(_schoolCount)};
}

// CreateEgg

void MissionStrategy_CreateEgg::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_eggSlotEntityPool);
}

void MissionStrategy_CreateEgg::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
}

// Loading succeeds only with a species or a set, because the handler would have nothing to compare
// an egg with otherwise.
bool MissionStrategy_CreateEgg::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    return Given(SpeciesID) || Given(SetID);
}

// Eggs already in the world count towards the goal, so a player who prepared ahead does not start
// from nothing.
void MissionStrategy_CreateEgg::StartMission() {
    const int inWorld = _eggSlotEntityPool->GetEggCountByID(SpeciesID.value_or(""), SetID.value_or(""));
    // Takes the larger of the two so that progress never drops on start: earlier progress of 3
    // with 1 egg in the world stays 3, while 1 with 2 eggs becomes 2.
    SetProgressNum(std::max(ProgressNum(), inWorld));
    if (ProgressNum() >= GoalNum) {
        FireMissionCompleted(true);
        // Leaves before subscribing, so later eggs cannot reach a mission that has just been
        // completed.
        return;
    }
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &MissionStrategy_CreateEgg::HandleOnEggCreated);
}

void MissionStrategy_CreateEgg::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &MissionStrategy_CreateEgg::HandleOnEggCreated);
}

// Species and set are alternatives: an egg that fits either adds one, and an egg that fits both
// still adds only one.
void MissionStrategy_CreateEgg::HandleOnEggCreated(const Ref<EggSlotEntity>& eggSlotEntity) {
    if (!eggSlotEntity || !PrerequisitesAreMet() || !(Given(SpeciesID) || Given(SetID)))
        return;
    if (Matches(SetID, eggSlotEntity->HatchingSpeciesSetID()) ||
        Matches(SpeciesID, eggSlotEntity->HatchingSpeciesID()))
        Count(1);
}

// Shared by InstructionKey and InstructionArguments, so the text template and the values put into
// it switch together when the species is discovered. The answer is looked up on each call instead
// of being stored at load.
bool MissionStrategy_CreateEgg::SpeciesUndiscovered() const {
    return Given(SpeciesID) && !_collectionManager->IsSpeciesDiscovered(*SpeciesID);
}

// An undiscovered species gets its own template, built by adding a suffix to the base key, so both
// keys need an entry in the localisation data.
std::string MissionStrategy_CreateEgg::InstructionKey() const {
    const std::string key = MissionStrategy::InstructionKey();
    return SpeciesUndiscovered() ? key + "_UNDISCOVERED" : key;
}

// Returns goal, name and set name, in that order. An undiscovered species is shown by its index
// within its set, which keeps its real name hidden; after that the set's name goes before the
// species' name.
std::vector<std::optional<std::string>> MissionStrategy_CreateEgg::InstructionArguments() const {
    std::optional<std::string> name;
    if (SpeciesUndiscovered())
        name = _collectionManager->GetIndexLocalisationOfSpeciesInSet(*SpeciesID);
    else if (Given(SetID))
        name = NameOf(*SetID);
    else if (Given(SpeciesID))
        name = NameOf(*SpeciesID);
    std::optional<std::string> setName;
    // A mission with a species derives the set from the species, even when SetID is given too. If
    // the lookup finds no set, the value stays empty instead of becoming a blank name.
    if (!Given(SpeciesID)) {
        if (Given(SetID))
            setName = NameOf(*SetID);
    } else if (const std::string set = _collectionManager->GetSetFromSpeciesID(*SpeciesID); !set.empty()) {
        setName = NameOf(set);
    }
    return {std::to_string(GoalNum), name, setName};
}

// CreateSchool

void MissionStrategy_CreateSchool::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
}

// The species name is assigned last and so replaces the set name when both are given.
bool MissionStrategy_CreateSchool::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    if (Given(SetID))
        _chosenName = NameOf(*SetID);
    if (Given(SpeciesID))
        _chosenName = NameOf(*SpeciesID);
    return Given(SpeciesID) || Given(SetID);
}

void MissionStrategy_CreateSchool::StartMission() {
    MessagePost::Listen(MessageIDs::OnCreateSchool, this,
                        &MissionStrategy_CreateSchool::HandleOnOnCreateSchool);
}

void MissionStrategy_CreateSchool::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnCreateSchool, this,
                          &MissionStrategy_CreateSchool::HandleOnOnCreateSchool);
}

// A given set decides alone, and the species is then not looked at. This is stricter than the
// Matches chains in other strategies, where fitting either one is enough. Null fish are refused,
// so callers need no check of their own.
bool MissionStrategy_CreateSchool::IsRelevantEntity(const Ref<FishEntity>& fishEntity) const {
    if (!fishEntity)
        return false;
    if (Given(SetID))
        return *SetID == fishEntity->SetID();
    return Given(SpeciesID) && *SpeciesID == fishEntity->SpeciesID();
}

// Counts only followers that fit the filter. A mixed school of 5 followers with 3 of the wanted
// species gives 3, and the leader is not part of the number.
int MissionStrategy_CreateSchool::GetFollowerCount(const SchoolData& schoolData) const {
    return static_cast<int>(
        std::ranges::count_if(schoolData.Followers, [this](const Ref<FishEntity>& follower) {
            return IsRelevantEntity(follower);
        }));
}

// Judges each school by itself: the leader must fit the filter, and the goal is compared with the
// fitting followers plus that leader. For a goal of 4, a fitting leader with 3 fitting followers
// completes the mission.
void MissionStrategy_CreateSchool::HandleOnOnCreateSchool(const SchoolData& schoolData) {
    if (!PrerequisitesAreMet())
        return;
    const int followers = GetFollowerCount(schoolData);
    // With progress at 0, this also drops a school that has no fitting follower.
    if (!IsRelevantEntity(schoolData.FishEntity) || followers <= ProgressNum())
        return;
    // Set before the events below so that listeners see the size of this school. The completion
    // path returns with the value kept.
    SetProgressNum(followers + 1);
    if (followers + 1 >= GoalNum) {
        FireMissionCompleted(true);
        return;
    }
    FireMissionUpdated();
    // Clears the attempt only after the update has gone out, so the next school is measured from
    // zero. Moving this above the event would make the update show an empty bar.
    SetProgressNum(0);
}

std::vector<std::optional<std::string>> MissionStrategy_CreateSchool::InstructionArguments() const {
    std::optional<std::string> name;
    if (Given(SpeciesID))
        name = NameOf(*SpeciesID);
    else if (Given(SetID))
        name = NameOf(*SetID);
    return {std::to_string(GoalNum), name};
}

// DiscoverSet

void MissionStrategy_DiscoverSet::ReadArguments(const Json& arguments) {
    Read(arguments, "SetIDs", SetIDs);
}

// The first entry supplies the name in the instruction text, so a list without a usable first
// entry fails to load.
bool MissionStrategy_DiscoverSet::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    if (SetIDs.empty() || SetIDs.front().empty())
        return false;
    _setName = NameOf(SetIDs.front());
    return true;
}

void MissionStrategy_DiscoverSet::StartMission() {
    // A set that is already discovered may not be announced again, so the current state is checked
    // before waiting for the message.
    if (!SetIDs.empty() && _collectionManager->IsSetDiscovered(SetIDs.front())) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnSetDiscovered, this, &MissionStrategy_DiscoverSet::HandleOnDiscoverSet);
}

void MissionStrategy_DiscoverSet::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnSetDiscovered, this,
                          &MissionStrategy_DiscoverSet::HandleOnDiscoverSet);
}

// The listed sets are alternatives: discovering one of them is enough, and the handler does not
// keep a tally.
bool MissionStrategy_DiscoverSet::IsValidSetID(const std::string& setId) const {
    return std::ranges::find(SetIDs, setId) != SetIDs.end();
}

void MissionStrategy_DiscoverSet::HandleOnDiscoverSet(const std::string& setId) {
    if (PrerequisitesAreMet() && IsValidSetID(setId))
        FireMissionCompleted(true);
}

std::vector<std::optional<std::string>> MissionStrategy_DiscoverSet::InstructionArguments() const {
    return {_setName};
}

// FeedFish

void MissionStrategy_FeedFish::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
    Read(arguments, "Rarity", Rarity);
    Read(arguments, "Any", Any);
}

// Set, species and rarity each overwrite the chosen name in turn, so the last one given is the one
// shown.
bool MissionStrategy_FeedFish::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    // Parsed before the early return below because InstructionArguments reads the rarity for every
    // variant of this mission, including one that accepts any fish.
    _rarity = ParseRarity(Rarity);
    // With no filter to describe, the chosen name is left unset.
    if (Any)
        return true;
    if (Given(SetID))
        _chosenName = NameOf(*SetID);
    if (Given(SpeciesID))
        _chosenName = NameOf(*SpeciesID);
    if (_rarity)
        _chosenName = Localised(RarityExtensions::GetLocalisationKeyForRarity(*_rarity));
    return true;
}

void MissionStrategy_FeedFish::StartMission() {
    MessagePost::Listen(MessageIDs::OnFishFed, this, &MissionStrategy_FeedFish::HandleOnFeedFish);
}

void MissionStrategy_FeedFish::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnFishFed, this, &MissionStrategy_FeedFish::HandleOnFeedFish);
}

// One meal counts one, however many filters the fish fits. The filters are joined by "or": with a
// set and a rarity given, a fish from another set still counts if its rarity fits.
void MissionStrategy_FeedFish::HandleOnFeedFish(const Ref<FishEntity>& fishEntity) {
    if (!fishEntity || !PrerequisitesAreMet())
        return;
    // The cheap comparisons stand first, so the collection is asked for a rarity only when they
    // fail and a rarity was parsed. That order also guards the dereference of the optional.
    if (Any || Matches(SetID, fishEntity->SetID()) || Matches(SpeciesID, fishEntity->SpeciesID()) ||
        (_rarity && _collectionManager->GetRarityForSpeciesID(fishEntity->SpeciesID()) == *_rarity))
        Count(1);
}

// The third value always holds a rarity name, falling back to Common when the mission has none.
std::vector<std::optional<std::string>> MissionStrategy_FeedFish::InstructionArguments() const {
    return {std::to_string(GoalNum), _chosenName, EnumName(_rarity.value_or(game::Rarity::Common))};
}

// HatchEgg

void MissionStrategy_HatchEgg::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_speciesTable);
}

void MissionStrategy_HatchEgg::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
    Read(arguments, "Rarity", Rarity);
}

// Works out the one piece of text that describes the wanted egg: the rarity if neither set nor
// species is given, the set if only that is given, and otherwise the species, named or hidden
// depending on discovery.
bool MissionStrategy_HatchEgg::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    _rarity = ParseRarity(Rarity);
    if (!Given(SetID) && !Given(SpeciesID)) {
        // The rarity text doubles as a localisation key once in upper case, so "Rare" looks up
        // "RARE". With no rarity the text stays blank and no lookup is made.
        std::string key = Rarity.value_or("");
        // The lambda takes an unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold.
        std::ranges::transform(key, key.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        _typeLocalisation = key.empty() ? std::string() : Localised(key);
    } else if (!Given(SpeciesID)) {
        _typeLocalisation = NameOf(*SetID);
    } else if (_collectionManager->IsSpeciesDiscovered(*SpeciesID)) {
        _typeLocalisation = NameOf(*SpeciesID);
    } else {
        // An undiscovered species is described by its index and its set, separated by a space. A
        // species without a set leaves the second half blank.
        const std::string set = _collectionManager->GetSetFromSpeciesID(*SpeciesID);
        _typeLocalisation = _collectionManager->GetIndexLocalisationOfSpeciesInSet(*SpeciesID) + " " +
                            (set.empty() ? std::string() : NameOf(set));
        // Decided once at load. Discovering the species later does not change this text or its
        // key, unlike in the egg creation mission, which asks the collection each time.
        _undiscoveredSpecies = true;
    }
    return true;
}

void MissionStrategy_HatchEgg::StartMission() {
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &MissionStrategy_HatchEgg::HandleOnEggHatched);
}

void MissionStrategy_HatchEgg::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnEggHatched, this, &MissionStrategy_HatchEgg::HandleOnEggHatched);
}

// The message carries only a species ID, so set and rarity come from the species table. If the
// table has no row, a direct species match can still count, while the other two tests are skipped.
void MissionStrategy_HatchEgg::HandleOnEggHatched(const std::string& speciesID) {
    if (!PrerequisitesAreMet())
        return;
    const auto species = _speciesTable->GetItemSynchronous(speciesID);
    if (Matches(SpeciesID, speciesID) || (species && _rarity && species->Rarity() == *_rarity) ||
        (species && Matches(SetID, species->set)))
        Count(1);
}

// The suffix is added only to the one standard key. A mission with its own instruction key keeps
// it, even when the species is undiscovered.
std::string MissionStrategy_HatchEgg::InstructionKey() const {
    const std::string key = MissionStrategy::InstructionKey();
    return _undiscoveredSpecies && key == "MISSION_INSTRUCTION_HATCH_EGG" ? key + "_UNDISCOVERED" : key;
}

std::vector<std::optional<std::string>> MissionStrategy_HatchEgg::InstructionArguments() const {
    return {std::to_string(GoalNum), _typeLocalisation};
}

// HaveFish

void MissionStrategy_HaveFish::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_eggSlotEntityPool, _fishEntityPool);
}

void MissionStrategy_HaveFish::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
    Read(arguments, "Rarity", Rarity);
    Read(arguments, "CountType", CountType);
}

// The species name replaces the set name when both are given. The rarity has no part in the chosen
// name, since InstructionArguments passes it separately.
bool MissionStrategy_HaveFish::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    _rarity = ParseRarity(Rarity);
    // A mission without this argument keeps the default counting mode of the field.
    if (CountType)
        _countType = TryParseEnum<CountTypes>(*CountType, true);
    if (Given(SetID))
        _chosenName = NameOf(*SetID);
    if (Given(SpeciesID))
        _chosenName = NameOf(*SpeciesID);
    return true;
}

// Recounts the fish and eggs in the scene from scratch and stores the result. All three filters
// are handed to both pools, with a blank string standing for an absent ID. The flag decides
// whether the result is also announced.
void MissionStrategy_HaveFish::UpdateMissionProgress(bool fireMissionEvents) {
    const auto fish = _fishEntityPool->GetInSceneFish(SpeciesID.value_or(""), SetID.value_or(""), _rarity);
    const auto eggs =
        _eggSlotEntityPool->GetInSceneEggSlots(SpeciesID.value_or(""), SetID.value_or(""), _rarity);
    int count = 0;
    // Species mode counts distinct kinds across fish and eggs together. Three fish and one egg of
    // one species plus one egg of another give 2 here, but 5 in the other mode.
    if (_countType == CountTypes::Species) {
        std::set<std::string> species;
        for (const auto& one : fish)
            species.insert(one->SpeciesID());
        for (const auto& egg : eggs)
            species.insert(egg->HatchingSpeciesID());
        count = static_cast<int>(species.size());
    } else {
        count = static_cast<int>(fish.size() + eggs.size());
    }
    // Read before it is overwritten, because the update event below fires only when the count has
    // gone up.
    const int previous = ProgressNum();
    SetProgressNum(count);
    // Silent callers still get the new count stored, so the bar can fall without an event.
    if (!fireMissionEvents)
        return;
    if (count >= GoalNum)
        FireMissionCompleted(true);
    else if (count > previous)
        FireMissionUpdated();
}

void MissionStrategy_HaveFish::StartMission() {
    // Counts silently because completion is fired just below; with events on, a goal already met
    // would be announced twice.
    UpdateMissionProgress(false);
    if (ProgressNum() >= GoalNum) {
        FireMissionCompleted(true);
        return;
    }
    // Both messages change what is in the scene: a new egg can raise the count, and a release can
    // lower it.
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &MissionStrategy_HaveFish::HandleOnHaveFish);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this,
                        &MissionStrategy_HaveFish::HandleOnSpeciesReleased);
}

void MissionStrategy_HaveFish::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &MissionStrategy_HaveFish::HandleOnHaveFish);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this,
                          &MissionStrategy_HaveFish::HandleOnSpeciesReleased);
}

// The egg itself is not inspected. The recount applies the filters, so an egg that does not fit
// leaves the number as it was and fires no update.
void MissionStrategy_HaveFish::HandleOnHaveFish(const Ref<EggSlotEntity>&) {
    if (PrerequisitesAreMet())
        UpdateMissionProgress(true);
}

// Recounts without events, since a release is not progress towards owning fish; only the stored
// number follows.
void MissionStrategy_HaveFish::HandleOnSpeciesReleased(const Ref<FishEntity>&) {
    if (PrerequisitesAreMet())
        UpdateMissionProgress(false);
}

// When there is no rarity, the third value is a blank string and not an empty optional, so that
// position is always filled.
std::vector<std::optional<std::string>> MissionStrategy_HaveFish::InstructionArguments() const {
    return {std::to_string(GoalNum), _chosenName,
            _rarity ? std::optional(EnumName(*_rarity)) : std::string()};
}

// ReleaseFish

void MissionStrategy_ReleaseFish::ReadArguments(const Json& arguments) {
    Read(arguments, "SetID", SetID);
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "Rarity", Rarity);
}

// The last filter given sets the name, so a rarity replaces a species, which in turn replaces a
// set.
bool MissionStrategy_ReleaseFish::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    _rarity = ParseRarity(Rarity);
    if (Given(SetID))
        _chosenName = NameOf(*SetID);
    if (Given(SpeciesID))
        _chosenName = NameOf(*SpeciesID);
    if (_rarity)
        _chosenName = Localised(RarityExtensions::GetLocalisationKeyForRarity(*_rarity));
    return true;
}

void MissionStrategy_ReleaseFish::StartMission() {
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this,
                        &MissionStrategy_ReleaseFish::HandleOnFishRelease);
}

void MissionStrategy_ReleaseFish::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this,
                          &MissionStrategy_ReleaseFish::HandleOnFishRelease);
}

// Adds one for a released fish that fits at least one filter, or for each release when no filter
// is given.
void MissionStrategy_ReleaseFish::HandleOnFishRelease(const Ref<FishEntity>& fishEntity) {
    if (!fishEntity || !PrerequisitesAreMet())
        return;
    // Looks at the rarity text and not at the parsed value. If a text is given but yields no
    // rarity, the mission therefore does not turn into one that accepts every fish.
    const bool noFilter = !Given(SetID) && !Given(SpeciesID) && !Given(Rarity);
    if (noFilter || Matches(SetID, fishEntity->SetID()) || Matches(SpeciesID, fishEntity->SpeciesID()) ||
        (_rarity && _collectionManager->GetRarityForSpeciesID(fishEntity->SpeciesID()) == *_rarity))
        Count(1);
}

std::vector<std::optional<std::string>> MissionStrategy_ReleaseFish::InstructionArguments() const {
    return {std::to_string(GoalNum), _chosenName};
}

// ReleaseMilestone

void MissionStrategy_ReleaseMilestone::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "SetID", SetID);
}

// Needs a species or a set, since milestones are looked up by one of them. The species name is the
// one shown when both are given.
bool MissionStrategy_ReleaseMilestone::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    if (Given(SetID))
        _chosenName = NameOf(*SetID);
    if (Given(SpeciesID))
        _chosenName = NameOf(*SpeciesID);
    return Given(SpeciesID) || Given(SetID);
}

// GoalNum is a milestone to reach here, not a number of fish. A milestone reached before the
// mission began completes it right away.
void MissionStrategy_ReleaseMilestone::StartMission() {
    int milestone = Given(SetID) ? _collectionManager->GetCurrentMilestoneForSet(*SetID) : 0;
    // The species' milestone replaces the set's whenever a species is given, even if the set
    // stands higher.
    if (Given(SpeciesID))
        milestone = _collectionManager->GetCurrentMilestoneForSpecies(*SpeciesID);
    if (milestone >= GoalNum) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this,
                        &MissionStrategy_ReleaseMilestone::HandleOnSpeciesReleased);
}

void MissionStrategy_ReleaseMilestone::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this,
                          &MissionStrategy_ReleaseMilestone::HandleOnSpeciesReleased);
}

// Uses the message as a signal to look up milestones again. The values include this release only
// if the collection has already recorded it when the handler runs.
void MissionStrategy_ReleaseMilestone::HandleOnSpeciesReleased(const Ref<FishEntity>& fishEntity) {
    if (!fishEntity)
        return;
    // The set's result is held back until the species has been tested, so that one release fires
    // at most one event.
    int setMilestone = 0;
    bool setMatched = false;
    if (Matches(SetID, fishEntity->SetID())) {
        setMilestone = _collectionManager->GetCurrentMilestoneForSet(*SetID);
        setMatched = true;
    }
    if (Matches(SpeciesID, fishEntity->SpeciesID())) {
        if (_collectionManager->GetCurrentMilestoneForSpecies(*SpeciesID) >= GoalNum)
            FireMissionCompleted(true);
        else
            FireMissionUpdated();
        // A species match settles the outcome. Falling through could fire a second event for the
        // set of the same fish.
        return;
    }
    if (setMilestone >= GoalNum)
        FireMissionCompleted(true);
    else if (setMatched)
        FireMissionUpdated();
}

// A set's goal is one step, whatever milestone it names: the bar never passes one.
float MissionStrategy_ReleaseMilestone::GetProgress() const {
    if (Given(SetID))
        return static_cast<float>(std::min(ProgressNum(), 1));
    if (!Given(SpeciesID))
        return 0;
    // The bar for a species runs on releases, not on milestones: 3 released out of 12 required
    // gives 0.25. A requirement of zero or less shows as full, which also avoids dividing by zero.
    const int required = _collectionManager->GetTotalRequiredReleaseCountForMilestone(*SpeciesID, GoalNum);
    const int released = _collectionManager->GetReleaseCount(*SpeciesID);
    return required <= 0 ? 1.0f : static_cast<float>(released) / static_cast<float>(required);
}

// Follows the same split as GetProgress, so text and bar agree: one step for a set, release counts
// for a species. With neither given, both numbers are 0.
std::string MissionStrategy_ReleaseMilestone::GetProgressText() const {
    if (Given(SetID))
        return ProgressOver(std::min(ProgressNum(), 1), 1);
    if (!Given(SpeciesID))
        return ProgressOver(0, 0);
    return ProgressOver(_collectionManager->GetReleaseCount(*SpeciesID),
                        _collectionManager->GetTotalRequiredReleaseCountForMilestone(*SpeciesID, GoalNum));
}

// Only the two named milestones have a text; another goal leaves that value empty. The required
// count is filled in for species missions only, as a set has no such number here.
std::vector<std::optional<std::string>> MissionStrategy_ReleaseMilestone::InstructionArguments() const {
    std::optional<std::string> milestone;
    if (GoalNum == static_cast<int>(Milestone::Established))
        milestone = Localised("ESTABLISHED");
    else if (GoalNum == static_cast<int>(Milestone::Thriving))
        milestone = Localised("THRIVING");
    std::optional<std::string> required;
    if (Given(SpeciesID))
        required =
            std::to_string(_collectionManager->GetTotalRequiredReleaseCountForMilestone(*SpeciesID, GoalNum));
    return {_chosenName, milestone, required};
}

// SpeciesUnlockLevel

void MissionStrategy_SpeciesUnlockLevel::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_speciesTable);
}

void MissionStrategy_SpeciesUnlockLevel::ReadArguments(const Json& arguments) {
    Read(arguments, "SpeciesID", SpeciesID);
    Read(arguments, "UnlockLevel", UnlockLevel);
}

// The instruction names the species' set, which only the species row can supply, so loading fails
// when the ID is absent or has no row.
bool MissionStrategy_SpeciesUnlockLevel::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    MissionStrategy::LoadMission(missionDefinition);
    const auto species = Given(SpeciesID) ? _speciesTable->GetItemSynchronous(*SpeciesID) : nullptr;
    if (!species) {
        Log::Warning(
            "MissionStrategy_SpeciesUnlockLevel has no species info to read the set information from, "
            "earlying out.");
        return false;
    }
    _setName = NameOf(species->set);
    return true;
}

// The target is UnlockLevel and not GoalNum. Being already above the target counts as reached, so
// a level that is skipped over does not block the mission.
bool MissionStrategy_SpeciesUnlockLevel::HasReachedUnlockLevel() const {
    return Given(SpeciesID) &&
           static_cast<int>(_collectionManager->GetSpeciesUnlockLevel(*SpeciesID)) >= UnlockLevel;
}

void MissionStrategy_SpeciesUnlockLevel::StartMission() {
    if (HasReachedUnlockLevel()) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnUpdateSpeciesUnlockLevel, this,
                        &MissionStrategy_SpeciesUnlockLevel::HandleOnUpdateSpeciesUnlockLevel);
}

void MissionStrategy_SpeciesUnlockLevel::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnUpdateSpeciesUnlockLevel, this,
                          &MissionStrategy_SpeciesUnlockLevel::HandleOnUpdateSpeciesUnlockLevel);
}

// The message tells which species changed but not its new level, so the level is read back from
// the collection after the ID has matched.
void MissionStrategy_SpeciesUnlockLevel::HandleOnUpdateSpeciesUnlockLevel(const std::string& speciesID) {
    if (PrerequisitesAreMet() && Matches(SpeciesID, speciesID) && HasReachedUnlockLevel())
        FireMissionCompleted(true);
}

// The goal is a single step, so the stored number serves directly as the fraction: 0 is empty and
// 1 is full, in line with the fixed "/ 1" in the text.
float MissionStrategy_SpeciesUnlockLevel::GetProgress() const {
    return static_cast<float>(ProgressNum());
}

std::string MissionStrategy_SpeciesUnlockLevel::GetProgressText() const {
    return std::to_string(ProgressNum()) + " / 1";
}

// The species is shown by its index in the set, whether or not it has been discovered.
std::vector<std::optional<std::string>> MissionStrategy_SpeciesUnlockLevel::InstructionArguments() const {
    return {Given(SpeciesID) ? _collectionManager->GetIndexLocalisationOfSpeciesInSet(*SpeciesID)
                             : std::string(),
            _setName};
}

// CollectSC

void MissionStrategy_CollectSC::ReadArguments(const Json& arguments) {
    Read(arguments, "HarvesterName", HarvesterName);
}

void MissionStrategy_CollectSC::StartMission() {
    MessagePost::Listen(MessageIDs::OnDecorYieldCollected, this,
                        &MissionStrategy_CollectSC::HandleOnDecorHarvested);
}

void MissionStrategy_CollectSC::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorYieldCollected, this,
                          &MissionStrategy_CollectSC::HandleOnDecorHarvested);
}

// Progress is measured in the amount yielded, not in the number of harvests.
void MissionStrategy_CollectSC::HandleOnDecorHarvested(const Harvest& collectInfo) {
    if (!PrerequisitesAreMet())
        return;
    // Without a name, harvests from every source are accepted; with one, the second half of the
    // pair has to equal it exactly.
    if (HarvesterName && *HarvesterName != collectInfo.second)
        return;
    const Ref<DecorSlotEntity>& slot = collectInfo.first;
    // The decoration may be gone from the slot by the time the message arrives, and without it
    // there is no yield to read.
    if (!slot || !slot->HasDecorDisplayChild())
        return;
    const Ref<DecorDisplay>& display = slot->DecorDisplayChild();
    // The amount comes from the decoration's yield at its upgrade level, because the message does
    // not carry it. A yield of 25 adds 25 to the tally, and other yield types add nothing.
    if (display->YieldType() == DecorYieldType::Currency)
        Count(display->GetSCYieldForUpgradeLevel());
}

std::vector<std::optional<std::string>> MissionStrategy_CollectSC::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

// DecorUnlockSlot

void MissionStrategy_DecorUnlockSlot::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_decorSlotEntityPool);
}

// The start check, the handler and the display all take their number from here, so they cannot
// disagree about what counts as unlocked.
int MissionStrategy_DecorUnlockSlot::TotalUnlockedDecors() const {
    return static_cast<int>(_decorSlotEntityPool->GetUnlockedDecorSlots().size());
}

// Slots unlocked before the mission began count too, so the goal is a total and not a number of
// new unlocks.
void MissionStrategy_DecorUnlockSlot::StartMission() {
    if (TotalUnlockedDecors() >= GoalNum) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnDecorSlotUnlocked, this,
                        &MissionStrategy_DecorUnlockSlot::HandleOnDecorSlotUnlocked);
}

void MissionStrategy_DecorUnlockSlot::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorSlotUnlocked, this,
                          &MissionStrategy_DecorUnlockSlot::HandleOnDecorSlotUnlocked);
}

// The slot named in the message does not matter. The full total is reported, not an increment, so
// a repeated message cannot count the same slot twice.
void MissionStrategy_DecorUnlockSlot::HandleOnDecorSlotUnlocked(const std::string&) {
    if (PrerequisitesAreMet())
        ReportLiveCount(TotalUnlockedDecors());
}

// Before completion the bar follows the pool directly. Once completion has fired it uses the
// stored progress, so later changes in the world no longer move a finished mission.
float MissionStrategy_DecorUnlockSlot::GetProgress() const {
    const int shown = _missionCompletedFired ? ProgressNum() : TotalUnlockedDecors();
    return FractionOf(shown, GoalNum);
}

std::string MissionStrategy_DecorUnlockSlot::GetProgressText() const {
    return ProgressOver(_missionCompletedFired ? ProgressNum() : TotalUnlockedDecors(), GoalNum);
}

std::vector<std::optional<std::string>> MissionStrategy_DecorUnlockSlot::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

// GainXP

void MissionStrategy_GainXP::StartMission() {
    MessagePost::Listen(MessageIDs::OnXPGain, this, &MissionStrategy_GainXP::HandleOnXPGain);
}

void MissionStrategy_GainXP::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnXPGain, this, &MissionStrategy_GainXP::HandleOnXPGain);
}

// Each gain adds its own size, so 30 points move the tally by 30. Points earned before the mission
// started are not included, as nothing is read at the start.
void MissionStrategy_GainXP::HandleOnXPGain(int xp) {
    if (PrerequisitesAreMet())
        Count(xp);
}

std::vector<std::optional<std::string>> MissionStrategy_GainXP::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

// GetDecor

void MissionStrategy_GetDecor::StartMission() {
    MessagePost::Listen(MessageIDs::OnGachaDigged, this, &MissionStrategy_GetDecor::HandleOnGetDecor);
}

void MissionStrategy_GetDecor::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnGachaDigged, this, &MissionStrategy_GetDecor::HandleOnGetDecor);
}

// Digs that turn up another type of item are ignored. Each decoration counts one, including one
// the player already has.
void MissionStrategy_GetDecor::HandleOnGetDecor(const ItemInfo& item) {
    if (item.ItemType() == ItemType::Decor)
        Count(1);
}

std::vector<std::optional<std::string>> MissionStrategy_GetDecor::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

// HaveDecor

void MissionStrategy_HaveDecor::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_decorSlotEntityPool);
}

int MissionStrategy_HaveDecor::DecorCount() const {
    return _decorSlotEntityPool->GetInSceneDecorCount();
}

// Decorations already in the scene count, so this can complete without a single new placement.
void MissionStrategy_HaveDecor::StartMission() {
    if (DecorCount() >= GoalNum) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnDecorPlaced, this, &MissionStrategy_HaveDecor::HandleOnDecorPlaced);
}

void MissionStrategy_HaveDecor::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorPlaced, this, &MissionStrategy_HaveDecor::HandleOnDecorPlaced);
}

// Placement only triggers the recount; the pool supplies the number. Moving a decoration therefore
// adds nothing unless the total in the scene has grown.
void MissionStrategy_HaveDecor::HandleOnDecorPlaced(const Ref<DecorSlotEntity>&) {
    if (PrerequisitesAreMet())
        ReportLiveCount(DecorCount());
}

// Reads the scene live until completion has fired, so the bar can also fall when a decoration is
// taken away. After that the stored number keeps it steady.
float MissionStrategy_HaveDecor::GetProgress() const {
    const int shown = _missionCompletedFired ? ProgressNum() : DecorCount();
    return FractionOf(shown, GoalNum);
}

std::string MissionStrategy_HaveDecor::GetProgressText() const {
    return ProgressOver(_missionCompletedFired ? ProgressNum() : DecorCount(), GoalNum);
}

std::vector<std::optional<std::string>> MissionStrategy_HaveDecor::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

// HaveUpgradedDecor

void MissionStrategy_HaveUpgradedDecor::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_decorManager);
}

void MissionStrategy_HaveUpgradedDecor::ReadArguments(const Json& arguments) {
    Read(arguments, "Rarity", Rarity);
}

bool MissionStrategy_HaveUpgradedDecor::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    const bool loaded = MissionStrategy::LoadMission(missionDefinition);
    // Stored as a plain value with Common as the fallback, so the start check, the handler and the
    // text can use it without testing for absence.
    _rarity = ParseRarity(Rarity).value_or(game::Rarity::Common);
    return loaded;
}

// One decoration of the wanted rarity at its top level is enough, so there is no partial progress
// to store.
void MissionStrategy_HaveUpgradedDecor::StartMission() {
    if (_decorManager->HasDecorAtMaxLevel(_rarity)) {
        FireMissionCompleted(true);
        return;
    }
    MessagePost::Listen(MessageIDs::OnDecorUpgradedToNextLevel, this,
                        &MissionStrategy_HaveUpgradedDecor::HandleOnDecorUpgradedToNextLevel);
}

void MissionStrategy_HaveUpgradedDecor::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorUpgradedToNextLevel, this,
                          &MissionStrategy_HaveUpgradedDecor::HandleOnDecorUpgradedToNextLevel);
}

// Both the rarity and the top level count: a decoration of another rarity at its top does not.
void MissionStrategy_HaveUpgradedDecor::HandleOnDecorUpgradedToNextLevel(
    const Ref<DecorDisplay>& decorDisplay) {
    if (!PrerequisitesAreMet())
        return;
    // Either half of the pair may come back empty, so both are tested before they are dereferenced
    // in the same condition.
    const auto [record, row] = _decorManager->GetDecorDataFromDecorDisplay(decorDisplay);
    if (record && row && row->Rarity() == _rarity && DecorManager::DecorAtMaxLevel(*record, *row))
        FireMissionCompleted(true);
}

std::vector<std::optional<std::string>> MissionStrategy_HaveUpgradedDecor::InstructionArguments() const {
    return {EnumName(_rarity)};
}

// OpenRoom

void MissionStrategy_OpenRoom::ReadArguments(const Json& arguments) {
    Read(arguments, "Level", Level);
    Read(arguments, "RoomID", RoomID);
}

bool MissionStrategy_OpenRoom::IsRoomUnlocked() const {
    return _peloraGameData->mapData.IsRoomUnlocked(RoomID);
}

// Two conditions make up the goal, the player's level and the room. Only when both hold does the
// mission complete at the start.
void MissionStrategy_OpenRoom::StartMission() {
    const bool levelReached = _playerLevelManager->PlayerLevel() >= Level;
    if (levelReached && IsRoomUnlocked()) {
        FireMissionCompleted(true);
        return;
    }
    // The level alone is worth half the goal, using integer division: a goal of 2 gives 1, while a
    // goal of 1 gives 0 and shows no halfway step.
    if (levelReached)
        SetProgressNum(GoalNum / 2);
    // Both messages are needed, because the level and the room can be reached in either order.
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &MissionStrategy_OpenRoom::HandleOnRoomUnlocked);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &MissionStrategy_OpenRoom::HandleOnPlayerLevelUp);
}

void MissionStrategy_OpenRoom::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &MissionStrategy_OpenRoom::HandleOnRoomUnlocked);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this,
                          &MissionStrategy_OpenRoom::HandleOnPlayerLevelUp);
}

// Unlocking the wanted room completes the mission by itself; the level is not tested again here.
void MissionStrategy_OpenRoom::HandleOnRoomUnlocked(int roomID) {
    if (PrerequisitesAreMet() && roomID == RoomID)
        FireMissionCompleted(true);
}

// While the room stays locked, the level is half the goal however many levels follow.
void MissionStrategy_OpenRoom::HandleOnPlayerLevelUp(int playerLevel) {
    if (playerLevel < Level)
        return;
    // Covers a room that was unlocked ahead of the level, for which no further unlock message
    // would come.
    if (IsRoomUnlocked()) {
        FireMissionCompleted(true);
        return;
    }
    SetProgressNum(GoalNum / 2);
    FireMissionUpdated();
}

std::vector<std::optional<std::string>> MissionStrategy_OpenRoom::InstructionArguments() const {
    return {std::to_string(Level)};
}

// ReachLevel

void MissionStrategy_ReachLevel::Inject(Injector& inject) {
    MissionStrategy::Inject(inject);
    inject(_levelProvider);
}

void MissionStrategy_ReachLevel::ReadArguments(const Json& arguments) {
    Read(arguments, "Level", Level);
}

bool MissionStrategy_ReachLevel::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    const bool loaded = MissionStrategy::LoadMission(missionDefinition);
    // The points needed for the target level are the full length of the bar, so they are fetched
    // once and used by both progress methods.
    XPRequired = _levelProvider->GetXPRequiredForLevel(Level);
    return loaded;
}

void MissionStrategy_ReachLevel::StartMission() {
    const int level = _levelProvider->CurrentLevel();
    // Only the level just before the goal fills the bar. For a Level of 5, a player at level 3
    // shows 0, and one at level 4 with 120 points shows 120.
    SetProgressNum(level < Level - 1 ? 0 : _levelProvider->CurrentXpThisLevel());
    if (level < Level) {
        MessagePost::Listen(MessageIDs::OnXPGain, this, &MissionStrategy_ReachLevel::HandleOnXPGained);
        return;
    }
    FireMissionCompleted(true);
    SetProgressNum(XPRequired);
}

void MissionStrategy_ReachLevel::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnXPGain, this, &MissionStrategy_ReachLevel::HandleOnXPGained);
}

// The bar shows the points gathered within the level before the goal, never those spent before it.
void MissionStrategy_ReachLevel::HandleOnXPGained(int) {
    const int level = _levelProvider->CurrentLevel();
    if (level >= Level) {
        // Points within the level start again after a level up, so the bar is set to its full
        // length explicitly before completion is announced.
        SetProgressNum(XPRequired);
        // Gains made further below the goal change nothing. For a Level of 5, updates begin at
        // level 4, and only once there is at least one point in it.
        FireMissionCompleted(false);
    } else if (level >= Level - 1 && _levelProvider->CurrentXpThisLevel() > 0) {
        SetProgressNum(_levelProvider->CurrentXpThisLevel());
        FireMissionUpdated();
    }
}

// A level that needs no points counts as full, which also keeps the division away from zero.
float MissionStrategy_ReachLevel::GetProgress() const {
    return XPRequired <= 0 ? 1.0f : static_cast<float>(ProgressNum()) / static_cast<float>(XPRequired);
}

std::string MissionStrategy_ReachLevel::GetProgressText() const {
    return ProgressOver(ProgressNum(), XPRequired);
}

std::vector<std::optional<std::string>> MissionStrategy_ReachLevel::InstructionArguments() const {
    return {std::to_string(XPRequired), std::to_string(Level)};
}

// SacrificeDecor

void MissionStrategy_SacrificeDecor::ReadArguments(const Json& arguments) {
    Read(arguments, "Rarity", Rarity);
}

bool MissionStrategy_SacrificeDecor::LoadMission(
    const std::shared_ptr<game::MissionDefinition>& missionDefinition) {
    const bool loaded = MissionStrategy::LoadMission(missionDefinition);
    // The fallback to Common serves the instruction text. The handler separately asks for a rarity
    // to be given before it counts anything.
    _rarity = ParseRarity(Rarity).value_or(game::Rarity::Common);
    return loaded;
}

void MissionStrategy_SacrificeDecor::StartMission() {
    MessagePost::Listen(MessageIDs::OnDecorSacrificed, this,
                        &MissionStrategy_SacrificeDecor::HandleOnDecorSacrificed);
}

void MissionStrategy_SacrificeDecor::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorSacrificed, this,
                          &MissionStrategy_SacrificeDecor::HandleOnDecorSacrificed);
}

// The message names the slot that received the sacrifice; its decoration's rarity is the one tested.
void MissionStrategy_SacrificeDecor::HandleOnDecorSacrificed(const Ref<DecorSlotEntity>& decorSlotEntity) {
    // The slot must still hold its decoration, because the rarity is read from that decoration's
    // data and not from the message.
    if (!PrerequisitesAreMet() || !Given(Rarity) || !decorSlotEntity ||
        !decorSlotEntity->HasDecorDisplayChild())
        return;
    // The static data can be absent, so it is tested before the rarity is compared.
    const auto& row = decorSlotEntity->DecorDisplayChild()->StaticDecorData();
    if (row && row->Rarity() == _rarity)
        Count(1);
}

std::vector<std::optional<std::string>> MissionStrategy_SacrificeDecor::InstructionArguments() const {
    return {std::to_string(GoalNum), EnumName(_rarity)};
}

// UpgradeDecor

void MissionStrategy_UpgradeDecor::StartMission() {
    // Listens to the same message as the mission for a fully upgraded decoration, but here each
    // step up matters and not only the last one.
    MessagePost::Listen(MessageIDs::OnDecorUpgradedToNextLevel, this,
                        &MissionStrategy_UpgradeDecor::HandleOnDecorUpgradedToNextLevel);
}

void MissionStrategy_UpgradeDecor::CleanupMission() {
    MessagePost::Unlisten(MessageIDs::OnDecorUpgradedToNextLevel, this,
                          &MissionStrategy_UpgradeDecor::HandleOnDecorUpgradedToNextLevel);
}

// Every upgrade counts one, whatever the decoration, so raising a single decoration by two levels
// is worth as much as raising two by one.
void MissionStrategy_UpgradeDecor::HandleOnDecorUpgradedToNextLevel(const Ref<DecorDisplay>&) {
    if (PrerequisitesAreMet())
        Count(1);
}

std::vector<std::optional<std::string>> MissionStrategy_UpgradeDecor::InstructionArguments() const {
    return {std::to_string(GoalNum)};
}

} // namespace game
