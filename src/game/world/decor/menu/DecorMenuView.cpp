/*
 * Runs the decorate menu: its tabs, its pages of cards, the camera moves around it and the HUD
 * button that opens it. Choosing a tab makes the view destroy the old cards, create hidden ones
 * for that tab's records and pass them to the pagination, which enables one page at a time.
 * Enabling and disabling matters beyond looks, because a card that was shown and then hidden stops
 * counting as new. Badges are therefore read after cards change, and closing clears the cards
 * before it announces that the menu was viewed.
 */
#include "game/world/decor/menu/DecorMenuView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/hud/SmallAnimations.h"
#include "game/hud/TapAnywhereBehaviour.h"
#include "game/hud/hubs/DecorMenuUpgradeInfoPanel.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {

// Tabs

void DecorMenuTab::Describe(Fields<DecorMenuTab>& fields) {
    fields.Optional("header", &DecorMenuTab::_panelHeader);
    fields.Optional("image", &DecorMenuTab::_buttonImage);
    fields.Optional("activeSprite", &DecorMenuTab::_activeSprite);
    fields.Optional("inactiveSprite", &DecorMenuTab::_inactiveSprite);
    fields.Optional("newBadge", &DecorMenuTab::_newBadge);
    fields.Add("button", &DecorMenuTab::_button);
    fields.Add("yieldType", &DecorMenuTab::_decorYieldType);
}

void DecorMenuTab::DisplayAsActive() {
    // The image and its sprites are optional; a tab without them keeps the look it has.
    if (_buttonImage && _activeSprite)
        _buttonImage->SetSprite(_activeSprite);
}

void DecorMenuTab::DisplayAsInactive() {
    if (_buttonImage && _inactiveSprite)
        _buttonImage->SetSprite(_inactiveSprite);
}

void DecorMenuTab::DisplayNewBadge(bool show) {
    if (_newBadge)
        _newBadge->SetActive(show);
}

void DecorMenuTabs::Describe(Fields<DecorMenuTabs>& fields) {
    fields.Add("view", &DecorMenuTabs::_view);
    fields.Add("tabs", &DecorMenuTabs::_tabs);
}

void DecorMenuTabs::Inject(Injector& inject) {
    inject(_decorManager, _audioController);
}

void DecorMenuTabs::OnCreated() {
    // The tab is captured by value, so each button keeps the tab of its own turn of the loop.
    for (const Ref<DecorMenuTab>& tab : _tabs)
        tab->GetButton()->OnClick.Add(this, [this, tab] { OnTabClicked(tab); });
}

void DecorMenuTabs::SelectFirstTab() {
    // Goes round OnTabClicked so that opening the menu plays no tab sound. With no tabs it passes
    // null, which ProcessTabClick logs and drops.
    ProcessTabClick(_tabs.empty() ? nullptr : _tabs.front());
}

void DecorMenuTabs::OnTabClicked(const Ref<DecorMenuTab>& tab) {
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
    ProcessTabClick(tab);
}

void DecorMenuTabs::ProcessTabClick(const Ref<DecorMenuTab>& tab) {
    if (!tab) {
        Log::Error("DecorMenuTabs tried to ProcessTabClick with a null tab, earlying out.");
        return;
    }
    // The content changes first, since removing the old cards can end their new state;
    // HighlightTab then reads the badges of all the tabs.
    _view->DisplayTabContent(tab);
    HighlightTab(tab);
}

void DecorMenuTabs::HighlightTab(const Ref<DecorMenuTab>& tab) {
    for (const Ref<DecorMenuTab>& each : _tabs) {
        // Tabs are matched by yield type and not by identity, so two tabs of one type would light
        // up together.
        if (each->DecorYieldType() == tab->DecorYieldType())
            each->DisplayAsActive();
        else
            each->DisplayAsInactive();
        each->DisplayNewBadge(_decorManager->HasNewDecorInCollection(each->DecorYieldType()));
    }
}

void DecorMenuTabs::SetTabVisibility(game::DecorYieldType decorYieldType, bool enable) {
    for (const Ref<DecorMenuTab>& tab : _tabs)
        if (tab->DecorYieldType() == decorYieldType)
            tab->GetNode().SetActive(enable);
}

// Pages

