/*
 * Keeps the player's marks of found and visited decorations in step with the saved game and
 * derives three sorted lists from them. The save holds the lasting marks; the table rows carry
 * copies, which ManualStart fills in and the two Mark methods update. New decorations, visits and
 * level-ups arrive as messages, and the lists are rebuilt when a first discovery or a new level
 * can change them. ManualStart has to run before the lists are read, and CleanUp ends the
 * listening that it began.
 */
#include "game/progression/decor/DecorCollection.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"

namespace game {

void DecorCollection::Inject(Injector& inject) {
    inject(_gameData, _playerLevelManager, _decorTable, _decorSetTable, _speciesReference, _decorManager,
           _analyticsManager);
}

// The flags go onto the rows first, because the rebuilds read IsDiscovered from the rows and not
// from the save. The player's level must be known by now too, since RebuildDisplayableDecor asks
// which sets are open.
void DecorCollection::ManualStart() {
    for (const Row& row : _decorTable->GetAllItemsSynchronous()) {
        row->SetIsDiscovered(IsDecorDiscovered(row->ID()));
        row->SetIsVisited(IsDecorVisited(row->ID()));
    }
    RebuildDiscoveredDecor();
    RebuildDisplayableDecor();
    RebuildDisplayableDecorSets();
    MessagePost::Listen(MessageIDs::OnNewDecorInstanceAddedToInventory, this,
                        &DecorCollection::OnNewDecorInstanceAdded);
    MessagePost::Listen(MessageIDs::OnDecorVisited, this, &DecorCollection::OnDecorVisited);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &DecorCollection::OnPlayerLevelUp);
}

void DecorCollection::CleanUp() {
    MessagePost::Unlisten(MessageIDs::OnNewDecorInstanceAddedToInventory, this,
                          &DecorCollection::OnNewDecorInstanceAdded);
    MessagePost::Unlisten(MessageIDs::OnDecorVisited, this, &DecorCollection::OnDecorVisited);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &DecorCollection::OnPlayerLevelUp);
    _displayableDecor.clear();
    _displayableDecorSets.clear();
    _discoveredDecor.clear();
}

// Gives the id under which marks are saved. An id with "ED2" anywhere in it, not just at the
// start, goes through the conversion to "D2"; another id comes back unchanged.
std::string DecorCollection::BaseID(const std::string& decorID) {
    return decorID.find("ED2") != std::string::npos ? ItemInfo::ConvertEventItemID(decorID, "ED2", "D2")
                                                    : decorID;
}

int DecorCollection::PlayerLevel() const {
    return _playerLevelManager->PlayerLevel();
}

// A repeated call writes the marks again but sends no message, rebuilds nothing and logs no event.
// That is why wasDiscovered is taken before the row's flag changes.
void DecorCollection::MarkDecorDiscovered(const std::string& decorID) {
    const std::string id = BaseID(decorID);
    const Row row = _decorTable->GetItemSynchronous(id);
    if (!row) {
        // A mail can bring a decoration that the tables have never heard of.
        Log::Error("DecorCollection cannot discover {}, which has no row", id);
        return;
    }
    const bool wasDiscovered = row->IsDiscovered();
    if (!wasDiscovered) {
        // The messages go out before the save and the row are marked, so a listener that asks
        // during the broadcast still finds the decoration undiscovered.
        MessagePost::Broadcast(MessageIDs::OnDecorDiscovered, id);
        if (row->Rarity() == Rarity::Rare)
            MessagePost::Broadcast(MessageIDs::OnRareDecorDiscovered, id);
    }
    _gameData->collectionData.MarkDecorDiscovered(id);
    row->SetIsDiscovered(true);
    if (wasDiscovered)
        return;
    // Both the save and the row must be marked by now: the lists filter on the row's flag, while
    // IsDecorSetUnlocked asks the save. One find can open a whole set, so its other decorations
    // may become displayable with it.
    RebuildDiscoveredDecor();
    RebuildDisplayableDecor();
    RebuildDisplayableDecorSets();
    _analyticsManager->LogEvent("DecorDiscovered", {{"DecorID", id}});
}

// Runs when OnDecorVisited arrives and answers with a different message, so it does not set itself
// off again.
void DecorCollection::MarkDecorVisited(const std::string& decorID) {
    MarkDecorDiscovered(decorID);
    const std::string id = BaseID(decorID);
    const Row row = _decorTable->GetItemSynchronous(id);
    if (!row)
        return;
    _gameData->collectionData.MarkDecorVisited(id);
    row->SetIsVisited(true);
    MessagePost::Broadcast(MessageIDs::OnDecorVisitedCollectionUpdated, id);
}

bool DecorCollection::IsDecorDiscovered(const std::string& decorID) const {
    return _gameData->collectionData.IsDecorDiscovered(BaseID(decorID));
}

bool DecorCollection::IsDecorVisited(const std::string& decorID) const {
    return _gameData->collectionData.IsDecorVisited(BaseID(decorID));
}

// The level bound is inclusive: a set with levelUnlocked 5 is open at player level 5, and at level
// 4 only if one of its decorations is discovered. An unknown set counts as locked.
bool DecorCollection::IsDecorSetUnlocked(const std::string& setID) const {
    const SetRow set = _decorSetTable->GetItemSynchronous(setID);
    if (!set)
        return false;
    return set->levelUnlocked <= static_cast<float>(PlayerLevel()) ||
           std::ranges::any_of(set->DecorInSet(),
                               [&](const Row& row) { return IsDecorDiscovered(row->ID()); });
}

