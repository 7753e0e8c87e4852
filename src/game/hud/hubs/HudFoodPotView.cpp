/*
 * Runs the menu of a food pot: pages of foods laid out along a curve, to be dragged out by the
 * player. TryBindEntity takes the pot's food list, works out the number of pages and opens the
 * first. After that, page turns, finished drags and upgrades all go through ShowPage, which
 * refills the item widgets and then updates the page and upgrade buttons. Drag events from the
 * widgets move one shared picture and are passed on to the bound pot. The controller preloads two
 * databases once its base has started.
 */
#include "game/hud/hubs/HudFoodPotView.h"

#include "engine/math/Spline.h"
#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/FloatingText.h"
#include "game/hud/hubs/FoodPotItem.h"
#include "game/hud/hubs/FoodPotUpgradePanel.h"
#include "game/world/food/FoodPotEntity.h"

namespace game {
namespace {

const RegisterComponent<FoodPotEntityStatusPanel, HudFoodPotView> REGISTERED;

} // namespace

// The row at index n - 1 holds the places for n foods, as positions along the curve: one food sits
// at 0.5, two at 0.33 and 0.66, and four run from 0 to 1. A row needs as many values as it has
// foods, because RefreshFoodItems reads one for each.
const std::array<std::vector<float>, FoodPotEntityStatusPanel::MAX_ITEM_PER_PAGE>
    FoodPotEntityStatusPanel::ITEM_POS_LERP_ARRAY = {
        {{0.5f}, {0.33f, 0.66f}, {0.2f, 0.5f, 0.8f}, {0, 0.33f, 0.66f, 1}}};

void FoodPotEntityStatusPanel::Describe(Fields<FoodPotEntityStatusPanel>& fields) {
    fields.Include<BackButtonPanel>();
    fields.Add("curve", &FoodPotEntityStatusPanel::_itemPosSpline);
    fields.Add("backgrounds", &FoodPotEntityStatusPanel::_backgrounds);
    fields.Add("foods", &FoodPotEntityStatusPanel::_foodPotItems);
    fields.Add("nextPage", &FoodPotEntityStatusPanel::_nextPageButton);
    fields.Add("previousPage", &FoodPotEntityStatusPanel::_previousPageButton);
    fields.Add("dragImage", &FoodPotEntityStatusPanel::_draggingItemImage);
    fields.Add("upgradeGroup", &FoodPotEntityStatusPanel::_upgradeGroup);
    fields.Add("upgradeButton", &FoodPotEntityStatusPanel::_upgradeButton);
    // Optional, so each use of _foodPotUpgradePanel tests it first.
    fields.Optional("upgradePanel", &FoodPotEntityStatusPanel::_foodPotUpgradePanel);
    fields.Add("softGuidanceHooker", &FoodPotEntityStatusPanel::_softGuidanceHooker);
}

void FoodPotEntityStatusPanel::Inject(Injector& inject) {
    BackButtonPanel::Inject(inject);
    inject(_foodPotUpgradeItem, _localisationProvider);
    // Both of these may stay empty: without the first no floating message is shown, and without
    // the second no food gets the event glow.
    inject.Optional(_floatingTextController);
    inject.Optional(_playerEventLoader);
}

void FoodPotEntityStatusPanel::OnCreated() {
    // The same widgets serve every page and every pot, so their handlers are added once here and
    // not when a page is filled.
    for (const Ref<hud::FoodPotItem>& item : _foodPotItems) {
        item->OnBeginDragAction.Add(this, &FoodPotEntityStatusPanel::OnItemBeginDragHandle);
        item->OnDragAction.Add(this, &FoodPotEntityStatusPanel::OnItemDraggingHandle);
        item->OnEndDragAction.Add(this, &FoodPotEntityStatusPanel::OnItemEndDragHandle);
        item->OnDropCalledOffAction.Add(this, &FoodPotEntityStatusPanel::OnItemDropCalledOffHandle);
    }
    if (_foodPotUpgradePanel)
        _foodPotUpgradePanel->OnFoodPotUpgradedAction.Add(this,
                                                          &FoodPotEntityStatusPanel::OnFoodPotUpgradedHandle);
    _nextPageButton->OnClick.Add(this, &FoodPotEntityStatusPanel::OnNextPagetButtonClicked);
    _previousPageButton->OnClick.Add(this, &FoodPotEntityStatusPanel::OnPreviousPageButtonClicked);
    // _upgradeButton is held as a node, and the Button on it is looked up and may be absent.
    if (const Ref<Button> upgrade = _upgradeButton->Get<Button>())
        upgrade->OnClick.Add(this, &FoodPotEntityStatusPanel::OnUpgradeButtonClicked);
    _draggingItemImage->GetNode().SetActive(false);
}

void FoodPotEntityStatusPanel::Start() {
    CheckIfShowUpgradeButton();
}

bool FoodPotEntityStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const Ref<FoodPotEntity> pot = target.As<FoodPotEntity>();
    if (!pot)
        return false;
    _bindedEntity = pot;
    _foodPotItemList = pot->GetFoodPotData();
    // A pot without foods opens no menu. The player gets a floating message instead, with its own
    // wording for an event pot, and false is returned.
    if (_foodPotItemList.empty()) {
        if (_floatingTextController) {
            const std::string key =
                pot->IsEventFoodpot() ? "UNLOCK_SPECIES_FOR_EVENT_FOODPOT" : "UNLOCK_SPECIES_FOR_FOODPOT";
            _floatingTextController->ShowText(GetNode().Position(), _localisationProvider->GetString(key),
                                              -1);
        }
        return false;
    }
    // The panel is bound again for each pot that is opened, so the handler is added in a way that
    // does not pile up.
    OnHudHidden.AddUnique(this, &FoodPotEntityStatusPanel::HandleOnHudHidden);
    FollowEntity(target);
    InitFoodList();
    ShowPage(0).Forget();
    // The group depends on the pot itself, and event pots never show it. The button is decided
    // separately, by comparing the upgrade count with the table.
    _upgradeGroup->SetActive(pot->HasMoreUpgrades() && !pot->IsEventFoodpot());
    CheckIfShowUpgradeButton();
    return true;
}

