/*
 * Declares the goal types of missions, one class per kind of goal, split between pond life and
 * decorations, coins, rooms and levels. The shared base drives them: LoadMission passes a row's
 * arguments to ReadArguments, StartMission begins listening, the private HandleOn methods take the
 * game's messages, and CleanupMission ends the listening. Saved data from LoadData and listeners
 * on the completion event need to be in place before StartMission, since a goal that is already
 * met completes inside that call. Classes that replace GetProgress replace GetProgressText too, so
 * that the bar and its text agree.
 */
#pragma once

#include "game/data/ILevelProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/missions/MissionStrategy.h"

namespace game {

// These types are named here only as template arguments or behind const references, so
// declarations are enough. A source that uses their members has to include their headers.
class DecorDisplay;
class DecorManager;
class DecorSlotEntity;
class DecorSlotEntityPool;
class EggSlotEntity;
class EggSlotEntityPool;
class EntityStatsItem;
class FishEntity;
class FishEntityPool;
class ItemInfo;
struct SchoolData;

/// How `HaveFish` counts: each fish and egg, or each species among them.
enum class CountTypes { Individual, Species };

// The goals about fish, eggs, species and sets.

/// Drag a fish, with its school, into a fish of another set. The first bump that counts completes it.
class MissionStrategy_BumpFish final : public MissionStrategy {
public:
    // The target comes first and the attacker second, so a list read with both indexes needs at
    // least two entries.
    static constexpr int ATTACKING_FISH_INDEX = 1;
    static constexpr int TARGET_FISH_INDEX = 0;

    // The `game::` prefix is needed because the base has a method named MissionDefinition, which
    // hides the type of that name inside the class. An override has to hand the row on to the base
    // version, or `_missionDefinition` stays null and ID() and the card's title would dereference
    // it.
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    // Must cope with a mission that never began to listen, since StartMission may have completed
    // it at once, and with a second call.
    void CleanupMission() override;
    float GetProgress() const override;
    std::string GetProgressText() const override;

    // With the base's Read, a missing key and a JSON null both leave such a field without a value,
    // while an empty string in the row is kept as a value. Testing for presence alone does not
    // rule out empty text.
    std::optional<std::string> AttackingBumperSetID;
    std::optional<std::string> TargetSetID;
    std::optional<std::string> TargetSpeciesID;
    int FollowerCount = 0;
    int BumpedFollowerCount = 0;

private:
    // Overriding this replaces the base's injection, which does not run by itself. The override
    // has to call it as well, or the localisation provider, the item localizer and the managers
    // behind the prerequisites stay unset.
    void Inject(Injector& inject) override;
    // Runs only when the row's `argsJson` is not empty and parses to an object. Otherwise the
    // defaults of the fields stand, so later steps cannot count on this having run.
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnBumpFish(const std::vector<std::string>& speciesGUIDsList);
    Ref<FishEntity> GetFishEntity(const std::string& speciesID) const;

    Ref<FishEntityPool> _fishEntityPool;
    std::vector<std::string> _uniqueFishList;
    std::optional<std::string> _attackingSetName;
    std::optional<std::string> _targetChosenName;
    // As a goal for FractionOf, 1 shows an untouched mission as 0, whereas 0 would show it as a
    // full bar.
    int _totalNumProgressSteps = 1;
    // Both school counts start at 1 while the follower counts above start at 0, so the two pairs
    // are not interchangeable.
    int _schoolCount = 1;
    int _bumpedSchoolCount = 1;
};

/// Lay eggs of a species or a set.
class MissionStrategy_CreateEgg final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    // GetLocalisationInstruction asks for this key and for InstructionArguments separately. Both
    // have to judge the situation alike, or the values land in a text with other places.
    std::string InstructionKey() const override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    bool SpeciesUndiscovered() const;
    void HandleOnEggCreated(const Ref<EggSlotEntity>& eggSlotEntity);

    Ref<EggSlotEntityPool> _eggSlotEntityPool;
};

/// Gather one school of relevant fish at once.
class MissionStrategy_CreateSchool final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    // Each school has to be measured against the goal by itself. Adding schools up through Count
    // would let two schools of 3 meet a goal of 5.
    void HandleOnOnCreateSchool(const SchoolData& schoolData);
    int GetFollowerCount(const SchoolData& schoolData) const;
    bool IsRelevantEntity(const Ref<FishEntity>& fishEntity) const;

    std::optional<std::string> _chosenName;
};

