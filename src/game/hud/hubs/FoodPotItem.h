#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/items/ItemType.h"

namespace engine {
class Label;
}

namespace game {

class BuffManager;
class CurrencyManager;
class DepletableAsyncImage;
class DepletableImage;
class DepletableText;
struct FoodItem;
class InventoryManager;
class PurchaseWithCurrencyButton;

// The widget shares its name with the food entry of a pot's design row.
namespace hud {

/// One food of a food pot's panel: its picture, what it costs now (the soft-currency price, the number
/// owned, or a hard-currency purchase of one more), and the drag that carries it onto a fish.
class FoodPotItem final : public Component, public IDragHandler {
public:
    static void Describe(Fields<FoodPotItem>& fields);

    /// Units bought by one purchase.
    static constexpr int ITEM_AMOUNT = 1;

    /// Fills the widget for one food at the pot's price, after the pot's discount.
    Task<> InitItem(std::string itemID, int itemPrice);
    /// The price after the food-cost buff.
    int ItemPrice() const;
    const std::string& ItemID() const { return _itemID; }
    int OwningFoodItems() const { return _owningFoodItems; }
    bool IsDragging() const { return _pointerIndex.has_value(); }

    void UpdateFoodItems();
    void DisplaySoftCurrency();
    void DisplayHardCurrencyButton();
    void DisplayHardCurrencyButtonEventFood();
    void DisplayNumberOfFoodItems();
    Task<> UpdateFoodImageAsync(std::string itemID, CancellationToken token);
    int GetItemCount(const std::string& itemId) const;
    /// The hard currency that one unit costs; 0 for a food without a row or a price.
    int GetFoodItemHardCurrencyCost(const std::string& itemId) const;
    void HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount);
    /// Forgets the pointer and shows the picture again.
    void ResetDrag();
    void SetInEventGlow(bool enable);

    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    /// The food, its picture and where the pointer is.
    Event<std::string, SpritePtr, Vec2> OnBeginDragAction;
    Event<Vec2> OnDragAction;
    /// Where the pointer let go, and the soft currency that the drop may spend: 0 when an owned unit is used.
    Event<Vec2, int> OnEndDragAction;
    /// In its place when the pointer was let go over a screen that came up over the menu, such as a popup:
    /// the food is dropped nowhere.
    Event<> OnDropCalledOffAction;

private:
    void Inject(Injector& inject) override;
    void OnDisable() override;
    const std::shared_ptr<FoodItem>& Row();

    Ref<DepletableAsyncImage> _depletableItemAsyncImage;
    Ref<Node> _hardCurrencyPurchaseContainer;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;
    Ref<Node> _softCurrencyContainer;
    Ref<DepletableImage> _depletableSoftCurrencyImage;
    Ref<DepletableText> _depletableSoftCurrencyCost;
    Ref<Label> _foodItemCountTxt;
    Ref<Node> _owningFoodItemsContainer;
    std::vector<Ref<Node>> _uiEventGlowObject;
    bool _canPurchase = false;

    Ref<CurrencyManager> _currencyManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<BuffManager> _buffManager;
    Ref<IDatabaseTable<FoodItem>> _foodItemDatabase;

    std::string _itemID;
    int _itemPrice = 0;
    int _owningFoodItems = 0;
    int _hardCurrencyCost = 0;
    std::optional<int> _pointerIndex;
    std::shared_ptr<FoodItem> _foodItem;
};

} // namespace hud
} // namespace game
