#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/camera/LookTicket.h"
#include "game/data/items/ItemInfo.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

// The small things of the pond that each lead to another part of the game: the crab, the snail, the
// logs and the notice of the next event.

namespace engine {
class Animator;
class ClipPlayer;
} // namespace engine

namespace foundation {
class FoundationCore;
class IAudioController;
class ILocalisationProvider;
class ReedmereAmbienceController;
class TimeManager;
} // namespace foundation

namespace game {

class FloatingTextController;
class PeloraSharedNotificationManager;

class AdsVideoMenuController;
class CameraController;
class EventNoticeController;
class CountingIconViewController;
class GachaController;
class GachaManager;
class GachaEntityPool;
class HudFishViewController;
class IAdService;
class LogEntityPool;
class PeloraGameData;
class PlayerEventLoader;
class PlayerEventStartRequirements;
class PlayerLevelManager;
class SceneRoomManager;
class SingletonEntityPool;

/// A tap whose finger did not move between press and release.
bool IsStillTap(const PointerEventPtr& event);

/// The crab, who digs prizes for tickets. While the player holds one, a bubble over it invites a dig.
class GachaEntity final : public SceneEntity, public IHudTarget, public ITouchTarget {
public:
    static void Describe(Fields<GachaEntity>& fields);

    bool IsEntityAllowedToBeActive() const override;
    Ref<Node> SoftGuidanceHooker() const override { return _softGuidanceHooker; }
    Ref<Node> GetTargetTransform() const override { return _hudAnchor; }
    /// While the crab's screen is open.
    bool IsAcceptingDrags(const PointerEventPtr& event) override;
    void OnTap(const PointerEventPtr& event) override;
    void ShowGachaView();

    void Startup();
    void Cleanup();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void CheckReleaseTipForGacha(const ItemInfo& item);

    Ref<Node> _hudAnchor;
    Ref<Node> _softGuidanceHooker;
    int _roomID = 0;
    bool _initialised = false;
    bool _enabled = false;

    Ref<PeloraGameData> _gameData;
    Ref<GachaEntityPool> _pool;
    Ref<IAudioController> _audio;
    Ref<ReedmereAmbienceController> _ambience;
    Ref<GachaController> _gachaController;
    Ref<GachaManager> _gachaManager;
    /// None without the HUD.
    Ref<HudFishViewController> _hudFishViewController;
};

/// The snail, who offers a spin of the wheel for a video. From level 4, and while a video can be shown;
/// otherwise it hides in its shell.
class SnailEntity final : public SceneEntity, public IHudTarget, public IRoomPlacement, public ITouchTarget {
public:
    static void Describe(Fields<SnailEntity>& fields);

    static constexpr int SNAIL_UNLOCK_LEVEL = 4;

    bool IsEntityAllowedToBeActive() const override;
    Ref<Node> GetTargetTransform() const override { return _hudAnchor; }
    int RoomID() const override { return _linkedRoomID; }
    /// Refused: the snail stays in its room.
    void SetRoomID(int roomID) override;
    bool IsPlayerHighEnoughLevel() const;
    bool IsVideoAdAvailable() const;
    bool IsInteractable() const { return IsVideoAdAvailable() && IsPlayerHighEnoughLevel(); }

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;

    void PlayDanceAnimation();
    void PlayAnticipationAnimation();
    void PlatExcitedAnimation();
    void PlayIdleAnimation();
    void PlayIntroAnimation();
    void PlayIdleHidingAnimation();
    /// The wheel's screen has closed.
    void OnMenuClosed();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;
    void OnAdAvailabilityChanged();
    CancellationToken ResetAnimationToken();
    void RestartAnimation() { AnimateSnailAfterSomeDelay(ResetAnimationToken()).Forget(); }
    Task<> AnimateSnailAfterSomeDelay(CancellationToken token);
    Task<> CheckInteractablePeriodically(CancellationToken token);
    Task<> TriggerAnimationPeriodically(CancellationToken token);

