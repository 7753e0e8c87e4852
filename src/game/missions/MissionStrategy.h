#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/items/Rarity.h"
#include "game/data/save/buckets/MissionDataBucket.h"
#include "game/data/sheets/MissionDefinition.h"

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class CollectionManager;
class ItemLocalizer;
class PeloraGameData;
class PlayerLevelManager;

/// Counts the goal of one running mission from the messages of the game, in the mission's saved state.
///
/// Built by `MissionStrategyFactory` for a row of the mission table, which also names its goal and
/// prerequisites in `argsJson`. It reports its completion once; its progress reports stop after that.
class MissionStrategy : public Object {
public:
    using OnMissionCompletedHandler = Event<Ref<MissionStrategy>>;
    using OnMissionUpdatedHandler = Event<Ref<MissionStrategy>>;

    /// Keeps the row and reads its arguments over the fields. False when a required one is missing;
    /// the strategy is used all the same.
    virtual bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition);
    /// Listens to the goal's messages, or completes at once when the goal is already met.
    virtual void StartMission() = 0;
    /// Stops listening; may run more than once.
    virtual void CleanupMission() = 0;
    /// The fraction of the card's bar.
    virtual float GetProgress() const;
    /// "3 / 5".
    virtual std::string GetProgressText() const;
    virtual std::string GetLocalisationTitle() const;
    virtual std::string GetLocalisationInstruction() const;

    void LoadData(std::shared_ptr<MissionInfo> missionPlayerData) {
        _missionInfoData = std::move(missionPlayerData);
    }
    const std::shared_ptr<game::MissionDefinition>& MissionDefinition() const { return _missionDefinition; }
    const std::shared_ptr<MissionInfo>& MissionInfoData() const { return _missionInfoData; }
    const std::string& ID() const;
    bool PrerequisitesAreMet() const;
    bool IsPrereqSetDiscovered() const;
    bool IsPrereqSpeciesDiscovered() const;
    bool IsPrereqSpeciesUnlocked() const;
    bool HasPlayerReachedPrereqLevel() const;
    bool IsPrereqMissionTypesComplete() const;

    OnMissionCompletedHandler OnMissionCompleted;
    OnMissionUpdatedHandler OnMissionUpdated;

    int GoalNum = 1;
    std::optional<std::string> PrereqSetDiscovered;
    std::optional<std::string> PrereqSpeciesUnlocked;
    std::optional<std::string> PrereqSpeciesDiscovered;
    int PrereqLevel = 0;
    std::optional<std::vector<MissionType>> PrereqMissionTypesComplete;

protected:
    void Inject(Injector& inject) override;
    /// Reads the goal type's own fields; the base fields are read already.
    virtual void ReadArguments(const Json& /*arguments*/) {}
    /// The values of the instruction's places {0}, {1} and {2}; an absent one removes its place.
    virtual std::vector<std::optional<std::string>> InstructionArguments() const { return {}; }
    virtual std::string InstructionKey() const;

    void FireMissionCompleted(bool setGoal);
    void FireMissionUpdated();
    /// Adds to the progress, and completes when the goal is reached.
    void Count(int amount);
    /// Compares a number of things in the world with the goal.
    void ReportLiveCount(int count);
    int ProgressNum() const { return _missionInfoData ? _missionInfoData->progressNum : 0; }
    void SetProgressNum(int progress);
    std::string Localised(const std::string& key) const;
    std::string Formatted(const std::string& key,
                          const std::vector<std::optional<std::string>>& arguments) const;
    /// The display name of an item, such as a species or a set.
    std::string NameOf(const std::string& id) const;
    static std::string ProgressOver(int progress, int goal);
    /// How far along, from 0; a goal of nothing counts as reached.
    static float FractionOf(int progress, int goal);

    static void Read(const Json& arguments, const char* key, std::optional<std::string>& value);
    static void Read(const Json& arguments, const char* key, int& value);
    static void Read(const Json& arguments, const char* key, bool& value);
    static void Read(const Json& arguments, const char* key, std::vector<std::string>& value);
    /// A rarity given by name, in any case.
    static std::optional<Rarity> ParseRarity(const std::optional<std::string>& name);

    std::shared_ptr<game::MissionDefinition> _missionDefinition;
    std::shared_ptr<MissionInfo> _missionInfoData;
    bool _missionCompletedFired = false;
    Ref<CollectionManager> _collectionManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<IDatabaseTable<game::MissionDefinition>> _missionDefinitions;
    Ref<ItemLocalizer> _itemLocalizer;
};

} // namespace game
