#pragma once

#include "game/tutorial/TutorialNode.h"

namespace foundation {
struct PondConfigs;
}

namespace game {

class HudFoodPotViewController;
class FishEntity;
class FishEntityPool;
class FoodPotEntityPool;
class MissionManager;
class MissionsMenuController;
class PlayerLevelManager;
class SceneExpansionManager;
class SetUnlockerEntityPool;

/// Reach level 2: every second the pointers show a grown fish to release, or else the food for a hungry one.
class TutorialReachLevel2 final : public TutorialNode {
public:
    static void Describe(Fields<TutorialReachLevel2>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    Task<> StartUpAsync();
    Task<> RefreshGuidancesAsync();
    void GuideToReleaseFish();
    void GuildToFeedFish();
    void OnPlayerLevelUpHandle(int level);

    int _completeAtLevel = 2;
    std::vector<Ref<FishEntity>> _fishEntities;
    std::vector<std::string> _addedTargetIDs;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    /// Its panel is closed when the step ends.
    Ref<HudFoodPotViewController> _foodPotViewController;
    Ref<PlayerLevelManager> _playerLevelManager;
    std::shared_ptr<PondConfigs> _pondConfigs;
};

/// Gain some experience, or a level, while the camera shows what a key will open next.
class TutorialReachLevelStep : public TutorialNode {
public:
    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

protected:
    void Inject(Injector& inject) override;
    void CompleteTutorial(bool skipped = false) override;
    /// Where the camera looks once the step has spoken; none for nowhere.
    virtual std::optional<Vec2> LookAt() const = 0;

    int _completeAtLevel = 3;
    int _completeAfterGainingXP = 10;
    int _startingXP = 0;
    Ref<PlayerLevelManager> _playerLevelManager;

private:
    Task<> StartUpAsync();
    void StopListening();
    void HandleOnXPGain(int xp);
    void HandleOnPlayerLevelUp(int level);
};

class TutorialReachLevel3 final : public TutorialReachLevelStep {
public:
    static void Describe(Fields<TutorialReachLevel3>& fields);

private:
    void Inject(Injector& inject) override;
    std::optional<Vec2> LookAt() const override;

    std::string _setUnlockerID = "SetUnlocker006";
    Ref<SetUnlockerEntityPool> _setUnlockerEntityPool;
};

class TutorialReachLevel4 final : public TutorialReachLevelStep {
public:
    static void Describe(Fields<TutorialReachLevel4>& fields);
    TutorialReachLevel4() { _completeAtLevel = 4; }

private:
    void Inject(Injector& inject) override;
    std::optional<Vec2> LookAt() const override;

    int _roomToOpen = 0;
    /// Absent outside the pond.
    Ref<SceneExpansionManager> _expansionManager;
};

/// Open the missions and close them again.
class TutorialMission final : public TutorialNode {
public:
    static void Describe(Fields<TutorialMission>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    Task<> StartUpAsync();
    void OnMissionViewedHandle();

    /// Its closing ends the step.
    Ref<MissionsMenuController> _missionsMenuController;
};

/// Collect the reward of a finished mission, and close the missions.
class TutorialCollectMission final : public TutorialNode {
public:
    static void Describe(Fields<TutorialCollectMission>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    Task<> StartUpAsync();
    void HandleOnMissionViewClosed();

    std::string _missionIDToCollect;
    Ref<MissionManager> _missionManager;
    /// Its closing ends the step once the mission is collected.
    Ref<MissionsMenuController> _missionsMenuController;
};

/// Finish a mission: the step waits while the player does what it asks.
class TutorialMissionProgressStep : public TutorialNode {
public:
    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

protected:
    void Inject(Injector& inject) override;
    virtual bool ShouldSkip() const;
    /// After the dialogue: the camera's move, if any.
    virtual Task<> AfterDialog(CancellationToken) { return {}; }

    std::string _missionID;
    Ref<MissionManager> _missionManager;

private:
    Task<> StartUpAsync();
    void HandleOnMissionStatusUpdated();
};

class TutorialCompleteMission final : public TutorialMissionProgressStep {
public:
    static void Describe(Fields<TutorialCompleteMission>& fields);

private:
    void Inject(Injector& inject) override;
    Task<> AfterDialog(CancellationToken token) override;

    std::shared_ptr<PondConfigs> _pondConfigs;
};

class TutorialTryNextMission final : public TutorialMissionProgressStep {
public:
    static void Describe(Fields<TutorialTryNextMission>& fields);
    TutorialTryNextMission() { _missionID = "M002"; }

private:
    void Inject(Injector& inject) override;
    bool ShouldSkip() const override;

    float _autoCompleteAtLevel = 3;
    Ref<PlayerLevelManager> _playerLevelManager;
};

} // namespace game
