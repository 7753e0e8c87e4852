/*
 * Tracks how far the player has come with each species and set, and pays out the milestones on the
 * way. The save holds the lasting state, while the table rows carry copies of the unlock levels
 * and flags, from which the sorted lists of unlocked and discovered entries are built. Game
 * messages drive the changes: each one raises a species' level or release count, refreshes the
 * copies where needed, gives rewards and broadcasts the result. ManualStart must finish before the
 * queries are used, because they read the preloaded tables synchronously.
 */
#include "game/progression/CollectionManager.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/progression/IRunningEvent.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/world/eggs/EggSlotEntity.h"

namespace game {
namespace {

/// What a species' rarity is worth per second of its time, from Common to Epic.
constexpr std::array<float, 4> XP_RARITY_FACTOR = {2.0f, 2.2f, 2.4f, 2.8f};

/// The factor of the first threshold above a species' time. The longer a species takes, the less each
/// second is worth.
constexpr std::pair<int, float> XP_TIME_FACTOR[] = {
    {91, 0.012f},    {300, 0.0095f}, {450, 0.009f},    {1000, 0.0085f},    {2000, 0.008f},
    {4000, 0.0075f}, {8000, 0.007f}, {15000, 0.0065f}, {9999999, 0.0065f},
};

// Localisation keys by a species' position in its set, counted from 0.
constexpr const char* SPECIES_INDEX_KEYS[] = {"FIRST", "SECOND", "THIRD",   "FOURTH",
                                              "FIFTH", "SIXTH",  "SEVENTH", "EIGHTH"};

// Takes the list by value, so sorting leaves the caller's own order alone. Rows with equal display
// order keep the order they came in.
template <class Row>
std::vector<std::shared_ptr<Row>> ByDisplayOrder(std::vector<std::shared_ptr<Row>> rows) {
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->displayOrder; });
    return rows;
}

} // namespace

void CollectionManager::Inject(Injector& inject) {
    inject(_sets, _species, _decorSets, _decor, _abilities, _gameData, _playerLevelManager, _speciesReference,
           _analyticsManager, _inventoryManager, _localisation);
    inject.Optional(_runningEvent);
    inject.Optional(_decorCollection);
}

// Const methods get a writable bucket too, since the manager's constness does not extend to the
// save behind the reference. A const query must therefore take care not to change it.
CollectionDataBucket& CollectionManager::CollectionData() const {
    return _gameData->collectionData;
}

Task<> CollectionManager::ManualStart(CancellationToken token) {
    // The caches and most queries read these tables synchronously, so all five have to be loaded
    // before anything below runs.
    co_await WhenAll({_sets->PreloadData(token), _species->PreloadData(token), _decorSets->PreloadData(token),
                      _decor->PreloadData(token), _abilities->PreloadData(token)});
    // A cancelled start stops here, before it has built a cache or registered a listener.
    token.ThrowIfCancelled();
    RebuildSetCache();
    RebuildSpeciesCache();
    if (_decorCollection)
        _decorCollection->ManualStart();

    MessagePost::Listen(MessageIDs::OnSpeciesCreated, this, &CollectionManager::MarkSpeciesCreated);
    MessagePost::Listen(MessageIDs::OnAquapediaSpeciesUnlockViewed, this,
                        &CollectionManager::MarkSpeciesCardUnlockViewed);
    MessagePost::Listen(MessageIDs::OnSetUnlockerOpened, this,
                        &CollectionManager::MarkFirstSpeciesUnlockedForSetID);
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &CollectionManager::OnEggCreated);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &CollectionManager::OnSpeciesReleased);
    // Set last, so the flag is true only once the caches and listeners are in place.
    _localDataPrepared = true;
}

// Empties the lists but leaves the levels and flags on the table rows as they are; the next start
// works them out again from the save.
void CollectionManager::CleanUp() {
    _unlockedSets.clear();
    _discoveredSets.clear();
    _unlockedSpecies.clear();
    MessagePost::UnlistenAll(Ref<Object>(this));
    if (_decorCollection)
        _decorCollection->CleanUp();
    _localDataPrepared = false;
}

