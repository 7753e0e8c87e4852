/*
 * Shows one food with its picture and either its price, a purchase button or the number owned, and
 * lets the player drag it out. InitItem binds the widget to a food and reads the stock;
 * UpdateFoodItems then picks one of the Display methods from the cached stock, the price and the
 * player's currency. A confirmed purchase adds to the stock and runs the same choice again.
 * Dragging is reported through events, with the price to pay handed over at the drop.
 */
#include "game/hud/hubs/FoodPotItem.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/assets/AsyncImage.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/FoodItem.h"
#include "game/hud/SharedWidgets.h"
#include "game/progression/BuffManager.h"
#include "game/progression/InventoryManager.h"
#include "game/shop/PurchaseWithCurrencyButton.h"

namespace game::hud {
namespace {

const RegisterComponent<FoodPotItem> REGISTERED;

constexpr Color OWNED_NONE_COLOUR{1, 0, 0, 1};
constexpr Color OWNED_COLOUR{1, 1, 1, 1};

} // namespace

void FoodPotItem::Describe(Fields<FoodPotItem>& fields) {
    fields.Add("image", &FoodPotItem::_depletableItemAsyncImage);
    fields.Add("hardCurrency", &FoodPotItem::_hardCurrencyPurchaseContainer);
    fields.Add("purchaseButton", &FoodPotItem::_purchaseWithCurrencyButton);
    fields.Add("softCurrency", &FoodPotItem::_softCurrencyContainer);
    fields.Add("softCurrencyIcon", &FoodPotItem::_depletableSoftCurrencyImage);
    fields.Add("softCurrencyCost", &FoodPotItem::_depletableSoftCurrencyCost);
    fields.Add("count", &FoodPotItem::_foodItemCountTxt);
    fields.Add("owned", &FoodPotItem::_owningFoodItemsContainer);
    fields.Optional("eventGlow", &FoodPotItem::_uiEventGlowObject);
    fields.Optional("canPurchase", &FoodPotItem::_canPurchase);
}

void FoodPotItem::Inject(Injector& inject) {
    inject(_currencyManager, _inventoryManager, _buffManager, _foodItemDatabase);
}

int FoodPotItem::ItemPrice() const {
    // Computed on each call, so a buff that starts or ends counts at the next refresh or drop.
    // Rounds down: 15 at a multiplier of 0.75 is 11.25 and costs 11, and a price of 1 at 0.5
    // becomes free.
    return static_cast<int>(std::floor(_buffManager->GetMultiplier(BuffTypes::FoodCost) * _itemPrice));
}

Task<> FoodPotItem::InitItem(std::string itemID, int itemPrice) {
    // Compared before _itemID is overwritten, or every food would seem to be the same.
    const bool sameFood = itemID == _itemID;
    _itemID = itemID;
    _itemPrice = itemPrice;
    // A widget serves one food after another: the row of the last one must not linger.
    _foodItem = {};
    // The same food keeps its picture; another food's picture would be the wrong one to show meanwhile.
    const Ref<AsyncImage>& image = _depletableItemAsyncImage->AsyncImage();
    // The same food still reloads if it has no sprite or its image is disabled, as a load that was
    // cancelled leaves it.
    if (!sameFood || !image->GetSprite() || !image->GetImage()->IsEnabled())
        co_await UpdateFoodImageAsync(itemID, DestroyToken());
    // Runs after the picture has loaded, so the stock is the one at that time and not the one at
    // the call.
    _owningFoodItems = GetItemCount(itemID);
    GetNode().SetName(fmt::format("FoodPotItem_{} (x{})", itemID, _owningFoodItems));
    _hardCurrencyCost = GetFoodItemHardCurrencyCost(itemID);
    _purchaseWithCurrencyButton->UpdateCurrencyCost(_hardCurrencyCost);
    // InitItem runs again for each food, so the handler is taken off before it is added.
    // Registered twice, it would charge twice for one confirmation.
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Remove(
        this, &FoodPotItem::HandlePurchaseWithCurrencyConfirmed);
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &FoodPotItem::HandlePurchaseWithCurrencyConfirmed);
    UpdateFoodItems();
}

