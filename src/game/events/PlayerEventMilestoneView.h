#pragma once

#include "engine/scene/Factory.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Slider;
} // namespace engine

namespace foundation {
class AsyncImage;
struct BuildConfiguration;
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class AquapediaController;
class AquapediaRarityLabel;
class CollectionManager;
class CountdownWidget;
class HudFlyingWidgetViewController;
class ItemLocalizer;
class PeloraGameData;
class PeloraItemSpriteLoader;
class PlayerEventStrategy;
class SetStatsItem;
class ShopMenuController;

/// The top of the track: the name of the event's set and its species, lit once the player has them.
class PlayerEventMilestoneHeader final : public Component {
public:
    static void Describe(Fields<PlayerEventMilestoneHeader>& fields);

    Task<> InitHeadAsync(std::shared_ptr<PlayerEventStrategy> strategy, CancellationToken token);
    void RefreshSpeciesImages();
    const std::vector<std::string>& SpeciesIDList() const { return _speciesIDList; }

private:
    void Inject(Injector& inject) override {
        inject(_collectionManager, _setStatsTable, _localisationProvider);
    }

    Ref<LocalisedText> _titleText;
    std::vector<Ref<AsyncImage>> _speciesImagesAsync;
    Color _lockedColor{0, 0, 0, 0};
    Color _discoveredColor{1, 1, 1, 1};
    std::vector<std::string> _speciesIDList;
    Ref<CollectionManager> _collectionManager;
    Ref<IDatabaseTable<SetStatsItem>> _setStatsTable;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// One milestone of the track: its level, the points that reach it, its reward and the button that claims it.
class PlayerEventMilestoneNode final : public Component {
public:
    using Factory = engine::Factory<PlayerEventMilestoneNode>;
    enum class GridSizes { Small = 0, Large = 1 };

    static void Describe(Fields<PlayerEventMilestoneNode>& fields);

    void Construct(std::shared_ptr<PlayerEventMilestoneNodeData> nodeData) {
        _nodeData = std::move(nodeData);
    }
    Task<> RefreshAsync();
    void SetClaimedState(MilestoneRewardClaimStates state);
    void SetTheme();
    void SetGridSize(GridSizes size);
    /// Pays out a reward that is ready, once; anything else does nothing.
    void ClaimReward();
    void DebugRefreshClaimedState();

    const std::shared_ptr<PlayerEventMilestoneNodeData>& NodeData() const { return _nodeData; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    bool IsSpeciesReward() const;
    void OpenSpeciesPage();

    std::vector<Ref<Node>> _claimStatesObjects;
    Ref<Node> _claimedTick;
    Ref<Node> _toClaimBG;
    Ref<Node> _itemIconTransform;
    Ref<Node> _largeIconLvBG;
    Ref<Node> _smallIconLvBG;
    Ref<Label> _rewardItemNameText;
    Ref<Label> _rewardItemAmountText;
    Ref<Label> _lvText;
    Ref<Label> _expText;
    Ref<LocalisedText> _claimLocalisedText;
    Ref<LocalisedText> _claimedLocalisedText;
    Ref<PeloraItemSpriteLoader> _itemSpriteLoader;
    Ref<AquapediaRarityLabel> _rarityLabel;
    Ref<Button> _claimButton;
    Vec2 _largeSize{300, 300};
    Vec2 _smallSize{250, 250};
    Color _fadedColor{0, 0, 0, 0.5f};
    Color _silhouetteColor{0, 0, 0, 1};
    Color _fullColor{1, 1, 1, 1};
    std::shared_ptr<PlayerEventMilestoneNodeData> _nodeData;

    Ref<HudFlyingWidgetViewController> _flyingWidgetViewController;
    Ref<AquapediaController> _aquapediaController;
    Ref<CollectionManager> _collectionManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<IAudioController> _audioController;
};

/// The row of milestones, made anew from the track's nodes.
class PlayerEventMilestoneNodeList final : public Component {
public:
    static void Describe(Fields<PlayerEventMilestoneNodeList>&) {}