/// Discover a set.
class MissionStrategy_DiscoverSet final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    // The base's list Read replaces the whole list and skips entries that are not strings, so this
    // may hold fewer ids than the row lists, or none.
    std::vector<std::string> SetIDs;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDiscoverSet(const std::string& setId);
    bool IsValidSetID(const std::string& setId) const;

    std::optional<std::string> _setName;
};

/// Feed fish of a species, a set or a rarity, or any fish.
class MissionStrategy_FeedFish final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;
    std::optional<std::string> Rarity;
    // Read takes only a JSON boolean for a field like this; the number 1 or the text "true" leaves
    // it false.
    bool Any = false;

private:
    // Private here, yet the base's LoadMission still reaches it, because access is checked on the
    // base's declaration and not on the override.
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnFeedFish(const Ref<FishEntity>& fishEntity);

    std::optional<std::string> _chosenName;
    // The text field `Rarity` hides the enum of the same name inside this class, so the type has
    // to be written as `game::Rarity`.
    std::optional<game::Rarity> _rarity;
};

/// Hatch eggs of a species, a set or a rarity.
class MissionStrategy_HatchEgg final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;
    std::optional<std::string> Rarity;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    std::string InstructionKey() const override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnEggHatched(const std::string& speciesID);

    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
    std::string _typeLocalisation;
    std::optional<game::Rarity> _rarity;
    // A stored flag, unlike the SpeciesUndiscovered method of the egg-laying goal: it keeps its
    // value until it is set again, even if the collection changes meanwhile.
    bool _undiscoveredSpecies = false;
};

/// Own a number of fish and eggs, or of species among them.
class MissionStrategy_HaveFish final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;
    // The progress methods are not overridden in this class, so the card shows the saved
    // progressNum. A new count has to be stored with SetProgressNum before an update is raised, or
    // listeners read the old number.
    void UpdateMissionProgress(bool fireMissionEvents);

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;
    std::optional<std::string> Rarity;
    std::optional<std::string> CountType;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    // Eggs and released fish arrive through separate handlers, so CleanupMission has to end both
    // subscriptions.
    void HandleOnHaveFish(const Ref<EggSlotEntity>& eggSlotEntity);
    void HandleOnSpeciesReleased(const Ref<FishEntity>& fishEntity);

    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    // A plain string serves as well as an optional here: Formatted turns an absent argument into
    // empty text anyway.
    std::string _chosenName;
    std::optional<game::Rarity> _rarity;
    // Optional so that "no choice" stays distinct from Individual, the first value of the enum.
    std::optional<CountTypes> _countType;
};

/// Release fish of a species, a set or a rarity, or any fish.
class MissionStrategy_ReleaseFish final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> SetID;
    std::optional<std::string> SpeciesID;
    std::optional<std::string> Rarity;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnFishRelease(const Ref<FishEntity>& fishEntity);

    std::optional<std::string> _chosenName;
    // ParseRarity gives no value for an absent or an empty name, so either one leaves no rarity to
    // match against.
    std::optional<game::Rarity> _rarity;
};

/// Bring a species or a set to a release milestone; `GoalNum` is the milestone.
class MissionStrategy_ReleaseMilestone final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;
    // `GoalNum` holds the milestone, so FireMissionCompleted with setGoal writes the milestone
    // itself into the saved progress.
    float GetProgress() const override;
    std::string GetProgressText() const override;

    std::optional<std::string> SpeciesID;
    std::optional<std::string> SetID;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnSpeciesReleased(const Ref<FishEntity>& fishEntity);

    std::optional<std::string> _chosenName;
};

/// Bring a species to an unlock state, such as discovered.
class MissionStrategy_SpeciesUnlockLevel final : public MissionStrategy {
public:
    // Separate from the inherited integer `GoalNum`, which Count, ReportLiveCount and
    // FireMissionCompleted use; changing one does not change the other.
    static constexpr float GOAL_NUM = 1.0f;

    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;
    float GetProgress() const override;
    std::string GetProgressText() const override;

    std::optional<std::string> SpeciesID;
    int UnlockLevel = 0;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    // The message names the species but not its new level, so the level has to be looked up before
    // it can be compared with `UnlockLevel`.
    void HandleOnUpdateSpeciesUnlockLevel(const std::string& speciesID);
    bool HasReachedUnlockLevel() const;

    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
    std::optional<std::string> _setName;
};