const std::shared_ptr<FoodItem>& FoodPotItem::Row() {
    // Looked up on first use and kept until InitItem clears it. A missing row is not remembered,
    // so the next call asks the database again.
    if (!_foodItem)
        _foodItem = _foodItemDatabase->GetItemSynchronous(_itemID);
    return _foodItem;
}

int FoodPotItem::GetItemCount(const std::string& itemId) const {
    return _inventoryManager->GetItemCount(ItemInfo(itemId));
}

int FoodPotItem::GetFoodItemHardCurrencyCost(const std::string& itemId) const {
    const auto row = _foodItemDatabase->GetItemSynchronous(itemId);
    // The cost is the amount in the row's buyValue. A missing row or an empty value gives 0.
    return row && !row->buyValue.empty() ? ItemInfo(row->buyValue).Amount() : 0;
}

void FoodPotItem::OnDisable() {
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Remove(
        this, &FoodPotItem::HandlePurchaseWithCurrencyConfirmed);
}

Task<> FoodPotItem::UpdateFoodImageAsync(std::string itemID, CancellationToken token) {
    const Ref<AsyncImage>& image = _depletableItemAsyncImage->AsyncImage();
    // Hidden during the load so that the last food's picture does not stand for the new one.
    image->GetImage()->SetEnabled(false);
    co_await image->LoadSpriteFromAtlasAsync(ItemInfo(itemID).Set(), itemID, token);
    // Once cancelled, the coroutine must not touch the image again.
    token.ThrowIfCancelled();
    image->GetImage()->SetEnabled(true);
}

void FoodPotItem::UpdateFoodItems() {
    const std::shared_ptr<FoodItem>& row = Row();
    // A food without a row is treated as one sold for soft currency. With none owned and a price
    // of 25, a player with 30 sees the price and one with 10 gets the hard currency button; with 3
    // owned, the count is shown whatever the price. A free food also shows its count, even at 0.
    if (!row || row->scPurchasable) {
        const int price = ItemPrice();
        const bool affordable = _currencyManager->HasEnoughSoftCurrency(price);
        _depletableSoftCurrencyCost->UpdateTextAndColor(extensions::AddCommasToNumber(price), affordable);
        _depletableSoftCurrencyCost->GetNode().SetActive(price > 0);
        _depletableItemAsyncImage->UpdateAsyncImageTransparency(_owningFoodItems >= 1 || affordable);
        _purchaseWithCurrencyButton->GetNode().SetActive(!_canPurchase);
        if (_owningFoodItems < 1 && price > 0) {
            if (affordable)
                DisplaySoftCurrency();
            else
                DisplayHardCurrencyButton();
        } else {
            DisplayNumberOfFoodItems();
        }
        return;
    }
    // Food that soft currency cannot buy: the price plays no part, and the picture looks available
    // only when some is owned.
    _depletableItemAsyncImage->UpdateAsyncImageTransparency(_owningFoodItems >= 1);
    if (_owningFoodItems < 1)
        DisplayHardCurrencyButtonEventFood();
    else
        DisplayNumberOfFoodItems();
}

void FoodPotItem::DisplaySoftCurrency() {
    const bool affordable = _currencyManager->HasEnoughSoftCurrency(ItemPrice());
    _hardCurrencyPurchaseContainer->SetActive(false);
    _softCurrencyContainer->SetActive(true);
    _depletableItemAsyncImage->UpdateAsyncImageTransparency(affordable);
    _depletableSoftCurrencyImage->UpdateImageTransparency(affordable);
    _owningFoodItemsContainer->SetActive(false);
}

