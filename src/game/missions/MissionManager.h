#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/sheets/MissionDefinition.h"

namespace foundation {
class AnalyticsManager;
}

namespace game {

class InventoryManager;
class MissionStrategy;
class MissionStrategyFactory;
class PeloraGameData;
struct MissionInfo;

/// Runs the two mission tracks, each of which gives the player one mission at a time.
///
/// Missions are grouped into lines. A track keeps to the line of its last collected mission while that
/// line has missions of the track left, and otherwise takes the first line, in the table's order, whose
/// first row's prerequisites are met; only the first candidate is tried, which keeps the story in order.
/// What must outlive a restart is the save's mission bucket, which the strategies write into directly.
class MissionManager final : public Object {
public:
    static constexpr const char* PREREQUISITE_TUTORIAL_ID = "craftFirstSetEgg";
    using Definition = std::shared_ptr<MissionDefinition>;
    using Strategy = std::shared_ptr<MissionStrategy>;

    /// Loads the missions once the player is far enough into the tutorial, or waits until then.
    Task<> StartCore(CancellationToken token);
    void StopCore();
    /// Pays a complete mission's rewards and moves its track on.
    void CollectMission(const std::string& missionId);
    /// Fills the tracks that have no mission.
    void RefreshMissions(const std::string& unused = {});

    const std::vector<Strategy>& ActiveMissions() const { return _activeMissions; }
    int CompletedMissionCount() const;
    bool AreAllMissionsCompleted() const;
    bool IsMissionCollected(const std::string& missionID) const;
    bool IsMissionCompleteButNotCollected(const std::string& missionID) const;
    bool IsMissionCompleteOrCollected(const std::string& missionID) const;
    /// Whether a reward waits to be collected.
    bool IsMissionNotCollected() const;
    int GetClaimableMissionCount() const;
    /// Those not complete whose prerequisites are met.
    int GetActiveMissionCount() const;
    bool IsAnyMissionInProgress(MissionCategory missionCategory) const;
    bool AllActiveMissionsViewed() const;
    std::optional<MissionType> GetActiveMissionType(MissionCategory missionCategory) const;
    Definition GetMissionDefinition(const std::string& missionId) const;
    /// Warns when there is none.
    Definition GetMissionDefinitionByID(const std::string& id) const;
    /// Warns when there is none.
    Strategy GetMissionStrategyByID(const std::string& id) const;

    std::vector<Definition> GetMissionsByCategoryAndType(MissionType missionType,
                                                         MissionCategory missionCategory) const;
    std::vector<Definition> GetAllMissionsByCategory(MissionCategory missionCategory) const;
    bool AllMissionsCompletedInCategory(MissionCategory missionCategory) const;
    Definition GetMissionDefinitionOfTypeInCategory(MissionType missionType, MissionCategory missionCategory,
                                                    int currentMissionDisplayOrder) const;
    Definition GetFirstIncompleteMissionOfType(MissionType missionType) const;
    void StartNextMission(MissionType missionType, MissionCategory missionCategory,
                          int currentMissionDisplayOrder);
    Strategy CreateMissionStrategy(const Definition& missionDefinition) const;

    // For the developer panel.
    void DebugStartNewMissionWithID(const std::string& id);
    void DebugCompleteMissionWithID(const std::string& id);
    void DebugCompleteAllActiveMissions(MissionCategory missionCategory);
    void DebugCompleteAllMissionsInActiveType(MissionCategory missionCategory);
    /// Completes and collects a mission in one go, without its goal.
    void DebugCompleteMission(const Strategy& missionStrategy);

    Event<> OnMissionStatusUpdate;
    Event<Ref<MissionStrategy>> OnMissionUpdated;
    Event<> OnMissionCollected;
    Event<std::string> OnMissionIdCollected;

private:
    void Inject(Injector& inject) override;
    Task<> PreLoadMissionData(CancellationToken token);
    void ListenForRefreshes();
    void HandleOnTutorialCompleted(const std::string& tutorialId);
    void HandleOnRefresh() { RefreshMissions(); }
    void HandleOnLevelUp(int) { RefreshMissions(); }
    void LoadMissions();
    void CleanupCompletedMissions();
    void StartExistingMission(const Definition& missionDefinition,
                              const std::shared_ptr<MissionInfo>& missionPlayerData);
    void TryLoadMissionsDynamic();
    std::vector<MissionCategory> GetMissionCategoriesEmpty() const;
    std::optional<MissionType> GetTypeOfLastCompletedMissionOfCategory(MissionCategory missionCategory) const;
    bool IsTypePrerqequisitesMet(MissionType missionType) const;
    Definition GetMissionDefinitionOfNextTypeInCategory(MissionCategory missionCategory) const;
    void StartNewMission(const Definition& missionDefinition);
    void HandleOnMissionUpdated(const Ref<MissionStrategy>& strategy);
    void HandleOnMissionCompleted(const Ref<MissionStrategy>& strategy);
    void AddRewardToInventory(const std::string& misisonID, const std::vector<std::string>& rewards,
                              bool ignoreUIUpdate);
    void CountCollected(const std::string& missionId);
    void ForgetCollected(const Definition& missionDefinition);
    void RemoveActive(const Strategy& strategy);
    void LogMissionEvent(const std::string& eventName, const std::string& missionId);

    std::vector<Strategy> _activeMissions;
    /// Per line, the rows not yet collected, by display order. The order of the keys is the table's.
    std::vector<std::pair<MissionType, std::vector<Definition>>> _cachedMissionDefinitions;
    /// Per line, its first row in the table; its prerequisites are the line's.
    std::vector<std::pair<MissionType, Definition>> _firstMissionsInType;
    Ref<PeloraGameData> _peloraGameData;
    Ref<MissionStrategyFactory> _missionStrategyFactory;
    Ref<IDatabaseTable<MissionDefinition>> _missionDefinitions;
    Ref<InventoryManager> _inventoryManager;
    Ref<AnalyticsManager> _analyticsManager;
};

} // namespace game