    Task<> InitListAsync(std::vector<std::shared_ptr<PlayerEventMilestoneNodeData>> nodeDataList,
                         CancellationToken token);
    void DebugRefreshListClaimState();
    const std::vector<Ref<PlayerEventMilestoneNode>>& RewardNodes() const { return _rewardNodes; }

private:
    void Inject(Injector& inject) override { inject(_nodeFactory); }

    Ref<PlayerEventMilestoneNode::Factory> _nodeFactory;
    std::vector<Ref<PlayerEventMilestoneNode>> _rewardNodes;
};

/// The bar under the row: every step between two milestones takes an equal share of it, whatever its
/// points, and the row scrolls along with it to where the player stands.
class PlayerEventMilestoneProcess final : public Component {
public:
    static void Describe(Fields<PlayerEventMilestoneProcess>& fields);

    void InitProcess(std::shared_ptr<PlayerEventMilestoneManager> milestoneManager);
    void RefreshExp();
    float CalRatio(int currentExp) const;
    float Ratio() const;

private:
    Ref<Slider> _expSlide;
    Ref<ScrollView> _scrollRect;
    Ref<Label> _expText;
    std::vector<int> _expToNextMilestone;
    float _ratioPerSegment = 0;
    int _maxExp = 0;
    std::shared_ptr<PlayerEventMilestoneManager> _milestoneManager;
};

/// For developers: sets the event's points, deals the rewards anew and takes back every claim.
class PlayerEventMilestoneDebugView final : public Component {
public:
    static void Describe(Fields<PlayerEventMilestoneDebugView>& fields);

    void Init(std::shared_ptr<PlayerEventMilestoneManager> milestoneManager);
    void OnDebugButtonClicked();
    Task<> DebugRefreshRewards();
    void DebugResetClaimState();
    void OnExpChanged(float value);

private:
    void OnCreated() override;

    Ref<Slider> _expSlide;
    Ref<Label> _expValue;
    Ref<PlayerEventMilestoneNodeList> _milestoneNodeList;
    Ref<PlayerEventMilestoneProcess> _milestoneProcess;
    Ref<Button> _refreshItemsButton;
    Ref<Button> _resetClaimButton;
    Ref<Button> _debugButton;
    Ref<Node> _debugContent;
    std::shared_ptr<PlayerEventMilestoneManager> _milestoneManager;
};

/// The festival's track of rewards, with the time left, the way to the event's packs in the shop, and the
/// rules.
class PlayerEventMilestoneView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<PlayerEventMilestoneView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Task<> StartupWithEventAsync(std::shared_ptr<PlayerEventStrategy> strategy, CancellationToken token);
    void OnCloseButtonClicked();
    void OnBoostButtonClicked();

    const Ref<PlayerEventMilestoneNodeList>& NodeList() const { return _nodeList; }
    const Ref<PlayerEventMilestoneProcess>& Process() const { return _milestoneProcess; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> OpenEventShop();

    Ref<PlayerEventMilestoneHeader> _header;
    Ref<PlayerEventMilestoneNodeList> _nodeList;
    Ref<PlayerEventMilestoneProcess> _milestoneProcess;
    Ref<CountdownWidget> _countdownWidget;
    Ref<Node> _infoPanel;
    Ref<PlayerEventMilestoneDebugView> _debugView;
    Ref<Button> _closeButton;
    Ref<Button> _boostButton;

    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<PeloraGameData> _gameData;
    Ref<ShopMenuController> _shopMenuController;
    Ref<IAudioController> _audioController;
};

/// Opens the festival's track of rewards over the pond.
class PlayerEventMilestoneViewController final : public ChildSceneControllerBase<PlayerEventMilestoneView> {
public:
    std::string SceneName() const override { return "PlayerEventMilestoneView"; }
    bool SupportsBackButton() const override { return true; }
    bool ShouldHideMenu() const override { return true; }

    /// Ends once the screen shows and is filled.
    Task<> ShowUIForEvent(std::shared_ptr<PlayerEventStrategy> playerEventStrategy, CancellationToken token);
};

} // namespace game
