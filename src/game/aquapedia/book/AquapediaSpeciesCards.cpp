/*
 * Shows species as cards whose look follows how far the player has come with each, and supplies
 * the page, tab badge and lookups around them. The section picks unlocked sets, splits off the
 * running event's set, and lends out pooled cards. A card's UpdateLayout sets its state and starts
 * listening for claimed challenges, RenderAsync then loads its picture, and OnDespawned must undo
 * both before the pool reuses it. Progress is read from the collection manager throughout, so
 * cards, badge and lookups draw on the same source.
 */
#include "game/aquapedia/book/AquapediaSpeciesCards.h"

#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/crafting/SummonManager.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/SharedWidgets.h"
#include "game/progression/CollectionManager.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

const RegisterComponent<AquapediaSpeciesCard, AquapediaSpeciesSetSection, AquapediaSpeciesTabBadge>
    REGISTERED;

// A vector of pointers to a derived type doesn't convert to one of base pointers, so the elements
// are converted one by one. The new pointers share ownership with the old.
std::vector<std::shared_ptr<IAquapediaSetData>> AsSetData(const CollectionManager::SetList& sets) {
    return {sets.begin(), sets.end()};
}

} // namespace

void AquapediaSpeciesCard::Describe(Fields<AquapediaSpeciesCard>& fields) {
    fields.Include<AquapediaCard>();
    fields.Add("picture", &AquapediaSpeciesCard::_speciesImage);
    fields.Optional("fadedColor", &AquapediaSpeciesCard::_fadedColor);
    fields.Optional("silhouetteColor", &AquapediaSpeciesCard::_silhouetteColor);
    fields.Optional("fullColor", &AquapediaSpeciesCard::_fullColor);
    fields.Add("createableEffect", &AquapediaSpeciesCard::_createableEffect);
    fields.Add("badge", &AquapediaSpeciesCard::_badge);
    fields.Add("lock", &AquapediaSpeciesCard::_lockObject);
    fields.Add("lockNormalBacking", &AquapediaSpeciesCard::_lockNormalBacking);
    fields.Add("lockEventBacking", &AquapediaSpeciesCard::_lockEventBacking);
    fields.Add("milestoneBar", &AquapediaSpeciesCard::_releaseMilestoneProgressBar);
    fields.Optional("pictureName", &AquapediaSpeciesCard::addressableBasePathName);
}

void AquapediaSpeciesCard::Inject(Injector& inject) {
    AquapediaCard::Inject(inject);
    inject(_collectionManager, _audioController, _fishEntityPool, _speciesInfoController, _summonManager,
           _eggSlotEntityPool);
}

// A card whose node has no button simply can't be tapped.
void AquapediaSpeciesCard::OnCreated() {
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &AquapediaSpeciesCard::HandleOnClicked);
}

// Covers a card destroyed while still in use, which never went through OnDespawned; a later
// broadcast would otherwise reach a dead object.
void AquapediaSpeciesCard::OnDestroy() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesChallengeClaimed, this,
                          &AquapediaSpeciesCard::OnChallengeClaimed);
}

// Null both when the card has no data and when the data isn't a species, so one test in the
// callers covers both.
std::shared_ptr<EntityStatsItem> AquapediaSpeciesCard::SpeciesData() const {
    return std::dynamic_pointer_cast<EntityStatsItem>(_cardData);
}

