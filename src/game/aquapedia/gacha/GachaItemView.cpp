/*
 * Draws and animates one tile of the gacha board, and fills the panel that describes a chosen
 * prize. GachaItemView::UpdateDisplay binds item data to a tile, loads its picture and stores the
 * sprite back in that shared data, from where GachaItemInfoView takes it. Clicks and rewards leave
 * the tile as events carrying the data or the tile itself. For a win, SelectReward must come
 * before CollectReward, which does nothing on a tile that is not marked as the reward. The
 * animations all move the same tile node, so Reset stops the endless ones before restoring its
 * resting pose.
 */
#include "game/aquapedia/gacha/GachaItemView.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventLoader.h"

namespace game {
namespace {

const RegisterComponent<GachaItemView, GachaItemInfoView> REGISTERED;

// The rarity's numeric value is the index into the sprites, so their order in the scene data must
// follow the enum. A value past the end gives no sprite: with three sprites, index 3 yields null.
SpritePtr SpriteForRarity(const std::vector<SpritePtr>& sprites, Rarity rarity) {
    const auto index = static_cast<size_t>(rarity);
    return index < sprites.size() ? sprites[index] : nullptr;
}

} // namespace

void GachaItemView::Describe(Fields<GachaItemView>& fields) {
    fields.Add("key", &GachaItemView::_gachaItemKey);
    fields.Add("tile", &GachaItemView::_tile);
    fields.Add("selector", &GachaItemView::_selectorImage);
    fields.Optional("limited", &GachaItemView::_isLimitedImage);
    fields.Add("rarityPin", &GachaItemView::_rarityPinImage);
    fields.Add("rarityBacking", &GachaItemView::_rarityBackingImage);
    fields.Add("rarityPinSprites", &GachaItemView::_rarityPinSprites);
    fields.Add("rarityBackingSprites", &GachaItemView::_rarityBackingSprites);
    fields.Add("canvasGroup", &GachaItemView::_canvasGroup);
    fields.Add("icon", &GachaItemView::_asyncImage);
    fields.Add("button", &GachaItemView::_tileButton);
    fields.Optional("eventGlow", &GachaItemView::_eventGlowObject);
    fields.Optional("silhouetteColour", &GachaItemView::_silhouetteColour);
    fields.Optional("normalColour", &GachaItemView::_normalColour);
    fields.Optional("scaleDuration", &GachaItemView::_scaleDuration);
    fields.Optional("scaleEase", &GachaItemView::_scaleEase);
    fields.Optional("shakeDuration", &GachaItemView::_shakeDuration);
    fields.Optional("shakeStrength", &GachaItemView::_shakeStrength);
    fields.Optional("shakeVibrato", &GachaItemView::_shakeVibrato);
    fields.Optional("shakeRandomness", &GachaItemView::_shakeRandomness);
    fields.Optional("shakeEase", &GachaItemView::_shakeEase);
    fields.Optional("shakeLoopType", &GachaItemView::_shakeLoopType);
    fields.Optional("rewardMaxHeight", &GachaItemView::_rewardMaxHeight);
    fields.Optional("rewardMoveDuration", &GachaItemView::_rewardMoveDuration);
    fields.Optional("rewardMoveEase", &GachaItemView::_rewardMoveEase);
    fields.Optional("rewardMoveLoopType", &GachaItemView::_rewardMoveLoopType);
    fields.Optional("rewardStartFromZRotation", &GachaItemView::_rewardStartFromZRotation);
    fields.Optional("rewardMaxZRotation", &GachaItemView::_rewardMaxZrotation);
    fields.Optional("rewardRotationDuration", &GachaItemView::_rewardRotationDuration);
    fields.Optional("rewardRotationEase", &GachaItemView::_rewardRotationEase);
    fields.Optional("rewardSequenceLoopType", &GachaItemView::_rewardSequenceLoopType);
    fields.Optional("rewardCollectionDuration", &GachaItemView::_rewardCollectionDuration);
    fields.Optional("rewardCollectionEase", &GachaItemView::_rewardCollectionEase);
    fields.Optional("targetXPosition", &GachaItemView::_targetXPostion);
    fields.Optional("resetMoveDuration", &GachaItemView::_ResetAnimationMoveDuration);
    fields.Optional("resetStartFromMoveY", &GachaItemView::_ResetAnimationStartFromMoveY);
    fields.Optional("resetMoveEase", &GachaItemView::_ResetAnimationMoveEase);
    fields.Optional("resetStartFromZRotation", &GachaItemView::_ResetAnimationStartFromZRotation);
    fields.Optional("resetMaxZRotation", &GachaItemView::_ResetAnimationMaxZRotation);
    fields.Optional("resetRotationDuration", &GachaItemView::_ResetAnimationRotationDuration);
    fields.Optional("resetRotationEase", &GachaItemView::_ResetAnimationRotationEase);
}

void GachaItemView::Inject(Injector& inject) {
    inject(_itemManager, _audioController);
    inject.Optional(_playerEventLoader);
}

void GachaItemView::OnCreated() {
    // Taken before any animation has run. PutTileAtRest returns the tile here, so a position read
    // in the middle of a tween would shift the tile for good.
    _tileRestPosition = _tile->LocalPosition();
    _tileButton->OnClick.Add(this, &GachaItemView::OnItemClicked);
}

void GachaItemView::PutTileAtRest() {
    _tile->SetLocalPosition(_tileRestPosition);
    _tile->SetLocalRotation(0);
    _tile->SetLocalScale(1);
}

// Binds the tile to new data and shows it once its picture is ready. The data is taken by value,
// so it stays alive across the awaits even if the tile is bound to something else meanwhile.
Task<> GachaItemView::UpdateDisplay(std::shared_ptr<game::ItemData> itemData, CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    // A call that is already cancelled must leave the tile's present item and animations as they
    // are.
    linked.Token().ThrowIfCancelled();
    _itemData = itemData;
    // Reads _itemData, so it has to follow the assignment above.
    RefreshEventGlow();
    Reset();
    if (itemData->sprite)
        _asyncImage->SetSprite(itemData->sprite);
    else if (itemData->spritePath && itemData->spriteAtlas)
        co_await _asyncImage->LoadSpriteFromAtlasAsync(*itemData->spriteAtlas, *itemData->spritePath,
                                                       linked.Token());
    else if (itemData->spritePath)
        co_await _asyncImage->LoadSpriteAsync(*itemData->spritePath, linked.Token());
    // The token may have been cancelled during the load. Stopping here keeps a stale call from
    // storing a sprite or recolouring the tile.
    linked.Token().ThrowIfCancelled();
    // Keeping the sprite in the shared data spares the next display of this item a load, and gives
    // the info panel its picture.
    if (!itemData->sprite)
        itemData->sprite = _asyncImage->GetSprite();
    const ItemInfo& item = itemData->item;
    ShowSilhouette(item.ItemType() == ItemType::Decor && !_itemManager->IsItemDiscovered(item));
    if (_isLimitedImage)
        _isLimitedImage->SetActive(_itemData->isLimited);
    _rarityPinImage->GetNode().SetActive(true);
    // Rarity is looked up for decorations alone, so a crafting item always wears the Common pin
    // and backing.
    const Rarity rarity =
        item.ItemType() == ItemType::Decor ? _itemManager->GetRarityForItem(item) : Rarity::Common;
    // Raises anything ordered below Common to Common, so the index into the sprite lists never
    // falls under Common's.
    const Rarity shown = rarity > Rarity::Common ? rarity : Rarity::Common;
    _rarityPinImage->SetSprite(SpriteForRarity(_rarityPinSprites, shown));
    _rarityBackingImage->SetSprite(SpriteForRarity(_rarityBackingSprites, shown));
}

// Passes on whatever the tile holds, which is null after PlaceholderItem.
// GachaItemInfoView::UpdateDisplay ignores null data.
void GachaItemView::SelectGachaItem(bool onlyDisplayImage) {
    OnGachaClicked.Raise(_itemData, onlyDisplayImage);
}

void GachaItemView::OnItemClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
    SelectGachaItem(false);
}