void FoodPotEntityStatusPanel::InitFoodList() {
    const int foods = static_cast<int>(_foodPotItemList.size());
    // Rounds up: with four places to a page, 8 foods give (8 + 3) / 4 = 2 pages and 9 give 3. At
    // least one page is kept, so index 0 stays valid.
    _totalPageNum = std::max(1, (foods + MAX_ITEM_PER_PAGE - 1) / MAX_ITEM_PER_PAGE);
    _currentPageIndex = 0;
}

void FoodPotEntityStatusPanel::CheckIfShowUpgradeButton() {
    // Without a pot or its bucket data the button keeps the state it has.
    if (!_bindedEntity || !_bindedEntity->BucketData())
        return;
    _upgradeItemsList.assign(_foodPotUpgradeItem->GetAllItemsSynchronous().begin(),
                             _foodPotUpgradeItem->GetAllItemsSynchronous().end());
    // One panel serves every pot, so the button must come back for a pot that has upgrades left.
    const int rows = static_cast<int>(_upgradeItemsList.size());
    // With five rows the button shows up to an upgradeCount of 3 and is hidden at 4. The row count
    // was made signed, so an empty table gives -1 here instead of wrapping round to a huge number.
    _upgradeButton->SetActive(_bindedEntity->BucketData()->upgradeCount < rows - 1);
}

// A negative page counts as the first, and one past the end gives an empty list, for which
// RefreshFoodItems hides the items. With four to a page, page 1 starts at index 4. The page
// buttons change only after the items are filled, and not at all if that was cancelled.
Task<> FoodPotEntityStatusPanel::ShowPage(int page) {
    const size_t first = static_cast<size_t>(std::max(page, 0)) * MAX_ITEM_PER_PAGE;
    std::vector<FoodPotItem> foods;
    for (size_t i = first; i < _foodPotItemList.size() && foods.size() < MAX_ITEM_PER_PAGE; ++i)
        foods.push_back(_foodPotItemList[i]);
    co_await RefreshFoodItems(std::move(foods), DestroyToken());
    RefreshPageButtons();
}

