/*
 * Lays out and draws the book's cards, lends decor cards from pools by size, and answers the
 * book's questions about decorations. Layout stores the data, picks the sprite set for the card's
 * size and then sets colours, backing and frame from the unlock level. Rendering comes after it,
 * loads the pictures and reveals them together once all have arrived. As cards are reused, a new
 * render or a return to the pool cancels the load still under way, and a render starts by hiding
 * the old pictures.
 */
#include "game/aquapedia/book/AquapediaCards.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/aquapedia/info/AquapediaDecorInfo.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/hubs/CardLayout.h"
#include "game/progression/decor/DecorCollection.h"

namespace game {
namespace {

const RegisterComponent<AquapediaRarityLabel, AquapediaDecorCard> REGISTERED;

// Gives null for a stage outside the list, which lets callers pass -1 to ask for no sprite. With
// four sprites, stages 0 to 3 find one and stage 4 does not.
SpritePtr AtStage(const std::vector<SpritePtr>& sprites, int stage) {
    return stage >= 0 && stage < std::ssize(sprites) ? sprites[static_cast<size_t>(stage)] : nullptr;
}

} // namespace

void AquapediaCardSprites::SpriteSet::Describe(Fields<SpriteSet>& fields) {
    fields.Add("size", &SpriteSet::SpriteSize);
    fields.Add("backings", &SpriteSet::Backings);
    // A set may go without frames: the lookup then gives null and the card hides its frame image.
    fields.Optional("frames", &SpriteSet::Frames);
}

SpritePtr AquapediaCardSprites::SpriteSet::GetBackingForStage(int stage) const {
    return AtStage(Backings, stage);
}

SpritePtr AquapediaCardSprites::SpriteSet::GetFrameForStage(int stage) const {
    return AtStage(Frames, stage);
}

void AquapediaCardSprites::Describe(Fields<AquapediaCardSprites>& fields) {
    fields.Add("sets", &AquapediaCardSprites::SpriteSets);
}

// Width 2 and height 1 make the key "2x1". Only the described size is lowered, so "2X1" matches as
// well, and the first match wins if a size occurs twice. The result points into `SpriteSets` and
// is valid only as long as that list is unchanged.
const AquapediaCardSprites::SpriteSet* AquapediaCardSprites::TryGetSpriteSet(int cardWidth,
                                                                             int cardHeight) const {
    const std::string key = fmt::format("{}x{}", cardWidth, cardHeight);
    for (const SpriteSet& set : SpriteSets)
        if (Text::ToLower(set.SpriteSize) == key)
            return &set;
    Log::Error("No sprite set found for {}", key);
    return nullptr;
}

void AquapediaCard::Describe(Fields<AquapediaCard>& fields) {
    fields.Add("layoutElement", &AquapediaCard::_layoutElement);
    fields.Optional("backing", &AquapediaCard::_backingImage);
    fields.Optional("frame", &AquapediaCard::_frameImage);
}

void AquapediaCard::Inject(Injector& inject) {
    inject.Named("SpeciesSprites", _speciesSprites);
    inject.Named("DecorSprites", _decorSprites);
}

// The default for cards that do not override it; decor cards answer with their own sprites, and
// `SetSize` picks up whichever applies.
const AquapediaCardSprites& AquapediaCard::CardSprites() const {
    return *_speciesSprites;
}

void AquapediaCard::UpdateLayout(std::shared_ptr<IAquapediaCardData> data) {
    _cardData = std::move(data);
    SetSize(_cardData->Width(), _cardData->Height());
}

void AquapediaCard::SetSize(int width, int height) {
    const AquapediaCardSprites::SpriteSet* set = CardSprites().TryGetSpriteSet(width, height);
    // Throwing before the assignments leaves the previous sprite set and layout size in place.
    if (!set)
        throw std::runtime_error(fmt::format("No card sprites for size: ({}, {})", width, height));
    _spriteSet = set;
    _layoutElement->SetCardSize(width, height);
}

void AquapediaCard::ShowBacking(int stage) {
    if (!_backingImage) {
        Log::Error("Aquapedia card {} does not have a backing.", GetNode().Name());
        return;
    }
    // A card that has not been sized yet has no sprite set, and is treated like a stage without a
    // sprite: the image's node is switched off. It is switched on again when a later stage has
    // one, as the card may be reused.
    const SpritePtr sprite = _spriteSet ? _spriteSet->GetBackingForStage(stage) : nullptr;
    if (sprite)
        _backingImage->SetSprite(sprite);
    _backingImage->GetNode().SetActive(static_cast<bool>(sprite));
}

void AquapediaCard::ShowFrame(int stage) {
    if (!_frameImage) {
        Log::Error("Aquapedia card {} does not have a frame.", GetNode().Name());
        return;
    }
    const SpritePtr sprite = _spriteSet ? _spriteSet->GetFrameForStage(stage) : nullptr;
    if (sprite)
        _frameImage->SetSprite(sprite);
    _frameImage->GetNode().SetActive(static_cast<bool>(sprite));
}

void AquapediaRarityLabel::Describe(Fields<AquapediaRarityLabel>& fields) {
    fields.Add("backing", &AquapediaRarityLabel::_backing);
    fields.Add("text", &AquapediaRarityLabel::_rarityText);
}

void AquapediaRarityLabel::Inject(Injector& inject) {
    inject(_raritySprites);
}

void AquapediaRarityLabel::SetRarity(game::Rarity rarity) {
    _rarity = rarity;
    _rarityText->SetKeyAndUpdate(RarityExtensions::GetLocalisationKeyForRarity(rarity));
    // The rarity's number is the index into the path table, so the enum and the table must keep
    // the same order. A value past the table's end makes `at` throw.
    _backing->SetSprite(_raritySprites->GetSprite(RARITY_BACKING_PATHS.at(static_cast<size_t>(rarity))));
}

void AquapediaDecorCard::Describe(Fields<AquapediaDecorCard>& fields) {
    fields.Include<AquapediaCard>();
    fields.Add("pictures", &AquapediaDecorCard::_speciesImages);
    fields.Optional("pictureScales", &AquapediaDecorCard::_speciesImagesScales);
    fields.Optional("fadedColor", &AquapediaDecorCard::_fadedColor);
    fields.Optional("silhouetteColor", &AquapediaDecorCard::_silhouetteColor);
    fields.Optional("fullColor", &AquapediaDecorCard::_fullColor);
    fields.Add("newBadge", &AquapediaDecorCard::_newBadge);
}

void AquapediaDecorCard::Inject(Injector& inject) {
    AquapediaCard::Inject(inject);
    inject(_peloraGameData, _collectionManager, _audioController, _decorInfoController);
}

void AquapediaDecorCard::OnCreated() {
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &AquapediaDecorCard::HandleOnClicked);
    // Records the scales before any render has changed them. Rendering multiplies from these
    // values, so a reused card does not grow or shrink a little more each time.
    for (const Ref<AsyncImage>& image : _speciesImages)
        _templateScales.push_back(image->GetNode().LocalScale());
}