// Maps the species' unlock level to backing, tint, badge, frame and lock. Each case sets all five,
// because a pooled card still carries the look of the species it showed before.
void AquapediaSpeciesCard::UpdateLayout(std::shared_ptr<IAquapediaCardData> cardData) {
    AquapediaCard::UpdateLayout(std::move(cardData));
    const std::shared_ptr<EntityStatsItem> species = SpeciesData();
    if (!species)
        return;
    const std::string& id = species->ID();
    // Hidden up front, since only a discovered species with milestones left turns the bar on
    // again.
    _releaseMilestoneProgressBar->GetNode().SetActive(false);
    switch (species->UnlockLevel()) {
    case SpeciesUnlockLevel::Locked:
        ShowBacking(0);
        ShowSpecies(_fadedColor);
        ShowBadge(false);
        ShowFrame(-1);
        // The lock appears only inside a discovered set; in an undiscovered one the card is faded
        // without it.
        ShowLock(_collectionManager->IsSetDiscovered(species->set));
        break;
    case SpeciesUnlockLevel::ReadyToUnlock:
        ShowBacking(1);
        ShowSpecies(_silhouetteColor);
        ShowBadge(true);
        ShowFrame(0);
        ShowLock(false);
        // The collection raises it to new at once; the next layout shows that.
        MessagePost::Broadcast(MessageIDs::OnAquapediaSpeciesUnlockViewed, id);
        break;
    // These two levels differ only in the badge, so they share a case.
    case SpeciesUnlockLevel::UnlockedAndBadgedAsNew:
    case SpeciesUnlockLevel::UnlockedNoBadge:
        ShowBacking(2);
        ShowSpecies(_silhouetteColor);
        ShowBadge(species->UnlockLevel() == SpeciesUnlockLevel::UnlockedAndBadgedAsNew);
        ShowFrame(0);
        ShowLock(false);
        break;
    case SpeciesUnlockLevel::Discovered: {
        ShowBacking(3);
        ShowSpecies(_fullColor);
        // For a discovered species the badge no longer means new but that a challenge can be
        // claimed.
        ShowBadge(_collectionManager->IsSpeciesChallengeReadyToClaim(id));
        ShowFrame(_collectionManager->GetCurrentMilestoneForSpecies(id));
        ShowLock(false);
        const bool final = _collectionManager->IsFinalMilestoneAchieved(id);
        _releaseMilestoneProgressBar->GetNode().SetActive(!final);
        if (!final) {
            // A goal of at least 1 keeps the divisions below from dividing by zero.
            const float goal =
                static_cast<float>(std::max(_collectionManager->GetCurrentMilestoneGoal(id), 1));
            const float released =
                static_cast<float>(_collectionManager->GetCurrentMilestoneReleaseCount(id));
            const float inPond = static_cast<float>(_fishEntityPool->GetInSceneFishCount(id) +
                                                    _eggSlotEntityPool->GetInSceneEggCount(id));
            // The incoming fill adds fish and eggs now in the scene to those already released.
            // With a goal of 10, 4 released, 2 fish and 1 egg, it is 0.7 while the solid fill is
            // 0.4.
            _releaseMilestoneProgressBar->SetIncommingFill((released + inPond) / goal);
            _releaseMilestoneProgressBar->SetFill(released / goal, false);
        }
        break;
    }
    }
    // Set outside the switch, so the effect depends on CanSummon alone and not on the unlock
    // level.
    _createableEffect->SetActive(_summonManager->CanSummon(*species));
    // Listening begins with the data and not at creation, because a card waiting in the pool has
    // no species to answer for. OnDespawned ends it.
    MessagePost::Listen(MessageIDs::OnSpeciesChallengeClaimed, this,
                        &AquapediaSpeciesCard::OnChallengeClaimed);
}

// The broadcast reaches every listening card, so each compares the ID with its own. The level is
// tested too, because before discovery the badge means something else and must not be changed
// here.
void AquapediaSpeciesCard::OnChallengeClaimed(const std::string& speciesID) {
    const std::shared_ptr<EntityStatsItem> species = SpeciesData();
    if (species && species->ID() == speciesID && species->UnlockLevel() == SpeciesUnlockLevel::Discovered)
        ShowBadge(_collectionManager->IsSpeciesChallengeReadyToClaim(speciesID));
}

// Loads the picture and keeps it hidden until it is there. A new call cancels the one before, so a
// slow load for an earlier species can't show up on a reused card.
Task<> AquapediaSpeciesCard::RenderAsync() {
    if (_internalCancellationSource)
        _internalCancellationSource->Cancel();
    _speciesImage->GetNode().SetActive(false);
    const std::shared_ptr<EntityStatsItem> species = SpeciesData();
    if (!species)
        co_return;
    // Linked to the destroy token, so the load ends if the card is destroyed, as well as when it
    // is rendered again or despawned.
    _internalCancellationSource = CancellationSource::Linked({DestroyToken()});
    const CancellationToken token = _internalCancellationSource->Token();
    try {
        // The species' set names the atlas and the prefix plus species ID names the sprite within
        // it.
        co_await _speciesImage->LoadSpriteFromAtlasAsync(
            _collectionManager->GetSetFromSpeciesID(species->ID()), addressableBasePathName + species->ID(),
            token);
    } catch (const Cancelled&) {
        // Cancelling is the normal end of a load that was replaced, so it finishes quietly; other
        // exceptions pass to the caller.
        co_return;
    }
    // The local token still belongs to this call even if the member has since been replaced, so an
    // outdated load that finishes anyway doesn't show the picture.
    if (!token.IsCancelled())
        _speciesImage->GetNode().SetActive(true);
}

