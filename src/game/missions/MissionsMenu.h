#pragma once

#include "engine/render/Sprite.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/sheets/MissionDefinition.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"

namespace engine {
class Animator;
class Image;
class Label;
class Slider;
} // namespace engine

namespace foundation {
struct BuildConfiguration;
class LocalisedText;
} // namespace foundation

namespace game {

class MakesWayForGuide;
class MapViewController;
class MissionManager;
class MissionStrategy;
class PeloraGameData;
class RewardItem;
class SoftGuidanceManager;
class SoftGuidanceViewController;
struct MissionInfo;

/// The host's portrait on a track's card, as it looks before and after the mission is done.
struct PortraitInfo {
    static void Describe(Fields<PortraitInfo>& fields);

    MissionCategory missionCategory = MissionCategory::Turtle;
    SpritePtr portraitSpriteIncomplete;
    SpritePtr portraitSpriteComplete;
};

/// One track's card: its mission's title, instruction, progress and rewards, with the host's portrait, and
/// the button that collects a finished mission and flies its rewards to the HUD.
class MissionInfoView final : public Component {
public:
    static void Describe(Fields<MissionInfoView>& fields);
    static constexpr int MISSION_COMPLETE_BORDER_INDEX = 0;
    static constexpr int MISSION_INCOMPLETE_BORDER_INDEX = 1;
    static constexpr float WAIT_TIME_FOR_REWARD = 1.5f;
    static constexpr float SCALE_DURATION = 0.5f;

    void Init(const Ref<MissionStrategy>& strategy);
    void SetVisible(bool visible);
    void OnCollectButtonClicked();
    void OnAbandonButtonClicked() {}
    const Ref<MissionStrategy>& Strategy() const { return _missionStrategy; }

    /// The collect has ended, and the card is hidden.
    Event<Ref<MissionInfoView>> OnMissionCollected;
    /// The collect has begun.
    Event<Ref<MissionInfoView>> OnDisplayBlockerRequested;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> ShowRewards(std::vector<std::string> rewards);
    Task<> CollectAsync();

    Ref<Node> _tickImageObject;
    Ref<Image> _BryonyPortraitImage;
    Ref<Image> _BryonyPortraitBackgroundImage;
    Ref<Image> _borderImage;
    std::vector<SpritePtr> _borderSprites;
    std::vector<PortraitInfo> _portraitInfoObjects;
    SpritePtr _portraitCompleteBackgroundSprite;
    SpritePtr _portraitIncompleteBackgroundSprite;
    Ref<Node> _collectButtonObject;
    Ref<Label> _missionTitleText;
    Ref<Label> _missionDescriptionText;
    Ref<Label> _missionProgressText;
    Ref<Slider> _progressSlider;
    std::vector<Ref<RewardItem>> _rewardItemsList;
    std::vector<ItemInfo> _itemInfoList;
    Ref<Label> _debugMissionID;

    std::shared_ptr<MissionDefinition> _missionDefinition;
    Ref<MissionStrategy> _missionStrategy;
    std::shared_ptr<MissionInfo> _missionInfoData;
    Ref<MissionManager> _missionManager;
    Ref<IAudioController> _audioController;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<PeloraGameData> _peloraGameData;
    /// Ends the reward tiles of the mission shown before.
    std::optional<CancellationSource> _showingRewards;
};

/// The missions menu: a card for each track.
class MissionsMenuView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<MissionsMenuView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}

    void LoadMissions();
    const Ref<Node>& BlockerPanel() const { return blockerPanel; }

private:
    void Inject(Injector& inject) override;
    void HandleDisplayBlockerRequested(const Ref<MissionInfoView>& card);
    void HandleMissionCollected(const Ref<MissionInfoView>& card);
    void OnCloseClicked();

    Ref<Button> CloseButton;
    Ref<Node> blockerPanel;
    std::vector<Ref<MissionInfoView>> _missionInfoViews;
    Ref<Node> _noMissionsText;
    Ref<MissionManager> _missionManager;
    Ref<IAudioController> _audioController;
    /// Its pointer hides while the menu is open.
    Ref<SoftGuidanceViewController> _softGuidanceViewController;
};

/// Opens and closes the missions menu; the back button closes it.
class MissionsMenuController final : public ChildSceneControllerBase<MissionsMenuView> {
public:
    std::string SceneName() const override { return "MissionsMenuView"; }
    bool SupportsBackButton() const override { return true; }
    Task<> ShowUI(CancellationToken token) override;
    Task<> UnloadView() override;

private:
    void Inject(Injector& inject) override;

    /// Gives no new hints while the menu is open.
    Ref<SoftGuidanceManager> _softGuidanceManager;
};

/// The toast on the HUD that shows a mission's progress as it moves, one mission at a time. Where the guide's
/// panel and what she asks the player to press leave it no clear place, it waits unseen until they do; one
/// that loses its place while it shows goes, and comes back with the rest of its time once there is room.
class MissionNotificationView final : public Component {
public:
    static void Describe(Fields<MissionNotificationView>& fields);

    const std::string& ShowingMissionID() const { return _showingMissionID; }
    size_t QueuedCount() const { return _missionsToShow.size(); }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void OnDisable() override;
    void HandleOnMissionUpdated(const Ref<MissionStrategy>& strategy);
    Task<> ShowMissions();
    void Refresh(const Ref<MissionStrategy>& strategy);
    bool MapObscured() const;
    bool HasRoom() const;

    Ref<Node> _root;
    Ref<Slider> _progressSlider;
    Ref<Node> _missionCompleteAnimation;
    Ref<Node> _missionCompleteText;
    Ref<Label> _localisedMissionTitle;
    Ref<Animator> _showAnimator;
    Ref<Image> _missionImage;
    float _showTime = 3;
    SpritePtr _bryonyPortraitComplete;
    SpritePtr _willowPortraitComplete;

    Ref<MissionManager> _missionManager;
    Ref<IAudioController> _audioController;
    Ref<MapViewController> _mapViewController;
    /// Where the scene gives it one: what finds it a place clear of the guide.
    Ref<MakesWayForGuide> _makesWay;
    std::string _showingMissionID;
    float _displayTimer = 0;
    bool _hasBeenDisabled = false;
    std::deque<Ref<MissionStrategy>> _missionsToShow;
    bool _hidingCurrentMission = false;
    bool _showingMissions = false;
};

/// The HUD's way into the missions menu. It shows whether a reward waits, how many missions are under way,
/// and a badge while one of them has not been seen in the menu.
class MissionsButton final : public SimpleChildControllerButton<MissionsMenuController> {
public:
    static void Describe(Fields<MissionsButton>& fields);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void OnClick() override;
    void Refresh();
    void RefreshState();
    void RefreshActive();
    void HandleOnTutorialCompleted(const std::string& tutorialId);

    Ref<Label> _completedMissionTxt;
    Ref<Node> _activeState;
    Ref<Node> _inactiveState;
    Ref<Node> _attentionBadge;
    /// The node that shows or hides with the tutorial; the button's own, unless the scene names another.
    Ref<Node> _shownObject;
    Ref<MissionManager> _missionManager;
    Ref<PeloraGameData> _peloraGameData;
};

} // namespace game