void CollectionManager::RebuildSetCache() {
    const auto& sets = _sets->GetAllItemsSynchronous();
    for (const auto& set : sets) {
        set->SetIsDiscovered(IsSetDiscovered(set->id));
        // Core sets are open from the beginning, and an event set opens once it is discovered.
        // This reads the flag set on the line before, so the order matters.
        set->SetIsUnlocked(!set->IsEventSet() || set->IsDiscovered());
    }
    SetList unlocked, discovered;
    std::ranges::copy_if(sets, std::back_inserter(unlocked), &SetStatsItem::IsUnlocked);
    std::ranges::copy_if(sets, std::back_inserter(discovered), &SetStatsItem::IsDiscovered);
    _unlockedSets = ByDisplayOrder(std::move(unlocked));
    _discoveredSets = ByDisplayOrder(std::move(discovered));
}

// Copies each level from the save to its row. Code that asks the row, such as
// CheckSetFullyDiscovered, sees the save's state only as of the last refresh.
void CollectionManager::RebuildSpeciesCache() {
    SpeciesList unlocked;
    for (const auto& species : _species->GetAllItemsSynchronous()) {
        species->SetUnlockLevel(GetSpeciesUnlockLevel(species->id));
        if (species->UnlockLevel() != SpeciesUnlockLevel::Locked)
            unlocked.push_back(species);
    }
    _unlockedSpecies = ByDisplayOrder(std::move(unlocked));
}

bool CollectionManager::IsSpeciesDiscovered(const std::string& speciesID) const {
    return GetSpeciesUnlockLevel(speciesID) == SpeciesUnlockLevel::Discovered;
}

bool CollectionManager::IsSpeciesUnlocked(const std::string& speciesID) const {
    return CollectionData().IsSpeciesUnlocked(speciesID);
}

SpeciesUnlockLevel CollectionManager::GetSpeciesUnlockLevel(const std::string& speciesID) const {
    return CollectionData().GetSpeciesUnlockLevel(speciesID);
}

bool CollectionManager::IsSetDiscovered(const std::string& setID) const {
    return CollectionData().IsSetDiscovered(setID);
}

// Reads the levels on the rows, not the save, so they must be current. An unknown set is never
// complete, while a known set without species counts as complete.
bool CollectionManager::CheckSetFullyDiscovered(const std::string& setID) const {
    const auto set = _sets->GetItemSynchronous(setID);
    return set && std::ranges::all_of(set->SortedSpeciesInSet(), [](const auto& species) {
               return species->UnlockLevel() == SpeciesUnlockLevel::Discovered;
           });
}

bool CollectionManager::IsSetFullyDiscoveredForSpeciesID(const std::string& speciesID) const {
    return CheckSetFullyDiscovered(GetSetFromSpeciesID(speciesID));
}

bool CollectionManager::IsDecorDiscovered(const std::string& decorID) const {
    // Event decor is recorded under the identifier of its ordinary counterpart, so an event
    // identifier is converted before the save is asked.
    const std::string baseID =
        decorID.find(ItemInfo::EVENT_DECOR_ID) == std::string::npos
            ? decorID
            : ItemInfo::ConvertEventItemID(decorID, ItemInfo::EVENT_DECOR_ID, ItemInfo::DECOR_ID);
    return CollectionData().IsDecorDiscovered(baseID);
}

bool CollectionManager::IsCraftingItemDiscovered(const ItemInfo& item) const {
    return _inventoryManager->IsCraftingItemDiscovered(item);
}

// First of the steps a species goes through: ready to unlock, then badged as new once its card is
// viewed, then without a badge once an egg is made, and discovered when the creature itself
// appears.
void CollectionManager::MarkSpeciesUnlocked(const std::string& speciesID) {
    UpdateSpeciesUnlockLevel(speciesID, SpeciesUnlockLevel::ReadyToUnlock);
}

// Opens a set by making its first species ready. The species update then marks the set as
// discovered, if that species was not unlocked before.
void CollectionManager::MarkFirstSpeciesUnlockedForSetID(const std::string& setID) {
    const auto set = _sets->GetItemSynchronous(setID);
    const auto first = set ? set->GetFirstSpecies() : nullptr;
    if (!first) {
        Log::Warning("Attempting to mark first species unlocked for set {}, but no species found in set.",
                     setID);
        return;
    }
    UpdateSpeciesUnlockLevel(first->id, SpeciesUnlockLevel::ReadyToUnlock);
}

