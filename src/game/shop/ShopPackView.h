#pragma once

#include "engine/scene/Factory.h"
#include "game/shop/ShopPackManager.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class LocalisedText;
class TimeManager;
} // namespace foundation

namespace game {

class CountdownWidget;
class DecorStatsItem;
class DecorationInformation;
class LTOManager;
class PeloraItemSpriteLoader;
class PlayerEventLoader;
class RewardItemShopFactory;

/// The card of one shop pack: its title, price, contents and picture, and a button that asks to buy it.
/// The card buys nothing: the screen that made it runs the purchase and says whether it can still be bought.
class ShopPackView : public Component, public IShopPackView {
public:
    static void Describe(Fields<ShopPackView>& fields);
    static constexpr char SHOP_PACK_SPRITES_ATLAS_PATH[] = "ShopPackSprites";

    /// Given by the factory before injection; the card renders itself when it is injected.
    void Construct(ShopPackManager::ShopPackContent content) { _shopPackDetail = std::move(content); }

    const ShopPackManager::ShopPackContent& GetShopPackDetail() const { return _shopPackDetail; }
    virtual void RenderShopPack(const ShopPackItem& pack);
    virtual void RenderTitle(const ShopPackItem& pack);
    virtual std::vector<ItemInfo> GetRewardsToRender() const;

    /// Never available without a pack, or with one that cannot be sold; the button also hides while a
    /// purchase of the pack is under way.
    void SetAvailable(bool isAvailable) override;
    void SetTimeRemainingText(const std::string& text);
    void PurchaseRequested();
    bool IsAvailable() const { return _isAvailable; }

    /// The buy button, with the card.
    Event<ShopPackManager::ShopPackContent, Ref<ShopPackView>> OnPurchaseRequested;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    Task<> RenderRewardsAsync(CancellationToken token);
    Task<> RenderPackImageAsync(CancellationToken token);
    void RenderOldPrice(const ShopPackItem& pack);
    void SetImagesToEvent(const ShopPackItem& pack);

    Ref<LocalisedText> _titleText;
    Ref<Label> _priceText;
    Ref<Label> _oldPriceText;
    Ref<Node> _oldPriceObject;
    Ref<Label> _debugSKUText;
    Ref<LocalisedText> _descriptionText;
    std::string _manualDescriptionParameter;
    Ref<Node> _rewardPanel;
    Ref<Button> _purchaseButton;
    Ref<LocalisedText> _purchaseButtonText;
    Ref<Label> _timeRemainingText;
    Ref<CountdownWidget> _timeRemainingCountdown;
    Ref<Label> _discountText;
    Ref<Node> _discountObject;
    Ref<DecorationInformation> _decorationInformation;
    Ref<Node> _unavailablePanel;
    Ref<Node> _dynamicImagesParent;
    Ref<PeloraItemSpriteLoader> _peloraItemSpriteLoader;
    Ref<AsyncImage> _dataDefinedImageLoader;

    ShopPackManager::ShopPackContent _shopPackDetail;
    Ref<RewardItemShopFactory> _rewardItemFactory;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<TimeManager> _timeManager;
    Ref<LTOManager> _ltoManager;
    Ref<PlayerEventLoader> _playerEventLoader;
    bool _hasDetail = false;
    bool _isAvailable = false;
};

/// One card template, with the packs and the shop slots that it is made for.
struct ShopPackPrefab {
    static void Describe(Fields<ShopPackPrefab>& fields);

    bool SupportsSKU(const std::string& sku) const {
        return std::ranges::find(ValidSKUs, sku) != ValidSKUs.end();
    }
    bool SupportsSlot(const std::string& slotID) const {
        return std::ranges::find(ValidSlotIDs, slotID) != ValidSlotIDs.end();
    }

    Template<ShopPackView> Card;
    std::vector<std::string> ValidSKUs;
    std::vector<std::string> ValidSlotIDs;
};

/// Chooses the card template of a pack.
class ShopPackPrefabs final {
public:
    static void Describe(Fields<ShopPackPrefabs>& fields);

    /// `slotID` is empty for a pack in no slot.
    const Template<ShopPackView>& GetCustomShopPackView(const std::string& sku, const std::string& slotID,
                                                        const std::string& packType) const;
    const Template<ShopPackView>& GetCustomShopPackViewBySku(const std::string& sku) const;
    /// None when no template of the list is made for the pack or its slot; one made for the pack wins over
    /// a later one made for its slot, but not over an earlier one.
    static const Template<ShopPackView>* GetPrefabFromList(const std::vector<ShopPackPrefab>& list,
                                                           const std::string& sku, const std::string& slotID);

private:
    std::vector<ShopPackPrefab> _customShopPackPrefabs;
    Template<ShopPackView> _defaultShopPackPrefab;
    std::vector<ShopPackPrefab> _eventPacks;
};

/// Makes a pack's card from a template, and places it.
class ShopPackViewFactory final : public Object {
public:
    Ref<ShopPackView> Create(const Template<ShopPackView>& card, ShopPackManager::ShopPackContent content,
                             const Ref<Node>& parent);
};

/// The number on a discount badge: how much less than its worth a pack costs, in whole percent.
int DiscountPercent(float priceUSD, float valueUSD);

} // namespace game
