#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemType.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shop/ShopPackView.h"

namespace engine {
class Button;
class RowLayout;
class ScrollView;
} // namespace engine

namespace game {

class PlayerEventLoader;

/// One place in the shop's row, standing for one row of the shop's slot table. It holds one card at most,
/// and is hidden while it holds none.
class ShopListItemView final : public Component {
public:
    static void Describe(Fields<ShopListItemView>& fields);

    bool HasContent() const { return static_cast<bool>(_shopPackView); }
    void SetContent(Ref<ShopPackView> view) { _shopPackView = std::move(view); }
    bool IsSpawned() const { return _isSpawned; }
    void SetSpawned(bool spawned) { _isSpawned = spawned; }
    void EnableIfHasContent();
    /// The type of the pack shown here; a slot without one asks a slot nested in it.
    std::string ContentType() const;

    int DisplayOrder = 0;

private:
    Ref<Node> _sectionPaddingObject;
    Ref<ShopPackView> _shopPackView;
    bool _isSpawned = false;
};

/// The shop's scrolling row of slots, which it fills with cards.
class ShopListView final : public Component {
public:
    static void Describe(Fields<ShopListView>& fields);
    /// The pack types whose cards stand in the coins' and in the diamonds' part of the shop.
    static constexpr char SOFT_CURRENCY_SECTION[] = "SC";
    static constexpr char HARD_CURRENCY_SECTION[] = "HC";

    using PurchaseHandler = std::function<void(ShopPackManager::ShopPackContent, Ref<ShopPackView>)>;

    /// Destroys the cards; the slots stay.
    void ClearContent();
    void RenderShopItems(const std::vector<ShopPackManager::ShopPackContent>& allPackDetails,
                         const PurchaseHandler& onPurchaseRequestHandler);
    /// None when the pack has no slot of its order free, and may not have one made.
    Ref<ShopListItemView> GetSlotForPack(const ShopPackManager::ShopPackContent& packDetail,
                                         bool createNewViewIfNoneFound);
    void RenderShopPack(const PurchaseHandler& handler, const ShopPackManager::ShopPackContent& packDetail,
                        const Ref<ShopListItemView>& slot);

    /// Any type but soft currency scrolls to the diamonds.
    void ScrollToCurrencyPack(ItemType currencyType);
    void ScrollToSCPack() { ScrollToCurrencyPack(ItemType::SoftCurrency); }
    void ScrollToHCPack() { ScrollToCurrencyPack(ItemType::HardCurrency); }
    /// Glides from the left end to the middle of the cards of that type; stays put when none is shown.
    void ScrollToFirstPackOfType(const std::string& targetType);
    /// Where a type's cards stand, as the scroll position's numerator and its denominator. `targetPosition`
    /// is "Left", "First", "Center", "Centre" or "Last".
    std::pair<float, float> GetPackPositionDataInScrollView(const std::string& targetType,
                                                            const std::string& targetPosition) const;
    Task<> ScrollToPoint(float targetPos, float scrollDuration);

    const std::vector<Ref<ShopListItemView>>& Slots() const { return _shopListItemViews; }
    const std::vector<Ref<ShopPackView>>& PackViews() const { return _packViews; }

private:
    void Inject(Injector& inject) override;

    std::vector<Ref<ShopListItemView>> _shopListItemViews;
    Ref<ScrollView> _scrollbar;
    Ref<RowLayout> _rowLayout;
    Template<ShopListItemView> _shopListItemViewPrefab;
    std::vector<Ref<ShopPackView>> _packViews;
    Ref<ShopPackViewFactory> _shopPrefabPackViewFactory;
    std::shared_ptr<ShopPackPrefabs> _shopPackPrefabs;
    Ref<ShopPackManager> _shopPackManager;
    Ref<PlayerEventLoader> _playerEventLoader;
};

/// The shop: the running offers, then today's deals, in one row of cards.
class ShopMenuView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<ShopMenuView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}
    void CullSpawnedShopListItemViews() {}

    /// Draws every card again, from the catalogue as it stands.
    void ReloadShopMenuView();

    Ref<Button> CloseButton;
    Ref<Node> ContentPanel;
    Ref<ShopListView> ShopListContent;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<ShopPackManager> _shopPackManager;
    Ref<IAudioController> _audioController;
};

/// Opens the shop, renews the day's deals first, and scrolls it to a part of the row.
class ShopMenuController final : public ChildSceneControllerBase<ShopMenuView> {
public:
    std::string SceneName() const override { return "ShopMenuView"; }
    bool SupportsBackButton() const override { return true; }

    Task<> LoadView(CancellationToken token) override;
    /// Opens, then scrolls to that currency's packs.
    Task<> LoadView(CancellationToken token, ItemType autoScrollOnOpenType);
    Task<> SetupEventShopAsync(CancellationToken token);
    void CleanupEventShop();
    /// Nothing while the shop is closed.
    void ScrollToCurrencyPack(ItemType currencyType);
    void ScrollToFirstPackOfType(const std::string& targetType);

private:
    void Inject(Injector& inject) override;

    Ref<ShopPackManager> _shopPackManager;
};

} // namespace game