// Two types share a short name here: FoodPotItem is the data of one food, and hud::FoodPotItem is
// the widget that shows it.
Task<> FoodPotEntityStatusPanel::RefreshFoodItems(std::vector<FoodPotItem> foodIDList,
                                                  CancellationToken token) {
    const int count = static_cast<int>(foodIDList.size());
    // There is one background for each number of foods: three foods show the one at index 2, and
    // an empty page shows none.
    for (int i = 0; i < static_cast<int>(_backgrounds.size()); ++i)
        _backgrounds[i]->SetActive(i == count - 1);
    // Keeps the table lookup below in range, as a count of 0 would ask for index -1.
    if (count < 1 || count > MAX_ITEM_PER_PAGE) {
        for (const Ref<hud::FoodPotItem>& item : _foodPotItems)
            item->GetNode().SetActive(false);
        co_return;
    }
    const std::vector<float>& places = ITEM_POS_LERP_ARRAY[count - 1];
    // Full price applies when no pot is bound.
    const int percentage = _bindedEntity ? _bindedEntity->PricePercentage() : 100;
    const auto eventData = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    std::vector<Task<>> fills;
    for (int i = 0; i < static_cast<int>(_foodPotItems.size()); ++i) {
        const Ref<hud::FoodPotItem>& item = _foodPotItems[i];
        // A food that shows keeps showing while it is filled again, as after every meal dragged out
        // of the pot: hiding it until its picture is back would blank the menu for a moment.
        if (i >= count) {
            item->GetNode().SetActive(false);
            continue;
        }
        item->GetNode().SetLocalPosition(_itemPosSpline->GetNode().LocalPosition() +
                                         _itemPosSpline->PointAt(places[i]));
        // Multiplying before dividing keeps the whole-number result useful: a cost of 15 at 90
        // percent is 1350 / 100 = 13, rounded down, while 90 / 100 on its own would already be 0.
        const int price = foodIDList[i].cost * percentage / 100;
        fills.push_back(item->InitItem(foodIDList[i].itemID, price));
        item->SetInEventGlow(eventData && foodIDList[i].itemID == eventData->EventFood());
    }
    // The fills are awaited together, so newly shown foods appear at the same moment and not one
    // by one.
    co_await WhenAll(std::move(fills));
    // The panel may have been destroyed during the wait. Throwing here keeps the widgets below
    // from being touched and also ends ShowPage before it reaches the buttons.
    token.ThrowIfCancelled();
    for (int i = 0; i < count && i < static_cast<int>(_foodPotItems.size()); ++i)
        _foodPotItems[i]->GetNode().SetActive(true);
}

void FoodPotEntityStatusPanel::RefreshPageButtons() {
    _nextPageButton->GetNode().SetActive(_currentPageIndex < _totalPageNum - 1);
    _previousPageButton->GetNode().SetActive(_currentPageIndex > 0);
    CheckIfShowUpgradeButton();
}

// The ID is remembered because the event that ends the drag brings only a position and a cost.
void FoodPotEntityStatusPanel::OnItemBeginDragHandle(const std::string& itemID, const SpritePtr& itemSprite,
                                                     Vec2 pos) {
    _draggingItemID = itemID;
    _draggingItemImage->SetSprite(itemSprite);
    _draggingItemImage->GetNode().SetPosition(pos);
    _draggingItemImage->GetNode().SetActive(true);
    if (_bindedEntity)
        _bindedEntity->OnFoodDragHandle(itemID);
}

void FoodPotEntityStatusPanel::OnItemDraggingHandle(Vec2 uiPos) {
    _draggingItemImage->GetNode().SetPosition(uiPos);
}

void FoodPotEntityStatusPanel::OnItemEndDragHandle(Vec2 uiPos, int cost) {
    if (!_bindedEntity) {
        Log::Warning("[FoodPotEntityStatusPanel] Missing _bindedEntity");
        return;
    }
    if (_draggingItemID.empty()) {
        Log::Warning("[FoodPotEntityStatusPanel] _draggingItemID is null or empty");
        return;
    }
    // The pot gets the drop before the reset, which clears the ID passed here.
    _bindedEntity->OnFoodDropHandle(_draggingItemID, uiPos, cost);
    ResetDraggedItemPosition();
}

// The ID is tested too, so a call-off with no drag under way does not reach the pot.
void FoodPotEntityStatusPanel::OnItemDropCalledOffHandle() {
    // Nothing is offered, so that those who came to be fed go back to waiting.
    if (_bindedEntity && !_draggingItemID.empty())
        _bindedEntity->OnFoodDropHandle({}, {}, 0);
    ResetDraggedItemPosition();
}

void FoodPotEntityStatusPanel::ResetDraggedItemPosition() {
    // An empty ID stands for no drag under way, which the end and call-off handlers test.
    _draggingItemID.clear();
    _draggingItemImage->GetNode().SetActive(false);
    // The page that is open stays open, with its counts and prices brought up to date.
    ShowPage(_currentPageIndex).Forget();
}