void CollectionManager::MarkSpeciesCardUnlockViewed(const std::string& speciesID) {
    UpdateSpeciesUnlockLevel(speciesID, SpeciesUnlockLevel::UnlockedAndBadgedAsNew);
}

void CollectionManager::MarkEggCreated(const std::string& speciesID) {
    UpdateSpeciesUnlockLevel(speciesID, SpeciesUnlockLevel::UnlockedNoBadge);
}

void CollectionManager::OnEggCreated(const Ref<EggSlotEntity>& eggSlot) {
    MarkEggCreated(eggSlot->HatchingSpeciesID());
}

void CollectionManager::OnSpeciesReleased(const Ref<FishEntity>& fish) {
    MarkSpeciesReleased(fish->SpeciesID());
}

void CollectionManager::MarkSpeciesCreated(const std::string& speciesID) {
    UpdateSpeciesUnlockLevel(speciesID, SpeciesUnlockLevel::Discovered);
}

// All changes of level pass through here, so that the save, the row, the caches and the messages
// stay in step. The old state is read first because the updates below overwrite it.
void CollectionManager::UpdateSpeciesUnlockLevel(const std::string& speciesID, SpeciesUnlockLevel target) {
    const auto species = RequireRow(*_species, speciesID);
    CollectionDataBucket& data = CollectionData();
    const bool wasUnlocked = data.IsSpeciesUnlocked(speciesID);
    const SpeciesUnlockLevel before = species->UnlockLevel();

    // Only the step from an egg to a creature counts as hatching. A species that reaches
    // Discovered from another level sends no discovery message and cannot complete its set for the
    // reward here.
    const bool hatched =
        before == SpeciesUnlockLevel::UnlockedNoBadge && target == SpeciesUnlockLevel::Discovered;
    if (hatched) {
        // Save and row are both raised before the message goes out, so a listener that asks for
        // the level already gets Discovered.
        species->SetUnlockLevel(data.UpdateSpeciesUnlockLevel(speciesID, SpeciesUnlockLevel::Discovered));
        MessagePost::Broadcast(MessageIDs::OnSpeciesDiscovered, speciesID);
    }
    // The row takes the level that the save gives back, not the requested one, which keeps the two
    // equal.
    species->SetUnlockLevel(data.UpdateSpeciesUnlockLevel(speciesID, target));

    // Runs on the first unlock only. The set is marked before the set cache is rebuilt, since an
    // event set becomes unlocked through that mark, and both caches are fresh before listeners
    // hear of the unlock.
    if (species->UnlockLevel() != before && !wasUnlocked) {
        MarkSetDiscovered(species->set);
        RebuildSetCache();
        RebuildSpeciesCache();
        MessagePost::Broadcast(MessageIDs::OnSpeciesUnlocked, speciesID);
        _analyticsManager->LogEvent("NewSpeciesUnlocked", {{"SpeciesID", speciesID}});
    }
    // Sent on every call, even if the level did not change, so listeners must not take it as proof
    // of progress.
    MessagePost::Broadcast(MessageIDs::OnUpdateSpeciesUnlockLevel, speciesID);

    if (hatched && CheckSetFullyDiscovered(species->set)) {
        const auto set = SetOf(*species);
        const int milestone = GetCurrentMilestoneForSet(species->set);
        // Completing a set pays the reward filed under None, the stage before the first release
        // milestone. If the whole set has already moved past that stage, nothing is given here.
        if (set && milestone == static_cast<int>(Milestone::None)) {
            GiveRewardForSetMilestone(*set, milestone);
            // The message carries the species that completed the set, not the set's own
            // identifier.
            MessagePost::Broadcast(MessageIDs::OnSetMilestoneReached, speciesID);
            _analyticsManager->LogEvent("SetFullyDiscovered", {{"SetID", species->set}});
        }
    }
}

