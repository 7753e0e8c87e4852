/*
 * Shows one decoration of the book on its own page and sells further ones. The controller loads
 * the view and hands it an id; the view's Refresh looks the decoration up, cancels the loads of
 * the one before, and has the page take the new data and then lay itself out. Steps on the
 * navigation bar come back to Refresh through OnItemClicked. The page's data must be assigned
 * before UpdatePageLayout, which picks between the discovered and undiscovered states.
 */
#include "game/aquapedia/info/AquapediaDecorInfo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/aquapedia/book/AquapediaCards.h"
#include "game/aquapedia/crafting/AquapediaSpeciesCraftingPage.h"
#include "game/aquapedia/info/AquapediaNavigationBar.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/decor/menu/DecorYieldWidgets.h"

namespace game {
namespace {

const RegisterComponent<AquapediaDecorInfoPage, AquapediaDecorInfoView> REGISTERED;

} // namespace

void AquapediaDecorInfoPage::Describe(Fields<AquapediaDecorInfoPage>& fields) {
    fields.Add("discovered", &AquapediaDecorInfoPage::_discovered);
    fields.Add("picture", &AquapediaDecorInfoPage::_decorImage);
    fields.Add("name", &AquapediaDecorInfoPage::_decorNameText);
    fields.Add("sciName", &AquapediaDecorInfoPage::_sciNameTMP);
    fields.Add("description", &AquapediaDecorInfoPage::_decorDescriptionText);
    fields.Add("rarity", &AquapediaDecorInfoPage::_rarityLabel);
    fields.Add("buy", &AquapediaDecorInfoPage::_buyObject);
    fields.Add("buyButton", &AquapediaDecorInfoPage::_buyButton);
    fields.Add("buyCost", &AquapediaDecorInfoPage::_buyCost);
    fields.Add("yield", &AquapediaDecorInfoPage::_combinedDecorYieldDisplay);
    fields.Add("ability", &AquapediaDecorInfoPage::_abilityObject);
    fields.Add("abilityText", &AquapediaDecorInfoPage::_abilityDescriptionText);
    fields.Add("undiscovered", &AquapediaDecorInfoPage::_undiscovered);
    fields.Add("undiscoveredPicture", &AquapediaDecorInfoPage::_decorUndiscoveredImage);
}

void AquapediaDecorInfoPage::Inject(Injector& inject) {
    inject(_collectionManager, _inventoryManager, _hudFlyingWidgetController, _abilityStrategyFactory,
           _audioController);
    // The loader may be absent, and IsOwnedByStartedEvent then answers false; the other five are
    // required.
    inject.Optional(_playerEventLoader);
}

void AquapediaDecorInfoPage::OnCreated() {
    _buyButton->OnClick.Add(this, &AquapediaDecorInfoPage::BuyDecor);
    _buyCost->OnPurchase.Add(this, &AquapediaDecorInfoPage::UpdateBuyCost);
}

void AquapediaDecorInfoPage::AssignDecorData(std::shared_ptr<DecorStatsItem> decor) {
    _staticDecorData = std::move(decor);
}

// Needs data from AssignDecorData, with at least one sprite path, since the first is taken. The
// picture goes to the image of the state being shown, and its load is only started here, so the
// texts appear without waiting for it. Refresh cancels the token once another decoration takes the
// page.
void AquapediaDecorInfoPage::UpdatePageLayout(CancellationToken token) {
    _isDiscovered = _collectionManager->IsDecorDiscovered(_staticDecorData->id);
    const std::string& sprite = _staticDecorData->SpritePaths().front();
    const Ref<AsyncImage>& image = _isDiscovered ? _decorImage : _decorUndiscoveredImage;
    image->LoadSpriteFromAtlasAsyncVoid(_staticDecorData->setID, sprite, token);
    if (_isDiscovered)
        ShowDiscoveredState();
    else
        ShowUndiscoveredState();
}

void AquapediaDecorInfoPage::ShowDiscoveredState() {
    _discovered->SetActive(true);
    _undiscovered->SetActive(false);
    UpdateName();
    UpdateDescription();
    UpdateSciName();
    UpdateRarity();
    UpdateAbility();
    UpdateBuyCost();
    _combinedDecorYieldDisplay->UpdateStaticInfo(_staticDecorData);
}

void AquapediaDecorInfoPage::ShowUndiscoveredState() {
    _discovered->SetActive(false);
    _undiscovered->SetActive(true);
}

void AquapediaDecorInfoPage::UpdateName() {
    _decorNameText->SetKeyAndUpdate(_staticDecorData->name);
}

void AquapediaDecorInfoPage::UpdateDescription() {
    _decorDescriptionText->SetKeyAndUpdate(_staticDecorData->description);
}

void AquapediaDecorInfoPage::UpdateSciName() {
    // This text is set as it stands, whereas the name and description are localisation keys.
    _sciNameTMP->SetText(_staticDecorData->sciName);
}

void AquapediaDecorInfoPage::UpdateRarity() {
    _rarityLabel->SetRarity(_staticDecorData->Rarity());
}

void AquapediaDecorInfoPage::UpdateAbility() {
    const bool ability = _staticDecorData->IsAbilityDecor();
    _abilityObject->SetActive(ability);
    if (!ability)
        return;
    _abilityStrategy = _abilityStrategyFactory->CreateAbiliyStrategy(*_staticDecorData);
    // The factory's result may be null; the ability's block then stays visible with an empty
    // description.
    _abilityDescriptionText->SetTextExplicit(_abilityStrategy ? _abilityStrategy->GetLocalisationDescription()
                                                              : "");
}

void AquapediaDecorInfoPage::UpdateBuyCost() {
    // The page is made, and its buttons wired, before it is given a decoration: while the book is closing it
    // can be loaded again and pressed with none.
    if (!_staticDecorData)
        return;
    // Nothing is offered for an ability decoration, a placeholder price, or a decoration that the
    // running event supplies. The early return also leaves the cost widget as it was.
    if (_staticDecorData->IsAbilityDecor() || _staticDecorData->BuyValue().IsPlaceholder() ||
        IsOwnedByStartedEvent()) {
        _buyObject->SetActive(false);
        return;
    }
    _buyObject->SetActive(true);
    _buyButton->SetInteractable(_inventoryManager->HasEnough(_staticDecorData->BuyValue()));
    _buyCost->SetItem(_staticDecorData->BuyValue()).Forget();
}

bool AquapediaDecorInfoPage::IsOwnedByStartedEvent() const {
    // While the player's event runs, its decoration comes from the event in its event form, not from here.
    if (!_playerEventLoader || !_playerEventLoader->HasPlayerStartedActiveEvent())
        return false;
    const std::string& id = _staticDecorData->id;
    // The event is asked by event id, so a plain decoration id is converted first and one already
    // in event form is passed on unchanged.
    const std::string eventForm =
        ItemInfo::IsEventDecorItem(id)
            ? id
            : ItemInfo::ConvertEventItemID(id, ItemInfo::DECOR_ID, ItemInfo::EVENT_DECOR_ID);
    return _playerEventLoader->IsEventDecor(eventForm);
}

void AquapediaDecorInfoPage::BuyDecor() {
    if (!_staticDecorData)
        return;
    const ItemInfo& price = _staticDecorData->BuyValue();
    if (!_inventoryManager->HasEnough(price))
        return;
    // The price is taken before the decoration is given, so a refused payment ends here with
    // nothing handed over. With a price of 50 the amount passed is -50.
    if (!_inventoryManager->TryModifyAmount(price.ID(), -price.Amount()))
        return;
    const ItemInfo decor(_staticDecorData->id);
    _inventoryManager->TryModifyAmount(decor);
    _hudFlyingWidgetController
        ->AnimateFlyingWidgetAsync(decor, _buyButton->GetNode().Position(), DestroyToken())
        .Forget();
    // The payment may leave too little for another: with 80 held and a price of 50, 30 remain and
    // the button is disabled.
    UpdateBuyCost();
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
}

void AquapediaDecorInfoView::Describe(Fields<AquapediaDecorInfoView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("page", &AquapediaDecorInfoView::_infoPage);
    fields.Add("navigationBar", &AquapediaDecorInfoView::navigationBar);
}

void AquapediaDecorInfoView::Inject(Injector& inject) {
    inject(_collectionManager, _audioController, _speciesReference);
}

void AquapediaDecorInfoView::OnCreated() {
    ChildSceneView::OnCreated();
    // The bar needs its provider before the first ShowForCardAsync, which throws without one.
    navigationBar->SetupCollectionInfo(
        AquapediaNavigationTypes::Decor,
        std::make_shared<AquapediaDecorCollectionProvider>(_collectionManager, _speciesReference));
    navigationBar->OnItemClicked.Add(this, &AquapediaDecorInfoView::HandleOnNavigationBarItemClicked);
}

Task<bool> AquapediaDecorInfoView::Startup(CancellationToken) {
    Log::Info("AquapediaDecorInfoView startup");
    return Completed(true);
}

Task<> AquapediaDecorInfoView::CleanupSelf() {
    navigationBar->OnItemClicked.Remove(this, &AquapediaDecorInfoView::HandleOnNavigationBarItemClicked);
    return {};
}

// This is no coroutine, so an exception from Refresh leaves the call itself and not the returned
// task. Nothing here waits for the picture or for the bar.
Task<> AquapediaDecorInfoView::ShowForIDAsync(std::string id) {
    GetNode().SetActive(true);
    Refresh(id, true);
    return {};
}

void AquapediaDecorInfoView::Refresh(const std::string& id, bool updateNavigation) {
    // The lookup comes before any change, so an unknown id throws while the page's data and its
    // running loads stay as they were.
    const std::shared_ptr<DecorStatsItem> decor = _collectionManager->GetDisplayableDecorForID(id);
    if (!decor)
        throw std::invalid_argument("No displayable decor found for id: " + id);
    _decor = decor;
    // Loads for the decoration before are stopped first; otherwise a slow one could put its
    // picture over the new one.
    Cancel();
    _infoPage->AssignDecorData(_decor);
    // Linked to the destroy token, so the loads end with the view as well as with the next
    // Refresh.
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    const CancellationToken token = _cancellationTokenSource->Token();
    // A step made on the bar arrives with false, because the bar has already moved its own
    // selection before raising the event.
    if (updateNavigation)
        navigationBar->ShowForCardAsync(_decor->id, token).Forget();
    _infoPage->UpdatePageLayout(token);
}

void AquapediaDecorInfoView::Cancel() {
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

void AquapediaDecorInfoView::HandleOnCloseClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    OnCloseRequested.Raise();
}

Task<> AquapediaDecorInfoController::ShowForIDAsync(std::string decorID, CancellationToken token) {
    co_await LoadView(token);
    if (token.IsCancelled()) {
        // The book closed while the page opened: a page with no decoration is not left over the pond.
        co_await UnloadView();
        // Thrown only after the unload has finished, so the caller learns of the cancellation with
        // the page already gone.
        token.ThrowIfCancelled();
    }
    if (const Ref<AquapediaDecorInfoView> view = View())
        co_await view->ShowForIDAsync(std::move(decorID));
}

} // namespace game
