#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Factory.h"
#include "game/creatures/camera/LookTicket.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"
#include "game/world/decor/menu/DecorMenuContext.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class IAudioController;
}

namespace game {

class CameraController;
class DecorCardDisplay;
class DecorCollection;
class HudDecorViewController;
class TapAnywhereBehaviour;
class DecorManager;
class DecorMenuController;
class DecorMenuUpgradeInfoPanel;
class FadeOutAndDisable;
class PeloraGameData;
class DecorMenuView;
class DecorPagination;
struct EntityBucketDecorData;
enum class DecorYieldType;

/// One tab of the menu: the decorations of one yield.
class DecorMenuTab final : public Component {
public:
    static void Describe(Fields<DecorMenuTab>& fields);

    const Ref<Node>& PanelHeader() const { return _panelHeader; }
    game::DecorYieldType DecorYieldType() const { return _decorYieldType; }
    void DisplayAsActive();
    void DisplayAsInactive();
    void DisplayNewBadge(bool show);
    const Ref<Button>& GetButton() const { return _button; }

private:
    Ref<Node> _panelHeader;
    Ref<Image> _buttonImage;
    SpritePtr _activeSprite;
    SpritePtr _inactiveSprite;
    Ref<Node> _newBadge;
    Ref<Button> _button;
    game::DecorYieldType _decorYieldType{};
};

/// The tab bar. The first tab is the one that opens.
class DecorMenuTabs final : public Component {
public:
    static void Describe(Fields<DecorMenuTabs>& fields);

    void SelectFirstTab();
    void ProcessTabClick(const Ref<DecorMenuTab>& tab);
    void HighlightTab(const Ref<DecorMenuTab>& tab);
    void SetTabVisibility(game::DecorYieldType decorYieldType, bool enable);
    const std::vector<Ref<DecorMenuTab>>& Tabs() const { return _tabs; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnTabClicked(const Ref<DecorMenuTab>& tab);

    Ref<DecorManager> _decorManager;
    Ref<IAudioController> _audioController;
    Ref<DecorMenuView> _view;
    std::vector<Ref<DecorMenuTab>> _tabs;
};

/// Shows the cards of a tab a page at a time.
class DecorPagination final : public Component {
public:
    static constexpr int FIRST_PAGE_INDEX = 1;

    static void Describe(Fields<DecorPagination>& fields);

    void SetupForTab(std::optional<std::vector<Ref<DecorCardDisplay>>> cards,
                     const Ref<DecorMenuTab>& activeTab);
    void UpdatePaginationDisplay(int currentPageNumber, int totalPageCount);
    std::vector<Ref<DecorCardDisplay>> GetCardsForPage(int pageNumber) const;
    void PageRight();
    void PageLeft();
    void HideAndClearCardsOnDisplay();
    int CurrentPageNumber() const { return _currentPageNumber; }
    int TotalNumberOfPages() const { return _totalNumberOfPages; }
    /// As many as `perPage`, or as fit side by side in the shelf where it is narrower.
    int ItemsPerPage() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    /// A shelf that narrows or widens with the window shows a page of another length, from the same card.
    void Update() override;

    Ref<Label> _paginationText;
    std::string _emptyTextDisplay = "--";
    Ref<Button> _paginateLeftButton;
    Ref<Button> _paginateRightButton;
    int _numberOfItemsPerPage = 4;
    /// The row that the cards stand in, and the width of a card and of the space between two there.
    Ref<Node> _shelf;
    float _cardWidth = 0;
    float _cardSpacing = 0;
    /// The cards on a page when the pages were last counted.
    int _countedPerPage = 0;
    Ref<DecorMenuController> _decorMenuController;
    Ref<DecorManager> _decorManager;
    Ref<IAudioController> _audioController;
    int _currentPageNumber = FIRST_PAGE_INDEX;
    int _totalNumberOfPages = 0;
    std::vector<Ref<DecorCardDisplay>> _cardsOnDisplay;
    Ref<DecorMenuTab> _activeTab;
};

/// The view of the decorate menu.
class DecorMenuView final : public ChildSceneView {
public:
    static void Describe(Fields<DecorMenuView>& fields);