void FoodPotItem::DisplayHardCurrencyButton() {
    _hardCurrencyPurchaseContainer->SetActive(true);
    // The soft currency price stays in view beside the button, in the colour that UpdateFoodItems
    // gave it for being out of reach.
    _softCurrencyContainer->SetActive(true);
    _owningFoodItemsContainer->SetActive(false);
    _foodItemCountTxt->SetColor(OWNED_NONE_COLOUR);
}

void FoodPotItem::DisplayHardCurrencyButtonEventFood() {
    _hardCurrencyPurchaseContainer->SetActive(true);
    _softCurrencyContainer->SetActive(false);
    // There is no soft currency price to show here, so the count of 0 takes its place, in red.
    _owningFoodItemsContainer->SetActive(true);
    _foodItemCountTxt->SetText(std::to_string(_owningFoodItems));
    _foodItemCountTxt->SetColor(OWNED_NONE_COLOUR);
}

void FoodPotItem::DisplayNumberOfFoodItems() {
    _hardCurrencyPurchaseContainer->SetActive(false);
    _softCurrencyContainer->SetActive(false);
    _owningFoodItemsContainer->SetActive(true);
    _foodItemCountTxt->SetText(std::to_string(_owningFoodItems));
    _foodItemCountTxt->SetColor(OWNED_COLOUR);
}

void FoodPotItem::HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount) {
    // The payment comes first; if it fails, neither the inventory nor the count changes.
    if (!_currencyManager->DeductCurrencyIfHasEnough(currencyType, currencyPurchaseAmount,
                                                     "foodPot item purchase"))
        return;
    _inventoryManager->TryModifyAmount(_itemID, ITEM_AMOUNT);
    // UpdateFoodItems reads this cached count and not the inventory, so it has to be raised as
    // well.
    _owningFoodItems += ITEM_AMOUNT;
    UpdateFoodItems();
}

void FoodPotItem::ResetDrag() {
    // Frees the widget for the next drag; while a pointer is held, OnBeginDrag turns others away.
    _pointerIndex.reset();
    _depletableItemAsyncImage->GetNode().SetActive(true);
    for (const Ref<Node>& glow : _uiEventGlowObject)
        glow->SetActive(true);
}

void FoodPotItem::SetInEventGlow(bool enable) {
    for (const Ref<Node>& glow : _uiEventGlowObject)
        glow->SetActive(enable);
}

void FoodPotItem::OnBeginDrag(const PointerEventPtr& event) {
    // One pointer drags at a time; a second finger on the same widget is ignored until the first
    // is done.
    if (_pointerIndex)
        return;
    _pointerIndex = event->pointerId;
    _depletableItemAsyncImage->GetNode().SetActive(false);
    SetInEventGlow(false);
    // The sprite goes along so that the listener can show the food under the pointer while the
    // widget's own picture is hidden.
    OnBeginDragAction.Raise(_itemID, _depletableItemAsyncImage->AsyncImage()->GetSprite(), event->position);
    // The drag starts even with none owned; the shake draws the eye to the empty stock.
    if (_owningFoodItems < 1)
        Tweens::Shake(_owningFoodItemsContainer, {20, 0}, 0.8f, 10, 0).Until(DestroyToken());
}

void FoodPotItem::OnDrag(const PointerEventPtr& event) {
    // Also turns away events when no drag is running, as an empty index equals no pointer id.
    if (_pointerIndex != event->pointerId)
        return;
    OnDragAction.Raise(event->position);
}

void FoodPotItem::OnEndDrag(const PointerEventPtr& event) {
    if (_pointerIndex != event->pointerId)
        return;
    // Comes before the events, so a listener finds the widget whole again and may start over with
    // it.
    ResetDrag();
    // A drop on the screen calls the drag off. Elsewhere the listener gets the price: 0 when some
    // is owned, since that stock is used, otherwise the current price, such as 25. The widget
    // itself neither takes the currency nor lowers its count here.
    if (event->releasedOverScreen)
        OnDropCalledOffAction.Raise();
    else
        OnEndDragAction.Raise(event->position, _owningFoodItems >= 1 ? 0 : ItemPrice());
}

} // namespace game::hud