// Empties the cell. The tile node stays hidden until Reset or PlayResetAnimation activates it
// again.
void GachaItemView::PlaceholderItem() {
    _itemData.reset();
    _tile->SetActive(false);
    _rarityPinImage->GetNode().SetActive(false);
}

void GachaItemView::DisplaySelectorFrame(bool show) {
    _selectorImage->SetActive(show);
}

void GachaItemView::ShowSilhouette(bool show) {
    _asyncImage->GetImage()->SetColor(show ? _silhouetteColour : _normalColour);
}

// Loops without end, so the handle is kept for StopShake or Reset to kill.
void GachaItemView::Shake() {
    _shakeTween = Tweens::Shake(_tile, _shakeStrength, _shakeDuration, _shakeVibrato, _shakeRandomness)
                      .With(_shakeEase)
                      .Loops(Tween::FOREVER, _shakeLoopType);
}

void GachaItemView::StopShake() {
    _shakeTween.Kill();
    // Killing the tween can leave the tile off its place partway through a shake.
    PutTileAtRest();
}

void GachaItemView::ScaleUp(float size) {
    Tweens::Scale(_tile, size, _scaleDuration).With(_scaleEase);
}

// Marks the tile as the won prize, raises its data with full details requested and starts an
// endless bob and sway that lasts until CollectReward or Reset.
void GachaItemView::SelectReward() {
    _rarityPinImage->GetNode().SetActive(false);
    _isReward = true;
    GetNode().SetAsLastSibling();
    OnGachaClicked.Raise(_itemData, false);
    DisplaySelectorFrame(true);
    ScaleUp(1.2f);
    // The height is an offset from where the tile stands. The move plays twice per round, so a
    // move of 0.5 seconds makes a bob of 1 second.
    const Tween bob = Tweens::LocalMoveY(_tile, _rewardMaxHeight, _rewardMoveDuration)
                          .Relative()
                          .With(_rewardMoveEase)
                          .Loops(2, _rewardMoveLoopType);
    const Tween sway = Tweens::Rotate(_tile, _rewardMaxZrotation, _rewardRotationDuration)
                           .From(_rewardStartFromZRotation)
                           .With(_rewardRotationEase);
    // Join runs the sway alongside the bob, where a second Append would play it afterwards.
    _rewardSequence =
        Tweens::Sequence(this).Append(bob).Join(sway).Loops(Tween::FOREVER, _rewardSequenceLoopType);
}