void DecorPagination::Describe(Fields<DecorPagination>& fields) {
    fields.Add("text", &DecorPagination::_paginationText);
    fields.Optional("emptyText", &DecorPagination::_emptyTextDisplay);
    fields.Add("left", &DecorPagination::_paginateLeftButton);
    fields.Add("right", &DecorPagination::_paginateRightButton);
    fields.Optional("perPage", &DecorPagination::_numberOfItemsPerPage);
    fields.Optional("shelf", &DecorPagination::_shelf);
    fields.Optional("cardWidth", &DecorPagination::_cardWidth);
    fields.Optional("cardSpacing", &DecorPagination::_cardSpacing);
}

// A row of n cards takes n widths but only n - 1 spaces, so one space is added to the shelf before
// dividing. A shelf of 1000 with cards of 180 and spaces of 20 gives 1020 / 200, so 5 fit. The
// configured number is the upper limit, and the answer when there is no shelf or card width; it
// must be at least 1, as std::clamp needs its bounds in order.
int DecorPagination::ItemsPerPage() const {
    if (!_shelf || _cardWidth <= 0)
        return _numberOfItemsPerPage;
    // The last card needs no space after it.
    const int fit =
        static_cast<int>(std::floor((_shelf->Size().x + _cardSpacing) / (_cardWidth + _cardSpacing)));
    return std::clamp(fit, 1, _numberOfItemsPerPage);
}

// Lays the pages out again when the number of cards that fit has changed. The first card's index
// is worked out with the old page size, so it must come before _countedPerPage is replaced. On
// page 3 of 5 cards each, that index is 10; if only 4 fit now, 10 / 4 + 1 is page 3 again, which
// holds indexes 8 to 11.
void DecorPagination::Update() {
    // The counted size is 0 until a tab with cards has been set up, and before that there is
    // nothing to lay out.
    if (_countedPerPage == 0 || _countedPerPage == ItemsPerPage() || _totalNumberOfPages == 0)
        return;
    // The first card of the page stays in view.
    const int first = std::max(_currentPageNumber - 1, 0) * _countedPerPage;
    const int count = static_cast<int>(_decorMenuController->GetInstantiatedDecorCards().size());
    _countedPerPage = ItemsPerPage();
    _totalNumberOfPages = std::max((count + _countedPerPage - 1) / _countedPerPage, 1);
    _currentPageNumber = std::clamp(first / _countedPerPage + 1, FIRST_PAGE_INDEX, _totalNumberOfPages);
    UpdatePaginationDisplay(_currentPageNumber, _totalNumberOfPages);
}

void DecorPagination::Inject(Injector& inject) {
    inject(_decorMenuController, _decorManager, _audioController);
}

void DecorPagination::OnCreated() {
    _paginateLeftButton->OnClick.Add(this, &DecorPagination::PageLeft);
    _paginateRightButton->OnClick.Add(this, &DecorPagination::PageRight);
}

void DecorPagination::SetupForTab(std::optional<std::vector<Ref<DecorCardDisplay>>> cards,
                                  const Ref<DecorMenuTab>& activeTab) {
    _activeTab = activeTab;
    // An empty tab shows page 0 of 0, which hides both arrows and puts up the empty text.
    if (!cards || cards->empty()) {
        HideAndClearCardsOnDisplay();
        UpdatePaginationDisplay(0, 0);
        return;
    }
    const int count = static_cast<int>(cards->size());
    _countedPerPage = ItemsPerPage();
    // Rounds up, so a last page that is not full still counts: 11 cards at 5 a page give 15 / 5 =
    // 3 pages.
    _totalNumberOfPages = (count + _countedPerPage - 1) / _countedPerPage;
    _cardsOnDisplay.clear();
    // The page number carries over from the last display, so a redisplay keeps the player's place.
    // It is cut to the new total: page 4 becomes page 2 on a tab with 2 pages.
    _currentPageNumber = std::clamp(_currentPageNumber, 0, _totalNumberOfPages);
    // A page number of 0 is not shown; the first page is.
    _currentPageNumber = std::max(_currentPageNumber, FIRST_PAGE_INDEX);
    UpdatePaginationDisplay(_currentPageNumber, _totalNumberOfPages);
}