// The menu can be hidden in the middle of a drag, so both the shared picture and each widget's own
// drag are reset, and neither carries over to the next opening.
void FoodPotEntityStatusPanel::HandleOnHudHidden() {
    ResetDraggedItemPosition();
    for (const Ref<hud::FoodPotItem>& item : _foodPotItems)
        item->ResetDrag();
}

void FoodPotEntityStatusPanel::OnFoodPotUpgradedHandle() {
    ShowPage(_currentPageIndex).Forget();
}

// Has no bound of its own: the limit comes from RefreshPageButtons, which hides this button on the
// last page and the previous button on the first.
void FoodPotEntityStatusPanel::OnNextPagetButtonClicked() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_menu_slide_in");
    ++_currentPageIndex;
    ShowPage(_currentPageIndex).Forget();
}

void FoodPotEntityStatusPanel::OnPreviousPageButtonClicked() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_menu_slide_in");
    --_currentPageIndex;
    ShowPage(_currentPageIndex).Forget();
}

void FoodPotEntityStatusPanel::OnUpgradeButtonClicked() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    if (_foodPotUpgradePanel && _bindedEntity)
        _foodPotUpgradePanel->OpenPanel(_bindedEntity, DestroyToken()).Forget();
}

void FoodPotEntityStatusPanel::PlayBackSounds() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
}

void HudFoodPotView::ShowHUD(const Ref<IHudTarget>& target) {
    BaseHudView::ShowHUD(target);
    if (_audioController) {
        _audioController->PlayAudioEvent("SFX/sfx_com_fish_tap");
        _audioController->PlayAudioEvent("SFX/sfx_com_generator_tap_on");
    }
}

void HudFoodPotView::HideHUD() {
    BaseHudView::HideHUD();
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_com_generator_tap_off");
}

// The method bears the same name as the panel's class, so within this class the type has to be
// written with game:: in front. The result is empty while there is no panel in the list.
Ref<game::FoodPotEntityStatusPanel> HudFoodPotView::FoodPotEntityStatusPanel() const {
    return _entityHudList.empty() ? Ref<game::FoodPotEntityStatusPanel>()
                                  : _entityHudList.front().As<game::FoodPotEntityStatusPanel>();
}

void HudFoodPotView::ActivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities) {
    for (const Ref<FoodPotEntity>& pot : foodPotEntities)
        if (pot)
            pot->ActivateSpawnFoodAbility();
}

void HudFoodPotView::DeactivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities) {
    for (const Ref<FoodPotEntity>& pot : foodPotEntities)
        if (pot)
            pot->DeactivateSpawnFoodAbility();
}

void HudFoodPotViewController::Inject(Injector& inject) {
    BaseHudViewController::Inject(inject);
    inject(_foodPotUpgradeItemDatabase, _foodPotDataDatabase);
}

// The token is checked between the two loads so that a cancelled start does not begin the second.
// If it is cancelled during the second and that load still returns normally, the result is false.
Task<bool> HudFoodPotViewController::PreStartController(CancellationToken token) {
    token.ThrowIfCancelled();
    co_await _foodPotUpgradeItemDatabase->PreloadData(token);
    token.ThrowIfCancelled();
    co_await _foodPotDataDatabase->PreloadData(token);
    co_return !token.IsCancelled();
}

// The base has to start first. If it reports failure, nothing is preloaded and the failure is
// passed on.
Task<bool> HudFoodPotViewController::StartController(CancellationToken token) {
    if (!co_await BaseHudViewController::StartController(token))
        co_return false;
    co_return co_await PreStartController(token);
}

// May be called while there is no view; the caller then gets an empty reference and has to test
// for it.
Ref<game::FoodPotEntityStatusPanel> HudFoodPotViewController::FoodPotEntityStatusPanel() const {
    const Ref<HudFoodPotView> view = View();
    return view ? view->FoodPotEntityStatusPanel() : Ref<game::FoodPotEntityStatusPanel>();
}

void HudFoodPotViewController::ActivateSpawnFoodAbility(
    const std::vector<Ref<FoodPotEntity>>& foodPotEntities) {
    if (CheckLoaded("ActivateSpawnFoodAbility"))
        View()->ActivateSpawnFoodAbility(foodPotEntities);
}

void HudFoodPotViewController::DeactivateSpawnFoodAbility(
    const std::vector<Ref<FoodPotEntity>>& foodPotEntities) {
    if (CheckLoaded("DeactivateSpawnFoodAbility"))
        View()->DeactivateSpawnFoodAbility(foodPotEntities);
}

} // namespace game
