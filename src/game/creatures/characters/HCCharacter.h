#pragma once

#include "engine/input/PressThrough.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/characters/CharacterEntityBase.h"
#include "game/data/sheets/HCCharacterDataItem.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class HudFlyingWidgetViewController;

class HCCharacterManager;

/// The bubble over the hired character that says it is about to leave: up for a long while, down for a
/// short one, over and over.
class HCCharacterLeavingNotice final : public Component, public ITouchTarget {
public:
    static void Describe(Fields<HCCharacterLeavingNotice>& fields);

    void ShowNotice();
    void HideNotice();
    void AnimNotice(bool showing);
    bool IsShowing() const { return _isLeavingNoticeShowing; }

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr&) override { OnTappedAction.Raise(); }

    Event<> OnTappedAction;

private:
    void Update() override;

    Ref<ClipPlayer> _leavingNoticeAnim;
    ValueRange _showingSeconds{1000, 1020};
    ValueRange _hidingSeconds{10, 20};
    bool _isLeavingNoticeShowing = false;
    float _nextAnimTime = 0;
    float _countingTimer = 0;
};

/// The visitor whom the player hires: it lives in the pond while hired, naps when it has been awake a
/// while, hands out its daily gift, and swims off when the hire is over.
class HCCharacterEntity final : public CharacterEntityBase, public ITouchTarget, public IPressFirst {
public:
    static constexpr float BAD_NEWS_FREE_SECONDS_SINCE_START = 3;
    static constexpr float CLOSE_ENOUGH = 1;

    static void Describe(Fields<HCCharacterEntity>& fields);

    void OnCharacterCreated() override;
    void Cleanup() override;
    void StartUp(Vec2 outScreenPos, Vec2 transitMidPos, Vec2 inSceneStartPos);
    void SetEntityInOutScene(bool inScene);
    void RefreshLeavingNotice();
    void RefreshYield();
    void UpdateSleepMarkers(std::vector<Vec2> sleepMarkers) { _sleepMarkers = std::move(sleepMarkers); }
    bool IsInScene() const { return _isInScene; }
    double AwakeSeconds() const;

    void OnTap(const PointerEventPtr& event) override;
    bool IsAcceptingDrags(const PointerEventPtr& event) override;
    /// Out of the scene or busy it answers nothing; it can't talk while a dialogue is blocked, but its reward
    /// and its menu are taken with a tap all the same.
    bool LetsTapsThrough() const override;
    bool LetsPressesThrough() const override;
    /// While its gift is up, a tap on the gift is for it, though another character swims in front of it.
    bool TakesPressesFirst() const override { return _yieldNode && _yieldNode->IsActiveInHierarchy(); }
    void CollectYield();
    void SayRandomThing();
    void ShowDialogSequence(HCConversationType conversationType);
    void AppendDefaultOrders() override;

    void OnHCCharacterRewardReadyHandle();
    void OnHCCharacterLastDayHandle();
    void OnHCCharacterHireHandle();
    void OnHCCharacterTimeOutHandle();
    void OnHCCharacterLeaveHandle();
    Task<> HireAsync();
    Task<> AnnounceTimeOutWhenAllowedAsync(CancellationToken token);
    Task<> EnteringSceneAsync(Vec2 destPos, std::vector<std::string> animations, float speedMultiplier,
                              CancellationToken token);
    Task<> LeavingSceneAsync(Vec2 midPos, Vec2 destPos, std::vector<std::string> animations,
                             CancellationToken token);
    CancellationToken GetNewTransitToken();

    void DebugChangeBehaviour(const std::string& behaviourName);
    void DebugModifyHireDurationBy(int days);
    void DebugEnteringScene() { OnHCCharacterHireHandle(); }
    void DebugLeavingScene() { OnHCCharacterLeaveHandle(); }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    bool Arrived(Vec2 position) const;

    Ref<Node> _yieldNode;
    Ref<HCCharacterLeavingNotice> _leavingNotice;
    std::vector<int> _sleepThreshold{30, 45, 60};
    std::vector<int> _sleepChance{33, 66, 100};
    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<HudFlyingWidgetViewController> _flyingWidgets;
    bool _isInScene = false;
    Vec2 _outScreenPos{};
    Vec2 _transitMidPos{};
    Vec2 _inSceneStartPos{};
    std::optional<CancellationSource> _transitingTokenSource;
    double _lastFullEnergyTime = 0;
    std::vector<Vec2> _sleepMarkers;
    double _startupTime = 0;
    std::vector<int> _cachedNormalSleepThreshold;
    std::vector<int> _cachedNormalSleepChance;
};

/// Makes the hired character and tells it where it comes in and goes out.
class HCCharacterEntityController final : public CharacterControllerBase<HCCharacterEntity> {
public:
    SceneMarkerTypes IdleMarkerType() const override { return SceneMarkerTypes::HCCharacter; }
    void CreateCharacter() override;
    void RefreshMarkersInfo(int roomID) override;
    void DebugChangeBehaviour(const std::string& behaviourName);
    void DebugModifyHireDurationBy(int days);
};

} // namespace game