void DecorPagination::UpdatePaginationDisplay(int currentPageNumber, int totalPageCount) {
    // On page 1 of 3 only the right arrow shows. PageLeft and PageRight step without testing the
    // range, so it is the hidden arrows that keep the number within it.
    _paginateLeftButton->GetNode().SetActive(currentPageNumber > 1);
    _paginateRightButton->GetNode().SetActive(currentPageNumber < totalPageCount);
    if (totalPageCount < 1) {
        _paginationText->SetText(_emptyTextDisplay);
        return;
    }
    // The old page goes before the new one is shown, so a card that stays on the page is disabled
    // and enabled again.
    HideAndClearCardsOnDisplay();
    _paginationText->SetText(fmt::format("{} / {}", currentPageNumber, totalPageCount));
    for (const Ref<DecorCardDisplay>& card : GetCardsForPage(_currentPageNumber)) {
        card->GetNode().SetActive(true);
        _cardsOnDisplay.push_back(card);
    }
    // Asked last, because hiding the old page has just cleared the new flag of the cards that were
    // seen.
    if (_activeTab)
        _activeTab->DisplayNewBadge(_decorManager->HasNewDecorInCollection(_activeTab->DecorYieldType()));
}

// Cuts the page out of the controller's full list, not out of the list given to SetupForTab, so
// the view must have stored its cards before it sets up the pagination. Page 3 at 5 a page skips
// 10 cards; page numbers below 2 start at the first card. The last page may come out shorter.
std::vector<Ref<DecorCardDisplay>> DecorPagination::GetCardsForPage(int pageNumber) const {
    const std::vector<Ref<DecorCardDisplay>> cards = _decorMenuController->GetInstantiatedDecorCards();
    const int perPage = _countedPerPage > 0 ? _countedPerPage : ItemsPerPage();
    const size_t skip = pageNumber >= 2 ? static_cast<size_t>((pageNumber - 1) * perPage) : 0;
    std::vector<Ref<DecorCardDisplay>> page;
    for (size_t index = skip; index < cards.size() && page.size() < static_cast<size_t>(perPage); ++index)
        page.push_back(cards[index]);
    return page;
}

void DecorPagination::PageRight() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    ++_currentPageNumber;
    UpdatePaginationDisplay(_currentPageNumber, _totalNumberOfPages);
}

void DecorPagination::PageLeft() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    --_currentPageNumber;
    UpdatePaginationDisplay(_currentPageNumber, _totalNumberOfPages);
}

// Disables only the cards this page enabled, which spares the others a needless OnDisable, and
// forgets them so that no later call touches them.
void DecorPagination::HideAndClearCardsOnDisplay() {
    for (const Ref<DecorCardDisplay>& card : _cardsOnDisplay)
        if (card)
            card->GetNode().SetActive(false);
    _cardsOnDisplay.clear();
}

// The view

void DecorMenuView::Describe(Fields<DecorMenuView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("tabs", &DecorMenuView::_decorMenuTabs);
    fields.Add("emptyDisplay", &DecorMenuView::_emptyDisplay);
    fields.Add("cardDisplay", &DecorMenuView::_cardDisplay);
    fields.Add("pagination", &DecorMenuView::_pagination);
    fields.Add("placementHeader", &DecorMenuView::_placementHeaderText);
    fields.Optional("placementCameraOffset", &DecorMenuView::_placementCameraOffset);
    fields.Optional("placementPanDuration", &DecorMenuView::_placementPanDuration);
    fields.Add("upgradeHeader", &DecorMenuView::_upgradeHeaderText);
    fields.Add("upgradeElements", &DecorMenuView::_upgradeElementsContainer);
    fields.Add("upgradeCollector", &DecorMenuView::_upgradeCollector);
    fields.Add("upgradeInfo", &DecorMenuView::_decorMenuUpgradeInfoPanel);
    fields.Add("levelUpText", &DecorMenuView::_levelUpText);
    fields.Optional("upgradeCameraOffset", &DecorMenuView::_upgradeCameraOffset);
    fields.Optional("upgradeZoomDuration", &DecorMenuView::_upgradeCameraZoomDuration);
    fields.Optional("upgradeZoom", &DecorMenuView::_upgradeCameraZoomAmount);
    fields.Optional("tapAnywhere", &DecorMenuView::_tapAnywhereBehaviour);
}

void DecorMenuView::Inject(Injector& inject) {
    inject(_decorManager, _decorMenuController, _audioController, _decorCardDisplayFactory);
    // The camera and the HUD controller may be absent, so each use of them below is guarded.
    inject.Optional(_cameraController);
    inject.Optional(_hudDecorViewController);
}