// Does its work once for each set. The message goes out while the flags on the set rows are still
// old, because the species update rebuilds them afterwards; a listener should ask IsSetDiscovered,
// which reads the save.
void CollectionManager::MarkSetDiscovered(const std::string& setID) {
    if (IsSetDiscovered(setID))
        return;
    CollectionData().MarkSetDiscovered(setID);
    _analyticsManager->LogEvent("NewSetDiscovered", {{"SetID", setID}});
    MessagePost::Broadcast(MessageIDs::OnSetDiscovered, setID);
}

// Counts one release and compares the milestones on both sides of it. With a first milestone of 5,
// the fifth release moves the species from 0 to 1 and pays its reward. The set rises only when its
// least advanced species does, so many species milestones leave it unchanged.
void CollectionManager::MarkSpeciesReleased(const std::string& speciesID) {
    const auto species = RequireRow(*_species, speciesID);
    // A reference into the row, valid because the shared pointer above keeps the row alive through
    // the whole method.
    const std::string& setID = species->set;
    const int before = GetCurrentMilestoneForSpecies(speciesID);
    const int setBefore = GetCurrentMilestoneForSet(setID);
    CollectionData().IncrementSpeciesReleaseCount(speciesID);
    const int after = GetCurrentMilestoneForSpecies(speciesID);
    const int setAfter = GetCurrentMilestoneForSet(setID);

    if (after > before) {
        GiveRewardForSpeciesMilestone(*species, after);
        _analyticsManager->LogEvent(after == static_cast<int>(Milestone::Thriving) ? "SpeciesThriving"
                                                                                   : "SpeciesEstablished",
                                    {{"SpeciesID", speciesID}});
        // Reaching a milestone also makes the next species of the set ready to unlock. Event sets
        // are left out, so their species do not open this way.
        if (const auto next = GetSpeciesInSetByOffset(speciesID, 1)) {
            const auto nextSet = SetOf(*next);
            if (!nextSet || !nextSet->IsEventSet())
                UpdateSpeciesUnlockLevel(next->id, SpeciesUnlockLevel::ReadyToUnlock);
        }
        MessagePost::Broadcast(MessageIDs::OnSpeciesMilestoneReached, speciesID);
    }
    if (setAfter > setBefore) {
        if (const auto set = SetOf(*species)) {
            Log::Info("Awarded Set Milestone: {}", EnumName(static_cast<Milestone>(setAfter)));
            GiveRewardForSetMilestone(*set, setAfter);
            MessagePost::Broadcast(MessageIDs::OnSetMilestoneReached, speciesID);
            _analyticsManager->LogEvent(setAfter == static_cast<int>(Milestone::Thriving) ? "SetThriving"
                                                                                          : "SetEstablished",
                                        {{"SetID", setID}});
        }
    }
    // The claim comes last, after the rewards are in the inventory and both milestone messages
    // have been sent.
    if (after > before)
        MarkSpeciesChallengeReadyToClaim(speciesID);
}

void CollectionManager::MarkSpeciesChallengeReadyToClaim(const std::string& speciesID) {
    CollectionData().UpdateSpeciesChallengeClaimLevel(speciesID, ChallengeClaimLevel::ReadyToClaim);
    MessagePost::Broadcast(MessageIDs::OnSpeciesChallengeReadyToClaim, speciesID);
}

// Moves the claim level and tells listeners, but gives no items itself; the milestone rewards were
// added when the release was counted.
void CollectionManager::MarkSpeciesChallengeClaimed(const std::string& speciesID) {
    CollectionData().UpdateSpeciesChallengeClaimLevel(speciesID, ChallengeClaimLevel::Claimed);
    MessagePost::Broadcast(MessageIDs::OnSpeciesChallengeClaimed, speciesID);
}

ChallengeClaimLevel CollectionManager::GetSpeciesChallengeClaimLevel(const std::string& speciesID) const {
    return CollectionData().GetSpeciesChallengeClaimLevel(speciesID);
}

bool CollectionManager::IsSpeciesChallengeReadyToClaim(const std::string& speciesID) const {
    return GetSpeciesChallengeClaimLevel(speciesID) == ChallengeClaimLevel::ReadyToClaim;
}

int CollectionManager::GetReadyToClaimChallengeCount() const {
    return CollectionData().GetReadyToClaimChallengeCount();
}