// Slides the won tile away and then reports it. Calls on any other tile return at once and raise
// no event.
Task<> GachaItemView::CollectReward() {
    if (!_isReward)
        co_return;
    // Discovery is read before the slide and decides the sound. The item must therefore not be
    // marked as discovered until this has run, or a first find would get the sound of a repeat.
    const bool discovered = _itemData && _itemManager->IsItemDiscovered(_itemData->item);
    _audioController->PlayAudioEvent(discovered ? "SFX/sfx_crab_present" : "SFX/sfx_crab_present_new");
    // The bob also writes the tile's position and would fight with the slide.
    _rewardSequence.Kill();
    // Despite its name, _targetXPostion is a distance, because the move is relative: from x 100, a
    // value of 300 ends at x 400.
    co_await Tweens::LocalMoveX(_tile, _targetXPostion, _rewardCollectionDuration)
        .Relative()
        .With(_rewardCollectionEase)
        .Until(DestroyToken())
        .AsTask();
    _isReward = false;
    DisplaySelectorFrame(false);
    _rarityPinImage->GetNode().SetActive(false);
    // Raised last, once the reward state is cleared, so a listener is free to reuse the tile
    // straight away.
    OnGachaItemRewardPicked.Raise(this);
}

// Moves, turns and fades the tile out together, then snaps it back to rest at full opacity through
// Reset.
void GachaItemView::PlayResetAnimation() {
    _rarityPinImage->GetNode().SetActive(false);
    DisplaySelectorFrame(false);
    _tile->SetActive(true);
    // A run still in progress is stopped first, so that two sequences do not drive the same tile.
    _resetSequence.Kill();
    _resetSequence =
        Tweens::Sequence(this)
            .Append(Tweens::LocalMoveY(_tile, _ResetAnimationStartFromMoveY, _ResetAnimationMoveDuration)
                        .Relative()
                        .With(_ResetAnimationMoveEase))
            .Join(Tweens::Rotate(_tile, _ResetAnimationMaxZRotation, _ResetAnimationRotationDuration)
                      .From(_ResetAnimationStartFromZRotation)
                      .With(_ResetAnimationRotationEase))
            .Join(Tweens::Fade(_canvasGroup, 0, _ResetAnimationRotationDuration).From(1))
            .OnComplete(this, [this] { Reset(); });
}

// Brings the tile back to a visible, still and opaque state. The tweens are killed first, since a
// live one would move the tile off its rest position again on its next step. The bound item, the
// selector frame and the rarity pin are left as they are.
void GachaItemView::Reset() {
    _shakeTween.Kill();
    _rewardSequence.Kill();
    _tile->SetActive(true);
    if (_isLimitedImage)
        _isLimitedImage->SetActive(false);
    PutTileAtRest();
    _canvasGroup->SetAlpha(1);
}

// The glow needs bound data, an event loader and a decoration the loader knows as the event's. If
// one of them is lacking, every glow node is switched off, which also clears the glow of a
// previous item.
void GachaItemView::RefreshEventGlow() {
    const bool eventDecor = _itemData && _playerEventLoader &&
                            _itemData->item.ItemType() == ItemType::Decor &&
                            _playerEventLoader->IsEventDecor(_itemData->item.ID());
    for (const Ref<Node>& glow : _eventGlowObject)
        glow->SetActive(eventDecor);
}