void DecorMenuView::OnCreated() {
    ChildSceneView::OnCreated();
    // CleanupSelf takes this listener off again.
    _decorManager->OnRedisplayOfCurrentTabRequested.Add(this,
                                                        &DecorMenuView::HandleRedisplayOfCurrentTabRequest);
    SetupTapAnywhere();
}

void DecorMenuView::OnDestroy() {
    _isDestroyed = true;
    CleanupTapAnywhere();
}

void DecorMenuView::SetupTapAnywhere() {
    // Leaves a behaviour alone that is already enabled. The flag thus marks only a handler that
    // this view installed, and the clean-up removes no other.
    if (_isTapAnywhereSetup || !_tapAnywhereBehaviour || _tapAnywhereBehaviour->IsEnabled())
        return;
    _tapAnywhereBehaviour->ManualEnable();
    // The handler tests its reference to the view first, so a tap that comes after the view has
    // gone does nothing.
    _tapAnywhereBehaviour->OnTapAnywhereAction = [view = Ref<DecorMenuView>(this)] {
        if (view)
            view->HandleTapAnywhere();
    };
    _isTapAnywhereSetup = true;
}

void DecorMenuView::CleanupTapAnywhere() {
    // The flag is read and cleared in one step, so a second clean-up does nothing.
    if (!std::exchange(_isTapAnywhereSetup, false))
        return;
    if (_tapAnywhereBehaviour)
        _tapAnywhereBehaviour->OnTapAnywhereAction = nullptr;
}

void DecorMenuView::HandleTapAnywhere() {
    Log::Info("Tap anywhere Close DecorMenu");
    OnCloseClicked();
}

void DecorMenuView::ShowDecorMenuWithContext(DecorMenuContext decorMenuContext, bool cacheCurrentZoomLevel) {
    // Stored before the set-up, because the cards created during it ask the controller for the
    // context to decide how their fusion points behave.
    _currentDecorMenuContext = decorMenuContext;
    switch (decorMenuContext) {
    case DecorMenuContext::Upgrade: SetupForUpgrade(cacheCurrentZoomLevel); break;
    case DecorMenuContext::Placement: SetupForPlacement(); break;
    default:
        // None has no set-up of its own and ends here as an error.
        throw std::out_of_range(fmt::format(
            "DecorMenuView.ShowDecorMenuWithContext has no switch logic for {}", EnumName(decorMenuContext)));
    }
}

void DecorMenuView::SetupForPlacement() {
    const Ref<DecorSlotEntity> slot = _decorMenuController->SelectedDecorSlotEntity();
    // A menu opened for a slot brings that slot into view and keeps the zoom.
    if (slot && _cameraController)
        _cameraController->AutoPanSequence(slot->GetNode().Position() + _placementCameraOffset,
                                           _placementPanDuration, Ease::Linear, CameraController::KEEP_ZOOM,
                                           slot->GetNode().Position());
    // Opened from the HUD, the tray comes up over the floor where it stands: what asks for a tap there, an
    // egg that is ready or a chest, is brought up clear of it.
    else if (_cameraController)
        _cameraController->LookAgainAtRaisedArrows();
    _upgradeElementsContainer->SetActive(false);
    _upgradeHeaderText->SetActive(false);
    // Shown again here because SetupForUpgrade hides this tab.
    _decorMenuTabs->SetTabVisibility(DecorYieldType::Ability, true);
    _decorMenuTabs->SelectFirstTab();
    if (_hudDecorViewController)
        _hudDecorViewController->ShowAllDecorSlotQuickTips(true);
    _placementHeaderText->SetActive(true);
}