    const Ref<Node>& UpgradeCollector() const { return _upgradeCollector; }
    const OrderedMap<std::string, Ref<DecorCardDisplay>>& InstantiatedDecorCards() const {
        return _instantiatedDecorCards;
    }
    DecorMenuContext CurrentDecorMenuContext() const { return _currentDecorMenuContext; }
    const Ref<DecorMenuTab>& CurrentTab() const { return _currentTab; }

    void ShowDecorMenuWithContext(DecorMenuContext decorMenuContext, bool cacheCurrentZoomLevel);
    void DisplayTabContent(const Ref<DecorMenuTab>& tab);
    void OnCloseClicked();
    Task<> CleanupSelf() override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void RequestClose() override { OnCloseClicked(); }
    void SetupForPlacement();
    void SetupForUpgrade(bool cacheCurrentZoomLevel);
    void CreateDecorationCards(const std::vector<std::shared_ptr<EntityBucketDecorData>>& records);
    void CleanupInstantiatedCards();
    void ShowLevelUpText();
    void HandleRedisplayOfCurrentTabRequest();
    /// A tap outside the menu, that is no drag, closes it.
    void SetupTapAnywhere();
    void CleanupTapAnywhere();
    void HandleTapAnywhere();

    Ref<DecorMenuTabs> _decorMenuTabs;
    Ref<Node> _emptyDisplay;
    Ref<Node> _cardDisplay;
    Ref<DecorPagination> _pagination;
    Ref<Node> _placementHeaderText;
    Vec2 _placementCameraOffset{};
    float _placementPanDuration = 0.1f;
    Ref<Node> _upgradeHeaderText;
    Ref<Node> _upgradeElementsContainer;
    Ref<Node> _upgradeCollector;
    Ref<DecorMenuUpgradeInfoPanel> _decorMenuUpgradeInfoPanel;
    Ref<FadeOutAndDisable> _levelUpText;
    Vec2 _upgradeCameraOffset{};
    float _upgradeCameraZoomDuration = 0.1f;
    float _upgradeCameraZoomAmount = 1.0f;
    Ref<TapAnywhereBehaviour> _tapAnywhereBehaviour;

    Ref<CameraController> _cameraController;
    Ref<DecorManager> _decorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<IAudioController> _audioController;
    Ref<HudDecorViewController> _hudDecorViewController;
    Ref<Factory<DecorCardDisplay>> _decorCardDisplayFactory;

    OrderedMap<std::string, Ref<DecorCardDisplay>> _instantiatedDecorCards;
    Ref<Node> _currentHeader;
    Ref<DecorMenuTab> _currentTab;
    float _currentZoomLevel = 0;
    /// The look at it, which the zoom back names.
    LookTicket _look;
    DecorMenuContext _currentDecorMenuContext = DecorMenuContext::None;
    bool _isTapAnywhereSetup = false;
    bool _isDestroyed = false;
    bool _cleanedUp = false;
};

/// Binds the maker of the menu's cards: each a copy of the card template, in the card area.
class DecorMenuInstaller final : public Installer {
public:
    static void Describe(Fields<DecorMenuInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<DecorCardDisplay> _decorCardDisplayPrefab;
    Ref<Node> _cardDisplayContainer;
};

/// The HUD's button that opens the menu, with a count of the decorations not yet seen.
class DecorMenuButton final : public SimpleChildControllerButton<DecorMenuController> {
public:
    static void Describe(Fields<DecorMenuButton>& fields);

    void UpdateVisibility();
    void RefreshAttentionBadge();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;
    void OnClick() override;
    void OnTutorialCompleted(const std::string&) { UpdateVisibility(); }
    void OnNewDecor(const std::string&) { RefreshAttentionBadge(); }

    Ref<Node> _attentionBadge;
    Ref<Label> _attentionText;
    Ref<PeloraGameData> _gameData;
    Ref<DecorCollection> _decorCollection;
};

} // namespace game