// The goals about decorations, coins, rooms, experience and levels.

/// Collect coins from decorations, perhaps only those that one helper collects.
class MissionStrategy_CollectSC final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;

    // LoadMission is not overridden here and the base version returns true, so a row without this
    // name still loads as complete.
    std::optional<std::string> HarvesterName;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorHarvested(const Harvest& collectInfo);
};

/// Have a number of decor slots unlocked.
class MissionStrategy_DecorUnlockSlot final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;
    // ReportLiveCount does not save the number it is given. With the base's progress methods, 3
    // unlocked slots of 5 reported that way would still show as "0 / 5".
    float GetProgress() const override;
    std::string GetProgressText() const override;
    int TotalUnlockedDecors() const;

private:
    void Inject(Injector& inject) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorSlotUnlocked(const std::string& decorSlotGuid);

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
};

/// Gain experience.
class MissionStrategy_GainXP final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;

private:
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    // One message can bring many points, so the amount matters and not the number of messages.
    void HandleOnXPGain(int xp);
};

/// Dig decorations from the crab's board.
class MissionStrategy_GetDecor final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;

private:
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnGetDecor(const ItemInfo& item);
};

/// Have a number of decorations standing in the pond.
class MissionStrategy_HaveDecor final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;
    float GetProgress() const override;
    std::string GetProgressText() const override;

private:
    void Inject(Injector& inject) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorPlaced(const Ref<DecorSlotEntity>& decorSlotEntity);
    // No field of this class keeps the number, so it has to be worked out anew for each call.
    int DecorCount() const;

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
};

/// Bring a decoration of a rarity to its top level.
class MissionStrategy_HaveUpgradedDecor final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> Rarity;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorUpgradedToNextLevel(const Ref<DecorDisplay>& decorDisplay);

    Ref<DecorManager> _decorManager;
    // Starts as Common and cannot express "none given"; only the optional text in `Rarity` tells a
    // missing argument from a real Common.
    game::Rarity _rarity = game::Rarity::Common;
};

/// Reach a level, then open a room. Half the goal stands for the level.
class MissionStrategy_OpenRoom final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;

    int Level = 0;
    // The base's LoadMission does not report a missing argument, so a row without a level or a
    // room leaves these at 0.
    int RoomID = 0;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnRoomUnlocked(int roomID);
    // The progress methods are inherited, so the half for the level shows only once it is in the
    // saved progress: with a goal of 2, a progress of 1 gives 0.5 and "1 / 2".
    void HandleOnPlayerLevelUp(int playerLevel);
    bool IsRoomUnlocked() const;
};

/// Reach a level; the bar shows the points towards it from the level before.
class MissionStrategy_ReachLevel final : public MissionStrategy {
public:
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;
    float GetProgress() const override;
    std::string GetProgressText() const override;

    int Level = 0;

private:
    void Inject(Injector& inject) override;
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnXPGained(int xpAmount);

    Ref<ILevelProvider> _levelProvider;
    // Until it is set this is 0, which FractionOf would treat as a goal already reached.
    int XPRequired = 0;
};

/// Feed decorations of a rarity to others.
class MissionStrategy_SacrificeDecor final : public MissionStrategy {
public:
    // A false result does not keep the mission from running, so the handler has to work with the
    // default rarity too.
    bool LoadMission(const std::shared_ptr<game::MissionDefinition>& missionDefinition) override;
    void StartMission() override;
    void CleanupMission() override;

    std::optional<std::string> Rarity;

private:
    void ReadArguments(const Json& arguments) override;
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorSacrificed(const Ref<DecorSlotEntity>& decorSlotEntity);

    game::Rarity _rarity = game::Rarity::Common;
};

/// Upgrade decorations, any of them.
class MissionStrategy_UpgradeDecor final : public MissionStrategy {
public:
    void StartMission() override;
    void CleanupMission() override;

private:
    // With no ReadArguments of its own, this goal is shaped only by what the base reads, `GoalNum`
    // and the prerequisites.
    std::vector<std::optional<std::string>> InstructionArguments() const override;
    void HandleOnDecorUpgradedToNextLevel(const Ref<DecorDisplay>& decorDisplay);
};

} // namespace game