    Ref<Node> _hudAnchor;
    Ref<Animator> _snailAnimator;
    ValueRange _randomTimeValueRange{8, 14};
    int _displayDelay = 1;
    int _linkedRoomID = 0;
    float _zoomDuration = 0.1f;
    float _maxZoom = 3.4f;
    float _maxXOffeset = -8;
    float _minXOffeset = -3;
    float _initialOrthographicSize = 8;
    Vec2 _offSet{};

    float _randomTime = 0;
    bool _started = false;
    float _currentZoomLevel = 0;
    /// The look at it, which the zoom back names.
    LookTicket _look;
    CancellationSource _animationTokenSource;

    Ref<IAudioController> _audio;
    Ref<ILocalisationProvider> _localisation;
    Ref<SingletonEntityPool> _singletons;
    Ref<CameraController> _camera;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<SceneRoomManager> _roomManager;
    Ref<FloatingTextController> _floatingText;
    Ref<AdsVideoMenuController> _adsVideoMenuController;
    Ref<IAdService> _adService;
    /// Holds the player's switch for videos.
    Ref<PeloraSharedNotificationManager> _notifications;
};

/// One seat of a log: where the fish sits, and the points in the water it hops from and dives to.
struct LogPosInfo {
    static void Describe(Fields<LogPosInfo>& fields);

    int PosIndex = 0;
    std::vector<Ref<Node>> WaterPosTrans;
    Ref<Node> SeatTrans;
    bool CanFaceLeft = true;
    bool CanFaceRight = true;
};

/// A log where amphibious fish rest. A tap shakes it, and tips them back into the water.
class LogEntity final : public SceneEntity, public ITouchTarget {
public:
    static void Describe(Fields<LogEntity>& fields);

    /// While its room is open.
    bool IsAvailable() const;
    /// A free seat at random, or the one the customer has; none when the log is full.
    const LogPosInfo* TryBookLogPos(const Ref<ILogCustomer>& customer);
    void LeaveLog(const Ref<ILogCustomer>& customer);
    int OccupiedCount() const { return static_cast<int>(_occupiedIndexes.size()); }
    /// It floats at the surface, far above the floor where the player presses.
    bool FramedWithFloor() const override { return false; }

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<ClipPlayer> _logShakeAnimation;
    std::vector<LogPosInfo> _seatPositions;
    int _linkedRoomID = 0;

    std::vector<int> _allIndexes;
    std::vector<int> _occupiedIndexes;
    std::vector<std::pair<Ref<ILogCustomer>, int>> _customInfos;

    Ref<LogEntityPool> _pool;
    Ref<PeloraGameData> _gameData;
};

/// A sign in the pond while a full event is coming and none runs. A tap tells of the coming one.
class EventNoticeEntity final : public SceneEntity, public ITouchTarget {
public:
    static void Describe(Fields<EventNoticeEntity>& fields) { fields.Include<SceneEntity>(); }

    void Startup();
    void Cleanup();
    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;
    /// Unix seconds; -1 while no coming event is shown.
    int64_t NextEventStartTime() const { return _nextEventStartTime; }
    /// Seconds until the next look is due.
    int CheckNextEvent();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> RefreshVisibilityLoopAsync(CancellationToken token);
    void ForceRefresh() { _forceRefresh = true; }

    int64_t _nextEventStartTime = -1;
    bool _forceRefresh = false;
    std::optional<CancellationSource> _tokenSource;

    Ref<TimeManager> _timeManager;
    Ref<FoundationCore> _foundationCore;
    Ref<SingletonEntityPool> _singletons;
    Ref<IAudioController> _audio;
    Ref<EventNoticeController> _eventNoticeController;
    /// The HUD's notice of the same event.
    Ref<CountingIconViewController> _countingIconViewController;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<PlayerEventStartRequirements> _startRequirements;
};

} // namespace game