// Both backings are set each time, since a pooled card may move between the event block and the
// normal columns.
void AquapediaSpeciesCard::SetTheme(CardThemes cardTheme) {
    _lockNormalBacking->SetActive(cardTheme == CardThemes::Normal);
    _lockEventBacking->SetActive(cardTheme == CardThemes::Event);
}

// Must run before the card returns to the pool. With the data gone, SpeciesData gives null, so a
// tap or a render on an idle card does nothing.
void AquapediaSpeciesCard::OnDespawned() {
    if (_internalCancellationSource)
        _internalCancellationSource->Cancel();
    _internalCancellationSource.reset();
    MessagePost::Unlisten(MessageIDs::OnSpeciesChallengeClaimed, this,
                          &AquapediaSpeciesCard::OnChallengeClaimed);
    _cardData.reset();
}

// A tap is ignored while the info is already open and for species of an undiscovered set, so the
// info can't be opened twice or too early.
void AquapediaSpeciesCard::HandleOnClicked() {
    const std::shared_ptr<EntityStatsItem> species = SpeciesData();
    if (_showingInfo || !species || !_collectionManager->IsSetDiscovered(species->set))
        return;
    _audioController->PlayAudioEvent("SFX/sfx_tap_card");
    ShowDecorInfoAsync().Forget();
}

// The flag is lowered on failure as well as on success; left up, it would make HandleOnClicked
// ignore this card from then on.
Task<> AquapediaSpeciesCard::ShowDecorInfoAsync() {
    _showingInfo = true;
    try {
        co_await _speciesInfoController->ShowForIDAsync(_cardData->ID(), DestroyToken());
    } catch (...) {
        _showingInfo = false;
        throw;
    }
    _showingInfo = false;
}

void AquapediaSpeciesCard::ShowSpecies(Color colour) {
    _speciesImage->SetColor(colour);
}

void AquapediaSpeciesCard::ShowLock(bool show) {
    _lockObject->SetActive(show);
}

void AquapediaSpeciesCard::ShowBadge(bool show) {
    _badge->SetActive(show);
}

// The event loader is optional, so the two methods that choose sets test it for null.
void AquapediaSpeciesSetSection::Inject(Injector& inject) {
    inject(_cardPool, _collectionManager, _localisationProvider);
    inject.Optional(_playerEventLoader);
}

// Accepts the ID of a set, not of a single species.
bool AquapediaSpeciesSetSection::CanShowForID(const std::string& id) const {
    return ItemInfo(id).ItemType() == ItemType::Set;
}

// No value means no event is running and the block stays off, while an empty list still switches
// the block on with no panels in it.
std::optional<std::vector<std::shared_ptr<IAquapediaSetData>>>
AquapediaSpeciesSetSection::GetEventSetsToDisplay() const {
    if (!_playerEventLoader || !_playerEventLoader->GetCurrentActivePlayerEventStrategy())
        return std::nullopt;
    // Only once its chest has given it to the player: before that the block stands empty.
    const auto data = _playerEventLoader->GetCurrentEventData();
    CollectionManager::SetList sets = _collectionManager->UnlockedSets();
    // Keeps just the event's own set, and nothing at all when the event has no data.
    std::erase_if(sets, [&](const auto& set) { return !data || set->id != data->EventSpeciesSetID(); });
    std::ranges::stable_sort(sets, {}, [](const auto& set) { return set->displayOrder; });
    return AsSetData(sets);
}

// Together with GetEventSetsToDisplay this avoids showing a set twice: with sets 1, 2 and 3
// unlocked and 2 belonging to the event, the columns get 1 and 3.
std::vector<std::shared_ptr<IAquapediaSetData>> AquapediaSpeciesSetSection::GetNormalSetsToDisplay() const {
    CollectionManager::SetList sets = _collectionManager->UnlockedSets();
    // The running event's set stands in its own block above the others.
    if (const auto data = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr)
        std::erase_if(sets, [&](const auto& set) { return set->id == data->EventSpeciesSetID(); });
    std::ranges::stable_sort(sets, {}, [](const auto& set) { return set->displayOrder; });
    return AsSetData(sets);
}

// The item's size isn't used, as species cards come from a single pool. The list kept here is what
// GetCard searches.
Ref<AquapediaCard> AquapediaSpeciesSetSection::SpawnCard(const std::shared_ptr<IAquapediaCardData>&) {
    const Ref<AquapediaSpeciesCard> card = _cardPool->Spawn();
    _speciesCards.push_back(card);
    return card;
}