int CollectionManager::GetReleaseCount(const std::string& speciesID) const {
    return CollectionData().GetSpeciesReleaseCount(speciesID);
}

// The reading argument is the name of the calling method and serves only the warning. Callers must
// handle the empty pointer of an unknown species.
std::shared_ptr<EntityStatsItem> CollectionManager::FindSpecies(const std::string& speciesID,
                                                                std::string_view reading) const {
    auto species = _species->GetItemSynchronous(speciesID);
    if (!species)
        Log::Warning("CollectionManager couldn't get species data for species ID: {}, earlying out of {}",
                     speciesID, reading);
    return species;
}

// Milestones are steps, each counted from the one before. For steps of 5, 10 and 20 and 17
// releases, the totals 5 and 15 are reached but 35 is not, so the result is 2 and the running
// total 15. An unknown species gives -1 in all three values.
int CollectionManager::GetCurrentMilestoneIndex(const std::string& speciesID, int& speciesReleaseCount,
                                                int& calculatedRunningMilestoneTotal) const {
    const auto species = FindSpecies(speciesID, "GetCurrentMilestoneIndex");
    if (!species) {
        speciesReleaseCount = calculatedRunningMilestoneTotal = -1;
        return -1;
    }
    speciesReleaseCount = GetReleaseCount(speciesID);
    calculatedRunningMilestoneTotal = 0;
    int reached = 0;
    // Every entry is tried, so a list that falls somewhere is read as content wrote it.
    for (const int releases : species->milestones) {
        if (speciesReleaseCount >= calculatedRunningMilestoneTotal + releases) {
            ++reached;
            calculatedRunningMilestoneTotal += releases;
        }
    }
    return reached;
}

int CollectionManager::GetCurrentMilestoneForSpecies(const std::string& speciesID) const {
    int releases = 0, total = 0;
    return GetCurrentMilestoneIndex(speciesID, releases, total);
}

// A set stands where its least advanced species stands: species at 2, 1 and 2 put it at 1.
int CollectionManager::GetCurrentMilestoneForSet(const std::string& setID) const {
    const auto set = _sets->GetItemSynchronous(setID);
    if (!set) {
        Log::Warning("CollectionManager couldn't get set data for set ID: {}", setID);
        // Answering with the top milestone means an unknown set can never appear to rise, so no
        // reward is tried for it.
        return static_cast<int>(Milestone::Thriving);
    }
    int lowest = static_cast<int>(Milestone::Thriving);
    for (const auto& species : set->SortedSpeciesInSet())
        lowest = std::min(lowest, GetCurrentMilestoneForSpecies(species->id));
    return lowest;
}

int CollectionManager::GetCurrentMilestoneForSetFromSpeciesID(const std::string& speciesID) const {
    return GetCurrentMilestoneForSet(GetSetFromSpeciesID(speciesID));
}

// Measured by the length of the species' own list, so it holds for lists of different lengths.
bool CollectionManager::IsFinalMilestoneAchieved(const std::string& speciesID) const {
    const auto species = RequireRow(*_species, speciesID);
    return GetCurrentMilestoneForSpecies(speciesID) >= static_cast<int>(species->milestones.size());
}

// Releases since the last milestone: 17 releases with a running total of 15 give 2. For an unknown
// species both values are -1 and the result is 0.
int CollectionManager::GetCurrentMilestoneReleaseCount(const std::string& speciesID) const {
    int releases = 0, total = 0;
    GetCurrentMilestoneIndex(speciesID, releases, total);
    return releases - total;
}

// The size of the step in progress, not a total, to be read beside
// GetCurrentMilestoneReleaseCount: 2 of 20 in the case of 17 releases. After the last milestone
// the last step stays. An empty list throws.
int CollectionManager::GetCurrentMilestoneGoal(const std::string& speciesID) const {
    const auto& milestones = RequireRow(*_species, speciesID)->milestones;
    const auto index = static_cast<size_t>(GetCurrentMilestoneForSpecies(speciesID));
    return milestones.at(std::min(index, milestones.size() - 1));
}