void DecorMenuView::SetupForUpgrade(bool cacheCurrentZoomLevel) {
    const Ref<DecorSlotEntity> slot = _decorMenuController->SelectedDecorSlotEntity();
    // Upgrading needs a selected slot; without one, nothing in the menu or the camera changes.
    if (!slot)
        return;
    // Read before the pan below changes the zoom, as this is the level that CleanupSelf goes back
    // to. When the caller asks for no caching, the level stored earlier stays.
    if (cacheCurrentZoomLevel && _cameraController)
        _currentZoomLevel = _cameraController->CurrentZoom();
    // The result is kept in _look, so that closing the menu can hand it back to the camera with
    // the old zoom.
    if (_cameraController && slot->HasDecorDisplayChild())
        _look = _cameraController->AutoPanZoomSequence(
            slot->DecorDisplayChild()->GetNode().Position() + _upgradeCameraOffset, _upgradeCameraZoomAmount,
            _upgradeCameraZoomDuration, true, true, slot->DecorDisplayChild()->GetNode().Position());
    _placementHeaderText->SetActive(false);
    if (_hudDecorViewController) {
        _hudDecorViewController->HideHUD();
        _hudDecorViewController->HideAllDecorSlotQuickTips();
    }
    _decorMenuTabs->SetTabVisibility(DecorYieldType::Ability, false);
    _decorMenuTabs->SelectFirstTab();
    _decorMenuUpgradeInfoPanel->Setup();
    _upgradeElementsContainer->SetActive(true);
    _upgradeHeaderText->SetActive(true);
    // A decoration already at its last level is announced as such as soon as the menu opens.
    if (slot->HasDecorDisplayChild() &&
        DecorManager::DecorAtMaxLevel(*slot->DecorDisplayChild()->DecorData(),
                                      *slot->DecorDisplayChild()->StaticDecorData()))
        ShowLevelUpText();
}

void DecorMenuView::ShowLevelUpText() {
    _levelUpText->GetNode().SetActive(true);
    _levelUpText->StartSequence();
}

void DecorMenuView::DisplayTabContent(const Ref<DecorMenuTab>& tab) {
    // The old cards go before the records are fetched: hiding those on display clears their new
    // flags, and the ordering and badges below should see that.
    CleanupInstantiatedCards();
    _currentTab = tab;
    const auto records = _decorManager->GetDecorObjectsInInventoryByCategory(tab->DecorYieldType());
    if (_currentHeader)
        _currentHeader->SetActive(false);
    // Assigns and tests in one go. A tab without a header leaves null here, so the next tab change
    // has nothing to hide.
    if ((_currentHeader = tab->PanelHeader()))
        _currentHeader->SetActive(true);
    const bool any = records && !records->empty();
    _cardDisplay->SetActive(any);
    _emptyDisplay->SetActive(!any);
    // The pagination is called in both cases, since an empty tab must still lose its arrows and
    // page number.
    if (any)
        CreateDecorationCards(*records);
    else
        _pagination->SetupForTab({}, tab);
    tab->DisplayNewBadge(_decorManager->HasNewDecorInCollection(tab->DecorYieldType()));
}

void DecorMenuView::CreateDecorationCards(
    const std::vector<std::shared_ptr<EntityBucketDecorData>>& records) {
    std::vector<std::shared_ptr<EntityBucketDecorData>> ordered = records;
    // Puts new records in front and keeps the order within both groups: old A, new B, old C, new D
    // become B, D, A, C.
    std::ranges::stable_partition(ordered, [](const auto& record) { return record->newDecor; });
    for (const auto& record : ordered) {
        // One card for each guid; a repeated record is passed over, and no second card is left
        // without an owner.
        if (_instantiatedDecorCards.contains(record->guid))
            continue;
        // Made hidden, so that a card counts as seen only once its page shows it.
        const Ref<DecorCardDisplay> card = _decorCardDisplayFactory->Create(record);
        card->GetNode().SetActive(false);
        // A card takes its own presses; one that is not dragged is still no tap outside the menu.
        if (_tapAnywhereBehaviour)
            _tapAnywhereBehaviour->AddException(&card->GetNode());
        _instantiatedDecorCards[record->guid] = card;
    }
    // Set-up starts once all the cards exist and is not awaited, so a page can appear before its
    // pictures have loaded.
    for (const auto& [guid, card] : _instantiatedDecorCards)
        card->SetupAsync().Forget();
    std::vector<Ref<DecorCardDisplay>> cards;
    for (const auto& [guid, card] : _instantiatedDecorCards)
        cards.push_back(card);
    _pagination->SetupForTab(cards, _currentTab);
}

// The pagination lets go of its cards first, while they still exist; only then are the nodes
// destroyed and the map emptied.
void DecorMenuView::CleanupInstantiatedCards() {
    _pagination->HideAndClearCardsOnDisplay();
    for (const auto& [guid, card] : _instantiatedDecorCards)
        if (card)
            card->GetNode().Destroy();
    _instantiatedDecorCards.clear();
}

