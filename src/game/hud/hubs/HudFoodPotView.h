#pragma once

#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/hud/hubs/HubPanel.h"

namespace engine {
class Button;
class Image;
class Spline;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class FloatingTextController;
class FoodPotEntity;
class FoodPotUpgradePanel;
class PlayerEventLoader;
namespace hud {
class FoodPotItem;
}

/// The menu of a food pot, over the pot: its foods four to a page along a curve, each with its price or the
/// number owned. The player drags a food from here onto a fish to feed it; the pot and the fish decide
/// whether anything is eaten and spent. It also opens the pot's upgrades.
class FoodPotEntityStatusPanel final : public BackButtonPanel {
public:
    static void Describe(Fields<FoodPotEntityStatusPanel>& fields);

    static constexpr int MAX_ITEM_PER_PAGE = 4;
    /// Where on the curve the foods of a page stand, by how many there are.
    static const std::array<std::vector<float>, MAX_ITEM_PER_PAGE> ITEM_POS_LERP_ARRAY;

    const Ref<Node>& SoftGuidanceHooker() const { return _softGuidanceHooker; }
    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    Task<> ShowPage(int page);
    Task<> RefreshFoodItems(std::vector<FoodPotItem> foodIDList, CancellationToken token);
    void RefreshPageButtons();
    void InitFoodList();
    /// The upgrade button shows exactly while the bound pot has an upgrade row left.
    void CheckIfShowUpgradeButton();

    void OnItemBeginDragHandle(const std::string& itemID, const SpritePtr& itemSprite, Vec2 pos);
    void OnItemDraggingHandle(Vec2 uiPos);
    void OnItemEndDragHandle(Vec2 uiPos, int cost);
    void OnItemDropCalledOffHandle();
    void HandleOnHudHidden();
    void ResetDraggedItemPosition();
    void OnFoodPotUpgradedHandle();

    void OnNextPagetButtonClicked();
    void OnPreviousPageButtonClicked();
    void OnUpgradeButtonClicked();

    const Ref<FoodPotEntity>& BoundEntity() const { return _bindedEntity; }
    int TotalPageNum() const { return _totalPageNum; }
    int CurrentPageIndex() const { return _currentPageIndex; }
    const std::string& DraggingItemID() const { return _draggingItemID; }
    const std::vector<Ref<hud::FoodPotItem>>& FoodPotItems() const { return _foodPotItems; }
    const Ref<FoodPotUpgradePanel>& UpgradePanel() const { return _foodPotUpgradePanel; }

protected:
    void PlayBackSounds() override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;

    Ref<Spline> _itemPosSpline;
    std::vector<Ref<Node>> _backgrounds;
    std::vector<Ref<hud::FoodPotItem>> _foodPotItems;
    Ref<Button> _nextPageButton;
    Ref<Button> _previousPageButton;
    Ref<Image> _draggingItemImage;
    Ref<Node> _upgradeGroup;
    Ref<Node> _upgradeButton;
    Ref<FoodPotUpgradePanel> _foodPotUpgradePanel;
    Ref<Node> _softGuidanceHooker;

    Ref<IDatabaseTable<FoodPotUpgradeItem>> _foodPotUpgradeItem;
    Ref<FloatingTextController> _floatingTextController;
    Ref<ILocalisationProvider> _localisationProvider;
    /// Whose running event's food glows on the menu.
    Ref<PlayerEventLoader> _playerEventLoader;

    std::vector<FoodPotItem> _foodPotItemList;
    std::vector<std::shared_ptr<FoodPotUpgradeItem>> _upgradeItemsList;
    Ref<FoodPotEntity> _bindedEntity;
    int _totalPageNum = 1;
    int _currentPageIndex = 0;
    std::string _draggingItemID;
};

/// The hub of the food pots.
class HudFoodPotView final : public BaseHudView {
public:
    static void Describe(Fields<HudFoodPotView>& fields) { fields.Include<BaseHudView>(); }

    void ShowHUD(const Ref<IHudTarget>& target) override;
    void HideHUD() override;
    /// The first of the hub's panels, when it is the food pot's.
    Ref<game::FoodPotEntityStatusPanel> FoodPotEntityStatusPanel() const;
    void ActivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities);
    void DeactivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities);
};

/// What the food pots, the tutorials and the spawn-food ability call to show the pots' menu.
class HudFoodPotViewController final : public BaseHudViewController<HudFoodPotView> {
public:
    std::string SceneName() const override { return "HudFoodPotView"; }
    /// Loads the two tables of the pots before any pot is tapped.
    Task<bool> PreStartController(CancellationToken token) override;
    /// Loads them already while the HUD loads, behind the cover of the game's start, so that the
    /// pre-start finds them ready and the cover goes at once.
    Task<bool> StartController(CancellationToken token) override;

    /// None while the view is not loaded.
    Ref<game::FoodPotEntityStatusPanel> FoodPotEntityStatusPanel() const;
    void ActivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities);
    void DeactivateSpawnFoodAbility(const std::vector<Ref<FoodPotEntity>>& foodPotEntities);

private:
    void Inject(Injector& inject) override;

    Ref<IDatabaseTable<FoodPotUpgradeItem>> _foodPotUpgradeItemDatabase;
    Ref<IDatabaseTable<FoodPotData>> _foodPotDataDatabase;
};

} // namespace game