// The card leaves the list first, so GetCard can't return it any more, and drops its load and
// listener before the pool can hand it out again.
void AquapediaSpeciesSetSection::DespawnCard(const Ref<AquapediaCard>& card) {
    const Ref<AquapediaSpeciesCard> speciesCard = card.As<AquapediaSpeciesCard>();
    std::erase(_speciesCards, speciesCard);
    speciesCard->OnDespawned();
    _cardPool->Despawn(speciesCard);
}

// A set can be unlocked, and so listed, without being discovered; it then appears unnamed with its
// unlock line.
bool AquapediaSpeciesSetSection::ShowSetAsUndiscovered(const std::string& setID) const {
    return _collectionManager->IsSetDiscovered(setID);
}

std::string AquapediaSpeciesSetSection::GetHowToUnlockLocalisedString(const std::string& setID) const {
    // One set ID has its own text; the rest share the line about the chest.
    return _localisationProvider->GetString(setID == "S055" ? "COMING_SOON" : "UNLOCK_SET_CHEST");
}

// Searches only the cards now spawned, in the event block and the columns alike. The result is
// empty for a species that isn't laid out, so callers must check it.
Ref<AquapediaCard> AquapediaSpeciesSetSection::GetCard(const std::string& speciesID) const {
    for (const Ref<AquapediaSpeciesCard>& card : _speciesCards)
        if (card && card->CardData() && card->CardData()->ID() == speciesID)
            return card;
    return {};
}

void AquapediaSpeciesTabBadge::Describe(Fields<AquapediaSpeciesTabBadge>& fields) {
    fields.Add("tab", &AquapediaSpeciesTabBadge::_speciesTab);
}

void AquapediaSpeciesTabBadge::Inject(Injector& inject) {
    inject(_collectionManager);
}

// The badge listens for as long as it exists, unlike a card, which listens only while it is in
// use.
void AquapediaSpeciesTabBadge::OnCreated() {
    MessagePost::Listen(MessageIDs::OnSpeciesChallengeClaimed, this,
                        &AquapediaSpeciesTabBadge::OnChallengeClaimed);
}

void AquapediaSpeciesTabBadge::OnDestroy() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesChallengeClaimed, this,
                          &AquapediaSpeciesTabBadge::OnChallengeClaimed);
}

// Adds new species and claimable challenges into one number: 3 new and 2 to claim show 5.
void AquapediaSpeciesTabBadge::RefreshAttentionBadgeCount() {
    _speciesTab->SetAttentionBadgeCount(_collectionManager->GetSpeciesNewCount() +
                                        _collectionManager->GetReadyToClaimChallengeCount());
}

std::shared_ptr<IAquapediaCardData>
AquapediaSpeciesCollectionProvider::GetItemForDisplayOrderedIndex(int index) const {
    return _speciesReference->GetSpeciesForDisplayOrderedIndex(index);
}

// Copies the list with each pointer converted to the card interface, so changes to the result
// don't touch the species reference.
std::vector<std::shared_ptr<IAquapediaCardData>>
AquapediaSpeciesCollectionProvider::GetItemsInSameSetForItemID(const std::string& itemID) const {
    const SpeciesList& species = _speciesReference->GetSpeciesInSameSetForSpeciesID(itemID);
    return {species.begin(), species.end()};
}

// Casting a pointer gives null for an item that isn't a species, where casting the reference would
// throw.
std::shared_ptr<IAquapediaSetData>
AquapediaSpeciesCollectionProvider::GetSetDataForItem(const IAquapediaCardData& item) const {
    const auto* species = dynamic_cast<const EntityStatsItem*>(&item);
    return species ? species->SetDetails() : nullptr;
}

int AquapediaSpeciesCollectionProvider::GetDisplayOrderedIndexForItem(const std::string& itemID) const {
    return _collectionManager->GetDisplayOrderedIndexForSpecies(itemID);
}

std::string AquapediaSpeciesCollectionProvider::GetAssetPathForItem(const IAquapediaCardData& item) const {
    return "Aquapedia_Image_" + item.ID();
}

// This and IsItemLocked aren't opposites: a species that is ready to unlock, or unlocked but not
// yet discovered, answers false to both.
bool AquapediaSpeciesCollectionProvider::IsItemDiscovered(const IAquapediaCardData& item) const {
    return _collectionManager->GetSpeciesUnlockLevel(item.ID()) == SpeciesUnlockLevel::Discovered;
}

bool AquapediaSpeciesCollectionProvider::IsItemLocked(const IAquapediaCardData& item) const {
    return _collectionManager->GetSpeciesUnlockLevel(item.ID()) == SpeciesUnlockLevel::Locked;
}

} // namespace game