// The size of the step completed last, or the first step while none is complete. With two of the
// steps 5, 10 and 20 reached, it is 10.
int CollectionManager::GetPreviousMilestoneGoal(const std::string& speciesID) const {
    const auto& milestones = RequireRow(*_species, speciesID)->milestones;
    const int index = GetCurrentMilestoneForSpecies(speciesID);
    return milestones.at(index == 0 ? 0 : static_cast<size_t>(index - 1));
}

int CollectionManager::GetTotalRequiredReleaseCountForMilestone(const std::string& speciesID,
                                                                int milestone) const {
    const auto species = FindSpecies(speciesID, "GetTotalRequiredReleaseCountForMilestone");
    if (!species)
        return -1;
    // Milestones outside the list are clamped. For steps of 5, 10 and 20, milestone 2 needs 15
    // releases, anything above 3 needs 35, and a negative one needs 0.
    const auto count = std::min<size_t>(std::max(milestone, 0), species->milestones.size());
    return std::accumulate(species->milestones.begin(), species->milestones.begin() + count, 0);
}

std::shared_ptr<SetStatsItem> CollectionManager::SetOf(const EntityStatsItem& species) const {
    return _sets->GetItemSynchronous(species.set);
}

// False when no running event was injected, so callers may use the event's reward lists after a
// true answer without another check.
bool CollectionManager::IsRunningEventSet(const SetStatsItem& set) const {
    return _runningEvent && set.IsEventSet() && _runningEvent->IsEventSpeciesSet(set.id);
}

std::optional<ItemInfo> CollectionManager::GetRewardForSpeciesMilestone(const EntityStatsItem& species,
                                                                        int milestone) const {
    const auto set = SetOf(species);
    // Species rewards start at milestone 1, which reads entry 0. Milestone 0 has no entry, and the
    // lookup throws for it.
    if (set && IsRunningEventSet(*set))
        return ItemInfo(_runningEvent->EventSpeciesMilestoneRewards().at(static_cast<size_t>(milestone - 1)));
    return species.GetRewardForMilestone(milestone);
}

std::optional<ItemInfo> CollectionManager::GetRewardForSpeciesMilestoneSpeciesID(const std::string& speciesID,
                                                                                 int milestone) const {
    const auto species = FindSpecies(speciesID, "GetRewardForSpeciesMilestoneSpeciesID");
    return species ? GetRewardForSpeciesMilestone(*species, milestone) : std::nullopt;
}

ItemInfo CollectionManager::GetRewardForSetMilestone(const SetStatsItem& set, int milestone) const {
    // Unlike species rewards, the index is not lowered by one, because sets have a reward for None
    // as well, given for discovering the whole set.
    if (IsRunningEventSet(set))
        return ItemInfo(_runningEvent->EventSetMilestoneRewards().at(static_cast<size_t>(milestone)));
    return set.GetRewardForMilestone(milestone);
}

std::optional<ItemInfo> CollectionManager::GetRewardForSetMilestoneSpeciesID(const std::string& speciesID,
                                                                             int milestone) const {
    const auto species = FindSpecies(speciesID, "GetRewardForSetMilestoneSpeciesID");
    const auto set = species ? SetOf(*species) : nullptr;
    if (!set) {
        // When the species itself is unknown, the warning shows its identifier in place of the
        // set's.
        Log::Warning("No reward found for milestone {} on set {}",
                     EnumName(static_cast<Milestone>(milestone)), species ? species->set : speciesID);
        return std::nullopt;
    }
    return GetRewardForSetMilestone(*set, milestone);
}

void CollectionManager::GiveRewardForSpeciesMilestone(const EntityStatsItem& species, int milestone) {
    const auto reward = GetRewardForSpeciesMilestone(species, milestone);
    if (!reward) {
        Log::Warning("No reward found for milestone {} on species {}",
                     EnumName(static_cast<Milestone>(milestone)), species.id);
        return;
    }
    // A species may have no reward for a milestone, so the amount is changed only after that
    // check.
    _inventoryManager->TryModifyAmount(*reward);
}

void CollectionManager::GiveRewardForSetMilestone(const SetStatsItem& set, int milestone) {
    _inventoryManager->TryModifyAmount(GetRewardForSetMilestone(set, milestone));
}

