#pragma once

#include "engine/animation/Ease.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/buckets/VideoAdsDataBucket.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
} // namespace engine

namespace foundation {
class TimeManager;
}

namespace platform {
class AttributionController;
}

namespace game {

class IAdService;
class InventoryManager;
class ItemManager;
class PeloraGameData;
class PlayerLevelManager;
class RewardItem;
class TimerView;
struct AdError;
struct AdInfo;
struct AdPlacement;
class SpinRewardItem;
struct SpinWheelRewardItem;

/// One prize on the wheel: its picture, amount and name, greyed once a prize that can be won only once has
/// been won.
class SpinWheelRewardItemView final : public Component {
public:
    static void Describe(Fields<SpinWheelRewardItemView>& fields);

    Task<> Init(std::shared_ptr<PlayerSpinWheelReward> reward, CancellationToken token);
    /// `isActive` false retires the prize until the next pool.
    Task<> UpdateRewardInfo(CancellationToken token, bool isActive);
    Task<> ClaimReward(CancellationToken token);
    void Reset();
    void SetActive(bool isActive);

    const std::optional<ItemInfo>& CurrentItemInfo() const { return _itemInfo; }
    bool IsRewardUnlimited() const { return _playerSpinWheelReward && _playerSpinWheelReward->unlimited; }
    const std::shared_ptr<PlayerSpinWheelReward>& Reward() const { return _playerSpinWheelReward; }

private:
    Ref<RewardItem> _rewardItem;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _itemImage;
    Ref<Node> _rewardInfoImage;
    /// Marks a prize that was won and will not come round again until the new prizes.
    Ref<Node> _wonMark;
    float _fillAmount = 1;
    float _fillDuration = 0.3f;
    float _retiredAlpha = 0.4f;
    std::shared_ptr<PlayerSpinWheelReward> _playerSpinWheelReward;
    std::optional<ItemInfo> _itemInfo;
};

/// The snail's wheel of six prizes. It turns idly, turns to the prize drawn for a spin, shows it large and
/// flies it to the HUD; the drawing and the granting are its owner's, through its events.
class SpinWheelView final : public Component {
public:
    static void Describe(Fields<SpinWheelView>& fields);
    static constexpr float DEGREE = 360.0f;
    static constexpr int MILLISEC_1000 = 1000;
    static constexpr int MILLISEC_500 = 500;

    float ItemAngle() const { return DEGREE / static_cast<float>(_spinWheelRewardItemViews.size()); }

    Task<> SpinOnStartup(CancellationToken token);
    /// Fills the cards one by one, in slot order; the cards there are take the first prizes.
    Task<> SetupRewardInfoAsync(RecordList<PlayerSpinWheelReward> rewards, CancellationToken token);
    /// Resets the cards and asks for a prize.
    void SpinWheel();
    /// Grants the prize of that slot at once, then turns to it and shows it.
    void UpdateCurrentItemAndSpinWheel(int itemNumber);
    void ResetAllWheelItems();
    /// Whether every card shows the pool that was handed over last.
    bool CardsShowCurrentPool() const { return _cardsShowCurrentPool; }
    /// The angle the wheel would turn to for a slot and a share of its sector, from 0 to 1.
    float TargetAngle(int itemNumber, float share) const;
    const std::vector<Ref<SpinWheelRewardItemView>>& Cards() const { return _spinWheelRewardItemViews; }

    Event<ItemInfo> OnAddRewardToPlayer;
    Event<> OnSpinWheelRewardCollected;
    Event<> OnGetNewItemNumber;
    Event<int, bool> OnSpinWheelItemStatusUpdated;
    Event<> OnResetSpinwheelUI;

private:
    void Inject(Injector& inject) override { inject(_audioController); }
    Task<> SpinEffect(float angle, CancellationToken token);
    Task<> ShowPrize(CancellationToken token);
    /// Turns to an absolute angle, the short way round from where the wheel stands.
    Task<> TurnTo(float angle, float seconds, Ease ease, CancellationToken token);

    Ref<Node> _spinWheelTrans;
    std::vector<Ref<SpinWheelRewardItemView>> _spinWheelRewardItemViews;
    Ref<Node> _rewardPopupPanel;
    Ref<Graphic> _rewardPopupBacking;
    int _currentItem = 0;
    int _totalSpins = 60;
    float _duration = 5;
    Ease _easeType = Ease::OutQuart;
    float _rewardScaleDuration = 0.5f;
    float _rewardScale = 1.5f;
    float _rewardBackingAlpha = 0.5f;
    bool _cardsShowCurrentPool = false;
    /// Bumped by each filling, so that an older one that ends late does not claim the cards.
    int _filling = 0;
    Ref<IAudioController> _audioController;
};

/// The snail's screen: watch a video for a spin, and spend spins on the wheel.
class AdsVideoMenuView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<AdsVideoMenuView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    void OnVideoButtonClicked();
    void OnClaimButtonClicked();
    void UpdateTotalPlayerSpins(int totalSpins);
    void UpdateButtonVisiblity();
    Task<> UpdateSpinWheelRewardsAsync(RecordList<PlayerSpinWheelReward> rewards, CancellationToken token);
    Task<> UpdateSpinWheelRewardsOnTimeReset(RecordList<PlayerSpinWheelReward> rewards);
    void DisplaySpinner(bool show);
    void UpdateRewardItemNumber(int itemNumber);
    void OnAdsSuccess();
    void OnAdsFail() { UpdateButtonVisiblity(); }
    void DisplayVideoAdsButtonOnAvailable(bool isAvailable);
    void UpdateVideoRefreshTime(int64_t refreshTime);
    /// A spin that found no prize: the spin comes back, and the screen is as before it.
    void ReturnSpin();