// Null when the card has no data yet or shows something other than a decoration; rendering then
// ends with the pictures hidden.
std::shared_ptr<DecorStatsItem> AquapediaDecorCard::DecorData() const {
    return std::dynamic_pointer_cast<DecorStatsItem>(_cardData);
}

const AquapediaCardSprites& AquapediaDecorCard::CardSprites() const {
    return *_decorSprites;
}

void AquapediaDecorCard::UpdateLayout(std::shared_ptr<IAquapediaCardData> data) {
    // The base has to run first, because the appearance step reads the card data and the sprite
    // set that it stores.
    AquapediaCard::UpdateLayout(std::move(data));
    SetAppearanceForUnlockLevel();
}

void AquapediaDecorCard::SetAppearanceForUnlockLevel() {
    switch (_collectionManager->GetDecorUnlockLevel(_cardData->ID())) {
    // Returns early so that all pictures keep the faded colour; the stage pass below would paint
    // some of them with the silhouette colour.
    case 0: ShowLockedState(); return;
    case 1: ShowUnlockedState(); break;
    case 2: ShowDiscoveredState(); break;
    default: ShowVisitedState(); break;
    }
    // Has to follow the state methods, which colour every picture alike and would undo it.
    ShowStagesReached();
}

void AquapediaDecorCard::ShowLockedState() {
    _locked = true;
    ShowBacking(0);
    ShowFrame(-1);
    ShowSpecies(_fadedColor);
    ShowNewBadge(false);
}

void AquapediaDecorCard::ShowUnlockedState() {
    _locked = false;
    ShowBacking(1);
    ShowFrame(-1);
    ShowSpecies(_silhouetteColor);
    ShowNewBadge(false);
}