void DecorMenuView::HandleRedisplayOfCurrentTabRequest() {
    // A request can come before any tab was chosen or after the view was destroyed; both are
    // ignored.
    if (_currentTab && !_isDestroyed)
        DisplayTabContent(_currentTab);
}

void DecorMenuView::OnCloseClicked() {
    // Clearing the cards hides those on display, which ends their new state. That has to come
    // before OnDecorMenuViewed, on which the HUD button counts the new decorations again.
    CleanupInstantiatedCards();
    OnCloseRequested.Raise();
    MessagePost::Broadcast(MessageIDs::OnDecorMenuViewed);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
}

Task<> DecorMenuView::CleanupSelf() {
    // Runs once; later calls return at the first line, so the camera is not reset twice.
    if (std::exchange(_cleanedUp, true))
        return {};
    if (_hudDecorViewController)
        _hudDecorViewController->HideAllDecorSlotQuickTips();
    _decorManager->OnRedisplayOfCurrentTabRequested.Remove(
        this, &DecorMenuView::HandleRedisplayOfCurrentTabRequest);
    // Only upgrading stored a zoom to return to; after placing, the camera stays where it is. The
    // exchange hands _look over and leaves an empty one behind.
    if (_currentDecorMenuContext == DecorMenuContext::Upgrade && _cameraController) {
        _cameraController->ResetPanAndZoomCamera(std::exchange(_look, {}), _currentZoomLevel,
                                                 _upgradeCameraZoomDuration, false, false);
        _currentZoomLevel = 0;
    }
    return {};
}

// The cards' maker

void DecorMenuInstaller::Describe(Fields<DecorMenuInstaller>& fields) {
    fields.Add("card", &DecorMenuInstaller::_decorCardDisplayPrefab);
    fields.Add("cardContainer", &DecorMenuInstaller::_cardDisplayContainer);
}

void DecorMenuInstaller::InstallBindings(Context& context) {
    // Binds the maker of cards to the card prefab and the container; the view creates its cards
    // through such a factory.
    context.Bind<Factory<DecorCardDisplay>>(_decorCardDisplayPrefab, _cardDisplayContainer);
}

// The HUD's button

void DecorMenuButton::Describe(Fields<DecorMenuButton>& fields) {
    fields.Add("badge", &DecorMenuButton::_attentionBadge);
    fields.Optional("badgeText", &DecorMenuButton::_attentionText);
}

void DecorMenuButton::Inject(Injector& inject) {
    SimpleChildControllerButton<DecorMenuController>::Inject(inject);
    inject(_gameData, _decorCollection);
}

void DecorMenuButton::OnCreated() {
    SimpleChildControllerButton<DecorMenuController>::OnCreated();
    // The button follows messages instead of polling: closing the menu makes it count the new
    // decorations again.
    MessagePost::Listen(MessageIDs::OnTutorialCompleted, this, &DecorMenuButton::OnTutorialCompleted);
    MessagePost::Listen(MessageIDs::OnNewDecorInstanceAddedToInventory, this, &DecorMenuButton::OnNewDecor);
    MessagePost::Listen(MessageIDs::OnDecorMenuViewed, this, &DecorMenuButton::RefreshAttentionBadge);
}

void DecorMenuButton::Start() {
    UpdateVisibility();
    RefreshAttentionBadge();
}

void DecorMenuButton::UpdateVisibility() {
    // The button stays hidden until the tutorial step "openRoom" is in the completed list.
    GetNode().SetActive(_gameData->tutorialData.completeList.contains("openRoom"));
}

void DecorMenuButton::RefreshAttentionBadge() {
    const int count = _decorCollection->GetDecorCardNewCount();
    _attentionBadge->SetActive(count > 0);
    // The number is optional in the layout. It is written even when it is 0, since the badge
    // around it is hidden then.
    if (_attentionText)
        _attentionText->SetText(std::to_string(count));
}

void DecorMenuButton::OnClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    SimpleChildControllerButton<DecorMenuController>::OnClick();
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
}

const RegisterComponent<DecorMenuTab, DecorMenuTabs, DecorPagination, DecorMenuView, DecorMenuInstaller,
                        DecorMenuButton>
    REGISTERED;

} // namespace game