bool DecorCollection::IsDecorUnlocked(const std::string& decorID) const {
    const Row row = GetDecorByID(decorID);
    return row && IsDecorSetUnlocked(row->setID);
}

// An unknown set throws as well. RebuildDisplayableDecorSets calls this for the sets marked
// onlyShowIfDiscovered, so each of those needs at least one decoration in the tables.
bool DecorCollection::IsDecorSetDiscovered(const std::string& decorSetID) const {
    const SetRow set = _decorSetTable->GetItemSynchronous(decorSetID);
    if (!set || set->DecorInSet().empty())
        throw std::runtime_error("No decor in set " + decorSetID);
    return std::ranges::any_of(set->DecorInSet(),
                               [&](const Row& row) { return IsDecorDiscovered(row->ID()); });
}

// An id without a row gives 0, like a locked set. Visited is tested before discovered, because a
// visited decoration is discovered too and would otherwise stop at 2.
int DecorCollection::GetDecorUnlockLevel(const std::string& decorID) const {
    if (!IsDecorUnlocked(decorID))
        return 0;
    if (IsDecorVisited(decorID))
        return 3;
    return IsDecorDiscovered(decorID) ? 2 : 1;
}

DecorCollection::Row DecorCollection::GetDisplayableDecorForID(const std::string& id) const {
    const auto found =
        std::ranges::find_if(_displayableDecor, [&](const Row& row) { return row->ID() == id; });
    return found != _displayableDecor.end() ? *found : nullptr;
}

DecorCollection::Row DecorCollection::GetDisplayableDecorForIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_displayableDecor.size()))
        return nullptr;
    return _displayableDecor[static_cast<size_t>(index)];
}

// The position is the one in the current displayable list and can shift with the next rebuild; -1
// means not displayable. The id is compared as it stands, without BaseID.
int DecorCollection::GetIndexForDisplayableDecor(const std::string& id) const {
    const auto found =
        std::ranges::find_if(_displayableDecor, [&](const Row& row) { return row->ID() == id; });
    return found != _displayableDecor.end() ? static_cast<int>(found - _displayableDecor.begin()) : -1;
}

int DecorCollection::GetDisplayOrderedIndexForDecor(const std::string& decorID) const {
    const Row row = GetDecorByID(decorID);
    return row ? row->Index() : -1;
}

DecorCollection::Row DecorCollection::GetDecorByID(const std::string& decorID) const {
    return _decorTable->GetItemSynchronous(decorID);
}

// The two flags are matched exactly, so false means "only the others", not "both". The level bound
// is inclusive: a set with levelMaxGacha 10 passes for level 10 but not for 11. A row without set
// details is left out.
DecorList DecorCollection::GetDiscoveredDecor(const std::string& setID, std::optional<Rarity> rarity,
                                              std::optional<float> level, bool isEventDecor,
                                              bool isAbilityDecor) const {
    DecorList found;
    if (setID.empty() || !rarity || !level)
        return found;
    for (const Row& row : _discoveredDecor) {
        const SetRow set = row->SetDetails();
        if (row->setID == setID && row->Rarity() == *rarity && set && set->levelMaxGacha >= *level &&
            set->onlyShowIfDiscovered == isEventDecor && row->IsAbilityDecor() == isAbilityDecor)
            found.push_back(row);
    }
    return found;
}

// Counts records, not kinds: three new copies of one decoration count as 3.
int DecorCollection::GetDecorCardNewCount() const {
    return static_cast<int>(std::ranges::count_if(_decorManager->GetDecorObjectsInInventory(),
                                                  [](const auto& record) { return record->newDecor; }));
}

// The level in the message is ignored. The rebuild reads PlayerLevel() again, so the level manager
// must already hold the new level when the message comes.
void DecorCollection::OnPlayerLevelUp(int) {
    RebuildDisplayableDecor();
    RebuildDisplayableDecorSets();
}

void DecorCollection::RebuildDiscoveredDecor() {
    _discoveredDecor.clear();
    for (const Row& row : _speciesReference->DisplayOrderedDecor())
        if (row->IsDiscovered())
            _discoveredDecor.push_back(row);
    std::ranges::stable_sort(_discoveredDecor, {}, [](const Row& row) { return row->displayOrder; });
}

void DecorCollection::RebuildDisplayableDecor() {
    _displayableDecor.clear();
    for (const Row& row : _speciesReference->DisplayOrderedDecor())
        if (row->IsDiscovered() || IsDecorSetUnlocked(row->setID))
            _displayableDecor.push_back(row);
    // The set's order decides first, the decoration's own order only within equal set orders. A
    // decoration with displayOrder 9 in a set of order 1 comes before one with displayOrder 1 in a
    // set of order 2. A missing set sorts as order 0, and full ties keep the order of the species
    // reference.
    std::ranges::stable_sort(_displayableDecor, [](const Row& a, const Row& b) {
        const SetRow setA = a->SetDetails();
        const SetRow setB = b->SetDetails();
        const int orderA = setA ? setA->displayOrder : 0;
        const int orderB = setB ? setB->displayOrder : 0;
        return orderA != orderB ? orderA < orderB : a->displayOrder < b->displayOrder;
    });
}

void DecorCollection::RebuildDisplayableDecorSets() {
    _displayableDecorSets.clear();
    for (const SetRow& set : _speciesReference->DisplayOrderedDecorSets())
        if (!set->onlyShowIfDiscovered || IsDecorSetDiscovered(set->ID()))
            _displayableDecorSets.push_back(set);
    std::ranges::stable_sort(_displayableDecorSets, {}, [](const SetRow& set) { return set->displayOrder; });
}

} // namespace game