void AquapediaDecorCard::ShowDiscoveredState() {
    _locked = false;
    ShowBacking(2);
    ShowFrame(-1);
    ShowSpecies(_fullColor);
    ShowNewBadge(true);
    // The collection marks it visited, so the next layout shows it as seen.
    MessagePost::Broadcast(MessageIDs::OnDecorVisited, _cardData->ID());
}

void AquapediaDecorCard::ShowVisitedState() {
    _locked = false;
    ShowBacking(3);
    ShowFrame(0);
    ShowSpecies(_fullColor);
    ShowNewBadge(false);
}

void AquapediaDecorCard::ShowStagesReached() {
    // The highest level is compared with the picture's index. With three pictures and a highest
    // level of 1, pictures 0 and 1 keep their colour and picture 2 turns dark.
    const int highest = _peloraGameData->collectionData.GetDecorMaxLevel(_cardData->ID());
    for (size_t i = 0; i < _speciesImages.size(); ++i)
        if (static_cast<int>(i) > highest)
            _speciesImages[i]->SetColor(_silhouetteColor);
}

void AquapediaDecorCard::ShowSpecies(Color colour) {
    for (const Ref<AsyncImage>& image : _speciesImages)
        image->SetColor(colour);
}

void AquapediaDecorCard::ShowNewBadge(bool show) {
    _newBadge->SetActive(show);
}

Task<> AquapediaDecorCard::RenderAsync() {
    // Stops an earlier render of this card first, so that its pictures cannot appear over the new
    // ones.
    CancelAsyncOperation();
    for (const Ref<AsyncImage>& image : _speciesImages)
        image->GetNode().SetActive(false);
    const std::shared_ptr<DecorStatsItem> decor = DecorData();
    if (!decor)
        co_return;
    _internalCancellationSource.emplace();
    // Either a despawn or new render, through the internal source, or the destruction of the card
    // ends the loads.
    const CancellationSource linked =
        CancellationSource::Linked({_internalCancellationSource->Token(), DestroyToken()});
    // The smaller count bounds both lists: a decoration with two paths on a card with three slots
    // loads two pictures, and the third slot stays hidden.
    const size_t n = std::min(decor->SpritePaths().size(), _speciesImages.size());
    // With four factors and two pictures, picture 0 takes factor 2 and picture 1 takes factor 3.
    // The second half of the test below keeps the unsigned index from wrapping below zero.
    const size_t scales = _speciesImagesScales.size();
    std::vector<Task<>> loads;
    for (size_t i = 0; i < n; ++i) {
        const Ref<AsyncImage>& image = _speciesImages[i];
        loads.push_back(
            image->LoadSpriteFromAtlasAsync(decor->setID, decor->SpritePaths()[i], linked.Token()));
        // The last n factors serve the n pictures; each starts from the template's scale.
        if (i < scales && i + scales >= n)
            image->GetNode().SetLocalScale(_templateScales[i] * _speciesImagesScales[i + scales - n]);
    }
    try {
        co_await WhenAll(std::move(loads));
    } catch (const Cancelled&) {
        // Cancelling is an ordinary end here, as the card has moved on. Other errors pass to
        // whoever awaits the render.
        co_return;
    }
    // Covers loads that finished although cancellation had been asked for; without this check,
    // outdated pictures would be shown on a reused card.
    if (linked.IsCancelled())
        co_return;
    for (size_t i = 0; i < n; ++i)
        _speciesImages[i]->GetNode().SetActive(true);
}

void AquapediaDecorCard::CancelAsyncOperation() {
    // Cancels before dropping the source, since the waiting render holds a linked source that has
    // to hear of it. Calling this with nothing under way does nothing.
    if (_internalCancellationSource && !_internalCancellationSource->IsCancelled())
        _internalCancellationSource->Cancel();
    _internalCancellationSource.reset();
}

void AquapediaDecorCard::HandleOnClicked() {
    // Ignores taps on a locked card, on one without data, and while an earlier tap's call to the
    // info page is still running.
    if (_locked || _showingInfo || !_cardData)
        return;
    _audioController->PlayAudioEvent("SFX/sfx_tap_card");
    ShowDecorInfoAsync().Forget();
}