// A time equal to a threshold belongs to the next band: 90 seconds gives 0.012 and 91 gives
// 0.0095. From 9999999 seconds on, no band fits and the factor is 0.
float CollectionManager::GetXPTimeModForTime(int speciesTime) {
    for (const auto& [threshold, factor] : XP_TIME_FACTOR)
        if (threshold > speciesTime)
            return factor;
    return 0;
}

// The factor applies to the whole time, not just to the part beyond a threshold. An Epic species
// of 60 seconds gives 0.012 * 2.8 * 60 = 2.016, which is rounded up to 3, so even a very short
// species is worth a point.
int CollectionManager::GetBaseXPForSpecies(const std::string& speciesID) const {
    const auto species = RequireRow(*_species, speciesID);
    const float time = static_cast<float>(species->time);
    return static_cast<int>(std::ceil(GetXPTimeModForTime(species->time) *
                                      (XP_RARITY_FACTOR.at(static_cast<size_t>(species->Rarity())) * time)));
}

// Works from the base after it was rounded up. Under the default rounding mode a half goes to the
// even neighbour, so 2.5 becomes 2.
int CollectionManager::GetBonusXPForSpecies(const std::string& speciesID) const {
    return static_cast<int>(
        std::nearbyint(SPECIES_THRIVING_XP_BONUS * static_cast<float>(GetBaseXPForSpecies(speciesID))));
}

// The bonus is added only once the species has reached the last milestone in its list.
int CollectionManager::GetTotalXPForSpeciesCurrentMilestone(const std::string& speciesID) const {
    return GetBaseXPForSpecies(speciesID) +
           (IsFinalMilestoneAchieved(speciesID) ? GetBonusXPForSpecies(speciesID) : 0);
}

// Gives an empty string for an unknown species, without a warning.
std::string CollectionManager::GetSetFromSpeciesID(const std::string& speciesID) const {
    const auto species = _species->GetItemSynchronous(speciesID);
    return species ? species->set : std::string();
}

Rarity CollectionManager::GetRarityForSpeciesID(const std::string& speciesID) const {
    return RequireRow(*_species, speciesID)->Rarity();
}

int CollectionManager::GetDisplayOrderedIndexForSpecies(const std::string& speciesID) const {
    return RequireRow(*_species, speciesID)->Index();
}

// Empty when the species' set has no row. MarkSpeciesReleased uses it with an offset of 1 to find
// the species to open next.
std::shared_ptr<EntityStatsItem> CollectionManager::GetSpeciesInSetByOffset(const std::string& speciesID,
                                                                            int offset) const {
    const auto set = SetOf(*RequireRow(*_species, speciesID));
    return set ? set->GetSpeciesInSetByOffset(speciesID, offset) : nullptr;
}

SpeciesList CollectionManager::GetAllSpeciesInSet(const std::string& setID) const {
    const auto set = _sets->GetItemSynchronous(setID);
    return set ? set->SortedSpeciesInSet() : SpeciesList();
}

// The position counts from 0 in the set's sorted order and includes locked species; -1 means not
// found.
int CollectionManager::GetIndexForSpeciesInSet(const std::string& speciesID) const {
    const SpeciesList species = GetAllSpeciesInSet(GetSetFromSpeciesID(speciesID));
    const auto found = std::ranges::find(species, speciesID, &EntityStatsItem::id);
    return found == species.end() ? -1 : static_cast<int>(found - species.begin());
}

std::string CollectionManager::GetIndexLocalisationOfSpeciesInSet(const std::string& speciesID) const {
    const int index = GetIndexForSpeciesInSet(speciesID);
    // There are eight keys, so a species in ninth place or later gets an empty text, as does one
    // without a position.
    if (index < 0 || index >= static_cast<int>(std::size(SPECIES_INDEX_KEYS)))
        return {};
    return _localisation->GetString(SPECIES_INDEX_KEYS[index]);
}

// Looks in the cached list of unlocked sets, so a locked event set gives nothing, whatever the
// levels of its species.
SpeciesList CollectionManager::GetUnlockedSpeciesInSet(const std::string& setID) const {
    const auto set = std::ranges::find(_unlockedSets, setID, &SetStatsItem::id);
    if (set == _unlockedSets.end())
        return {};
    SpeciesList unlocked;
    std::ranges::copy_if((*set)->SortedSpeciesInSet(), std::back_inserter(unlocked), [](const auto& species) {
        return species->UnlockLevel() != SpeciesUnlockLevel::Locked;
    });
    return unlocked;
}