    const Ref<SpinWheelView>& Wheel() const { return _spinWheelView; }
    const Ref<TimerView>& Timer() const { return _timerView; }
    int TotalPlayerSpins() const { return _totalPlayerSpins; }
    bool IsSpinning() const { return _blockViewClose; }

    Event<ItemInfo> OnAddRewardToPlayerInventory;
    Event<> OnPlayVideoAdsAction;
    Event<> OnGetRewardItemNumber;
    Event<> OnSpinWheelRewardCollected;
    Event<> OnPlayAnticipationAnimation;
    Event<> OnPlayDanceAntAnimation;
    Event<> OnResetSpinwheelUI;
    Event<> OnSpinSpendAction;
    Event<> OnTimeResetRequested;
    Event<int, bool> OnSpinWheelItemStatusUpdate;

    bool isVideoAdAvailable = false;

private:
    void Inject(Injector& inject) override { inject(_audioController); }
    void OnCloseHandler();
    void EndOfSpin();

    Ref<Button> _closeButton;
    Ref<Button> _blocker;
    Ref<SpinWheelView> _spinWheelView;
    Ref<TimerView> _timerView;
    Ref<Button> _videoButton;
    Ref<Button> _claimButton;
    Ref<Node> _spinner;
    Ref<Label> _spinsText;
    Ref<IAudioController> _audioController;
    bool _isRewardClaimable = false;
    int _totalPlayerSpins = 0;
    bool _blockViewClose = false;
};

/// The snail's spin wheel: videos pay spins, a spin pays one of six prizes drawn by weight, and the prizes
/// are drawn anew a day after the last pool.
class AdsVideoMenuController final : public ChildSceneControllerBase<AdsVideoMenuView> {
public:
    static constexpr char AD_PLACEMENT_ID[] = "VIDEO_ADS_MENU";
    static constexpr int TOTAL_NUMBER_OF_SPIN_REWARDS = 6;
    static constexpr char DATE_FORMAT[] = "MM/dd/yy";
    static constexpr char DEFAULT_ITEM[] = "I_R_C1";

    std::string SceneName() const override { return "VideoAdsMenuView"; }
    bool SupportsBackButton() const override { return true; }
    Task<bool> PreStartController(CancellationToken token) override;
    void HandleCloseButton() override;

    /// Opens the screen; the snail does not wait for it.
    Task<> ShowVideoAdsAsync();

    int64_t VideoAdsRefreshTime() const;
    const RecordList<PlayerSpinWheelReward>& PlayerSpinWheelRewards() const;
    /// The slot that wins a draw over the prizes still to be had; none when no prize can be drawn.
    std::optional<int> DrawSlot() const;
    /// A pool of six prizes drawn from the tables; the saved one is replaced.
    void UpdateSpinWheelRewardsOnTimeReset();
    /// The prize that one table entry gives now.
    ItemInfo PrizeOf(const SpinRewardItem& entry) const;

    Event<> UpdateSnailEntityOnClose;
    Event<> OnPlayExcitedAnimationRequested;
    Event<> OnPlayAnticipationAnimationRequested;
    Event<> OnPlayDanceAnimationRequested;

private:
    void Inject(Injector& inject) override;
    VideoAdsDataBucket& Bucket() const;
    void SubscribeToAds();
    void UnsubscribeFromAds();
    void RefreshAvailability();
    void PlayVideo();
    void OnRewarded(const AdPlacement& placement, const AdInfo& info);
    void OnShowFailed(const AdError& error, const AdInfo& info);
    void OnClosed(const AdInfo& info);
    void OnGetRewardItemNumber();
    void AddRewardToInventory(const ItemInfo& item);

    Ref<IDatabaseTable<SpinWheelRewardItem>> _spinWheelRewardItemDataBase;
    Ref<InventoryManager> _inventoryManager;
    Ref<IAdService> _adService;
    Ref<PeloraGameData> _peloraGameData;
    Ref<TimeManager> _timeManager;
    Ref<ItemManager> _itemManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<AttributionController> _attributionController;
    Ref<IAudioController> _audioController;
    /// Owns the listeners of the video service while the screen is open.
    std::shared_ptr<Object> _adListeners;
};

} // namespace game