void GachaItemInfoView::Describe(Fields<GachaItemInfoView>& fields) {
    fields.Add("icon", &GachaItemInfoView::_itemIcon);
    fields.Add("rarityImage", &GachaItemInfoView::_rarityImage);
    fields.Add("raritySprites", &GachaItemInfoView::_raritySprites);
    fields.Add("name", &GachaItemInfoView::_itemName);
    fields.Add("description", &GachaItemInfoView::_descriptionTxt);
    fields.Add("yieldTypeIcon", &GachaItemInfoView::_yieldTypeIcon);
    fields.Add("yieldTypeRow", &GachaItemInfoView::_yieldTypeRow);
    fields.Add("yieldTypeText", &GachaItemInfoView::_yieldTypeTxt);
    fields.Add("yieldFrequencyRow", &GachaItemInfoView::_yieldFrequencyRow);
    fields.Add("yieldFrequencyText", &GachaItemInfoView::_yieldFrequencyTxt);
    fields.Optional("silhouetteColour", &GachaItemInfoView::_silhouetteColour);
    fields.Optional("normalColour", &GachaItemInfoView::_normalColour);
}

void GachaItemInfoView::Inject(Injector& inject) {
    inject(_itemLocalizer, _itemManager);
}

// Fills the panel from a tile's data, or shows just the picture when onlyImage is set. Null data
// leaves the panel showing what it had.
void GachaItemInfoView::UpdateDisplay(const std::shared_ptr<game::ItemData>& itemData, bool onlyImage) {
    if (!itemData)
        return;
    // Any undiscovered item is darkened here, whereas the tile darkens undiscovered decorations
    // alone.
    const bool discovered = _itemManager->IsItemDiscovered(itemData->item);
    _itemIcon->GetNode().SetActive(true);
    _itemIcon->SetColor(discovered ? _normalColour : _silhouetteColour);
    _itemIcon->SetSprite(itemData->sprite);
    // The picture and its tint are already set. The rest is blanked so that no text or row of an
    // earlier prize stays beside the new picture.
    if (onlyImage) {
        _itemName->SetTextExplicit("");
        _descriptionTxt->SetTextExplicit("");
        _rarityImage->GetNode().SetActive(false);
        _yieldTypeRow->SetActive(false);
        _yieldFrequencyRow->SetActive(false);
        return;
    }
    // The yield icon loads in the background. Cancelling the previous load keeps a slow one from
    // putting an earlier prize's icon next to this prize's amount.
    _updateTokenSource.Cancel();
    _updateTokenSource = CancellationSource::Linked({DestroyToken()});
    // An undiscovered item hides its name, though its usage text is still shown below.
    _itemName->SetTextExplicit(discovered ? _itemLocalizer->GetLocalisedNameForItem(itemData->item) : "???");
    _descriptionTxt->SetTextExplicit(_itemLocalizer->GetLocalisedUsageForItem(itemData->item));
    const Rarity rarity = _itemManager->GetRarityForItem(itemData->item);
    _rarityImage->SetSprite(SpriteForRarity(_raritySprites, rarity));
    // Common items carry no rarity badge in the panel, unlike on the tile, where they get the
    // Common pin.
    _rarityImage->GetNode().SetActive(rarity > Rarity::Common);
    // A yield of 0 hides the row and skips the icon load.
    _yieldTypeRow->SetActive(itemData->yieldAmount >= 1);
    if (itemData->yieldAmount >= 1) {
        _yieldTypeTxt->SetText(std::to_string(itemData->yieldAmount));
        _yieldTypeIcon
            ->LoadItemSpriteAsync(_itemManager->GetYieldTypeForItem(itemData->item),
                                  _updateTokenSource.Token())
            .Forget();
    }
    // A prize without a cooldown shows no lone clock.
    const std::string coolDown = itemData->coolDown.value_or("");
    _yieldFrequencyRow->SetActive(!coolDown.empty());
    _yieldFrequencyTxt->SetText(coolDown);
}

// Returns the panel to its empty state. The yield texts need no clearing because their rows are
// hidden and UpdateDisplay sets each text when it shows its row.
void GachaItemInfoView::Reset() {
    _itemIcon->GetNode().SetActive(false);
    _rarityImage->GetNode().SetActive(false);
    _itemName->SetTextExplicit("");
    _descriptionTxt->SetTextExplicit("");
    _yieldTypeRow->SetActive(false);
    _yieldFrequencyRow->SetActive(false);
}

} // namespace game