// Filters by the species' own levels alone and does not ask whether the set is unlocked, unlike
// GetUnlockedSpeciesInSet.
SpeciesList CollectionManager::GetUnlockedSpeciesInSameSetForSpeciesID(const std::string& speciesID) const {
    SpeciesList unlocked;
    std::ranges::copy_if(
        GetAllSpeciesInSet(GetSetFromSpeciesID(speciesID)), std::back_inserter(unlocked),
        [](const auto& species) { return species->UnlockLevel() != SpeciesUnlockLevel::Locked; });
    return unlocked;
}

// Empty for a locked species as well as for an unknown one, since only the unlocked list is
// searched.
std::shared_ptr<EntityStatsItem> CollectionManager::GetUnlockedSpeciesForID(const std::string& id) const {
    const auto found = std::ranges::find(_unlockedSpecies, id, &EntityStatsItem::id);
    return found == _unlockedSpecies.end() ? nullptr : *found;
}

// Indices follow the display order of the unlocked species. An unlock rebuilds that list and can
// shift them, so an index should not be kept across one.
std::shared_ptr<EntityStatsItem> CollectionManager::GetUnlockedSpeciesForIndex(int index) const {
    return index >= 0 && index < static_cast<int>(_unlockedSpecies.size()) ? _unlockedSpecies[index]
                                                                           : nullptr;
}

int CollectionManager::GetIndexForUnlockedSpecies(const std::string& id) const {
    const auto found = std::ranges::find(_unlockedSpecies, id, &EntityStatsItem::id);
    return found == _unlockedSpecies.end() ? -1 : static_cast<int>(found - _unlockedSpecies.begin());
}

CollectionManager::SetList CollectionManager::GetCoreSets() const {
    return _sets->GetItemsWhereSynchronous([](const SetStatsItem& set) { return !set.IsEventSet(); });
}

// Uses the display order as the number of core sets to skip, which relies on core sets being
// numbered from 1 without gaps: the set numbered 3 skips three and gets the fourth. A species
// without a set row gets the first core set, and the last core set throws.
std::shared_ptr<SetStatsItem> CollectionManager::GetNextCoreSet(const std::string& speciesID) const {
    const auto set = SetOf(*RequireRow(*_species, speciesID));
    const SetList core = ByDisplayOrder(GetCoreSets());
    const auto skip = static_cast<size_t>(std::max(set ? set->displayOrder : 0, 0));
    if (skip >= core.size())
        throw std::out_of_range("There is no core set after the set of " + speciesID);
    return core[skip];
}

// Counts species that wait for the player's attention: those ready to unlock and those still
// badged as new.
int CollectionManager::GetSpeciesNewCount() const {
    return static_cast<int>(
        std::ranges::count_if(_species->GetAllItemsSynchronous(), [](const auto& species) {
            return species->UnlockLevel() == SpeciesUnlockLevel::ReadyToUnlock ||
                   species->UnlockLevel() == SpeciesUnlockLevel::UnlockedAndBadgedAsNew;
        }));
}

std::vector<std::string> CollectionManager::GetUnlockedSetIDsForFoodID(const std::string& foodID) const {
    return SetIDsForFood(foodID, &SetStatsItem::IsUnlocked);
}

std::vector<std::string> CollectionManager::GetDiscoveredSetIDsForFoodID(const std::string& foodID) const {
    return SetIDsForFood(foodID, &SetStatsItem::IsDiscovered);
}

// Both food queries share this search and differ only in the flag they pass as a pointer to a
// member function. The identifiers come in table order, not in display order.
std::vector<std::string> CollectionManager::SetIDsForFood(const std::string& foodID,
                                                          bool (SetStatsItem::*flag)() const) const {
    std::vector<std::string> ids;
    for (const auto& set : _sets->GetAllItemsSynchronous())
        if (set->validFood.find(foodID) != std::string::npos && ((*set).*flag)())
            ids.push_back(set->id);
    return ids;
}

} // namespace game