Task<> AquapediaDecorCard::ShowDecorInfoAsync() {
    _showingInfo = true;
    try {
        co_await _decorInfoController->ShowForIDAsync(_cardData->ID(), DestroyToken());
    } catch (...) {
        // A page that fails to open leaves the card tappable.
        _showingInfo = false;
        // Passed on after the flag is cleared, so that the failure is not swallowed here.
        throw;
    }
    _showingInfo = false;
}

void AquapediaDecorCardPoolManager::Inject(Injector& inject) {
    inject.Named("SmallAquapediaDecorCardPool", _smallAquapediaDecorCardPool);
    inject.Named("WideAquapediaDecorCardPool", _wideAquapediaDecorCardPool);
    inject.Named("LargeAquapediaDecorCardPool", _largeAquapediaDecorCardPool);
    // Filled only after the three injections, as the list copies the references. Its order does
    // not matter while the sizes differ.
    _pools = {_smallAquapediaDecorCardPool, _wideAquapediaDecorCardPool, _largeAquapediaDecorCardPool};
}

Ref<AquapediaDecorCard::Pool> AquapediaDecorCardPoolManager::PoolFor(int width, int height) const {
    for (const Ref<AquapediaDecorCard::Pool>& pool : _pools)
        if (pool->Width == width && pool->Height == height)
            return pool;
    return {};
}

Ref<AquapediaDecorCard> AquapediaDecorCardPoolManager::Spawn(int width, int height) {
    const Ref<AquapediaDecorCard::Pool> pool = PoolFor(width, height);
    if (!pool)
        throw std::invalid_argument(fmt::format(
            "No AquapediaDecorCard.Pool found for the given width: {}, and height: {}", width, height));
    return pool->Spawn();
}

void AquapediaDecorCardPoolManager::Despawn(const Ref<AquapediaDecorCard>& card) {
    // The size comes from the card's current data, not from the pool that made it. A card must
    // therefore be laid out with data of the size it was spawned for, or it lands in another pool.
    // One that was never laid out counts as 0 by 0, which throws unless a pool has that size.
    const Ref<AquapediaDecorCard::Pool> pool = PoolFor(card->Width(), card->Height());
    if (!pool)
        throw std::invalid_argument(
            fmt::format("No AquapediaDecorCard.Pool found for the card with width: {}, and height: {}",
                        card->Width(), card->Height()));
    // Cancels the card's loading before the pool takes it back, so a late picture cannot show up
    // after its next use begins.
    card->OnDespawned();
    pool->Despawn(card);
}

std::shared_ptr<IAquapediaCardData>
AquapediaDecorCollectionProvider::GetItemForDisplayOrderedIndex(int index) const {
    return _speciesReference->GetDecorForDisplayOrderedIndex(index);
}

std::vector<std::shared_ptr<IAquapediaCardData>>
AquapediaDecorCollectionProvider::GetItemsInSameSetForItemID(const std::string& itemID) const {
    const auto& decor = _speciesReference->GetDecorInSameSetForDecorID(itemID);
    // Builds a new list because a vector of decor pointers does not convert to a vector of
    // interface pointers, though its elements do.
    return {decor.begin(), decor.end()};
}

std::shared_ptr<IAquapediaSetData>
AquapediaDecorCollectionProvider::GetSetDataForItem(const IAquapediaCardData& item) const {
    const auto* decor = dynamic_cast<const DecorStatsItem*>(&item);
    // An item that is not a decoration gives null, so callers must be ready for that.
    return decor ? decor->SetDetails() : nullptr;
}

int AquapediaDecorCollectionProvider::GetDisplayOrderedIndexForItem(const std::string& itemID) const {
    return _collectionManager->GetDisplayOrderedIndexForDecor(itemID);
}

std::string AquapediaDecorCollectionProvider::GetAssetPathForItem(const IAquapediaCardData& item) const {
    const auto* decor = dynamic_cast<const DecorStatsItem*>(&item);
    // Takes the first of the decoration's pictures, and an empty string when it has none or the
    // item is of another kind.
    return decor && !decor->SpritePaths().empty() ? decor->SpritePaths().front() : std::string();
}

bool AquapediaDecorCollectionProvider::IsItemDiscovered(const IAquapediaCardData& item) const {
    return _collectionManager->IsDecorDiscovered(item.ID());
}

bool AquapediaDecorCollectionProvider::IsItemLocked(const IAquapediaCardData& item) const {
    return !_collectionManager->IsDecorUnlocked(item.ID());
}

} // namespace game
