#pragma once

#include "foundation/TimeManager.h"
#include "foundation/data/DatabaseTable.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/progression/IRunningEvent.h"
#include "support/PlainCarp.h"
#include "support/PlatformTest.h"

namespace game {

class FishEntity;

/// The rules of one game over small tables of its own, with a clock that reads `START_TIME` and a server
/// that hears of hard currency. Set the tables, then `StartGame`.
class ProgressionTest : public PlatformTest {
protected:
    ProgressionTest();

    /// Two sets of three and two species, an event set, and ten levels.
    static constexpr char SETS[] = R"([
        {"id": "S001", "displayOrder": 1, "baseXP": 5, "validFood": "I_F_S001",
         "milestoneRewards": ["SC|7", "SC|70", "SC|700"]},
        {"id": "S002", "displayOrder": 2, "baseXP": 8, "validFood": "I_F_S002",
         "milestoneRewards": ["T", "T|2", "T|3"]},
        {"id": "S900", "displayOrder": 3, "eventSelectionOrder": 1, "milestoneRewards": ["PT", "PT", "PT"]}])";
    static constexpr char SPECIES[] = R"([
        {"id": "001", "set": "S001", "displayOrder": 1, "rarity": "Common", "time": 300, "item1": "I_S_S001",
         "item2": "I_R_C1", "q2": 2, "milestones": [2, 3], "milestoneRewards": ["SC|100", "SC|200"]},
        {"id": "002", "set": "S001", "displayOrder": 2, "rarity": "Rare", "time": 3600, "item1": "I_S_S001",
         "item2": "I_I_001", "q2": 1, "item3": "I_R_R1", "q3": 1, "milestones": [1, 2],
         "milestoneRewards": ["SC|1000"]},
        {"id": "003", "set": "S001", "displayOrder": 3, "rarity": "Epic", "time": 9999999, "item1": "I_S_S001",
         "milestones": []},
        {"id": "010", "set": "S002", "displayOrder": 4, "rarity": "Uncommon", "time": 300, "item1": "I_S_S002",
         "milestones": [1, 1], "milestoneRewards": ["T", "T"]},
        {"id": "011", "set": "S002", "displayOrder": 5, "rarity": "Common", "time": 90, "item1": "I_S_S002",
         "milestones": [1, 1], "milestoneRewards": ["T", "T"]},
        {"id": "900", "set": "S900", "displayOrder": 6, "rarity": "Common", "time": 60, "milestones": [1]}])";
    static constexpr char LEVELS[] = R"([
        {"id": "a", "level": 1, "xpRequired": 0, "rewards": ["SC|1"]},
        {"id": "c", "level": 3, "xpRequired": 150, "rewards": ["T|3"]},
        {"id": "b", "level": 2, "xpRequired": 100, "rewards": ["SC|2", "I_R_C1|2"]},
        {"id": "d", "level": 4, "xpRequired": 200, "rewards": ["I_ST_001", "SC|4"]},
        {"id": "e", "level": 5, "xpRequired": 200},
        {"id": "f", "level": 6, "xpRequired": 200},
        {"id": "g", "level": 7, "xpRequired": 200},
        {"id": "h", "level": 8, "xpRequired": 200},
        {"id": "i", "level": 9, "xpRequired": 200},
        {"id": "j", "level": 10, "xpRequired": 200, "rewards": ["HC|5"]}])";

    std::string sets = SETS;
    std::string species = SPECIES;
    std::string levels = LEVELS;
    std::string craftingItems = R"([{"id": "I_R_C1", "rarity": "Common", "isFetchable": true},
                                    {"id": "I_I_001", "rarity": "Uncommon", "isFetchable": true},
                                    {"id": "I_R_R1", "rarity": "Rare", "isFetchable": true}])";
    std::string foodPots = R"([{"id": "pot", "foodList": [{"itemID": "I_F_S001", "cost": 6}]}])";
    std::string achievements =
        R"([{"id": "b", "messageID": "OnSetDiscovered"}, {"id": "a", "messageID": "OnCreateSchool"},
                                   {"id": "c", "messageID": "OnSetThriving"}, {"id": "d", "messageID": "OnSetEstablished"},
                                   {"id": "e", "messageID": "OnLoginGameInRow"}, {"id": "f", "messageID": "onFishFed"}])";
    std::string hurryCosts = R"([{"id": "a", "seconds": 60, "numberOfIterations": 5},
                                 {"id": "b", "seconds": 600, "numberOfIterations": 10}])";
    std::string buffs = R"([{"id": "B_XP", "multiplier": 2}, {"id": "B_FOOD", "multiplier": 0.5}])";
    // Empty unless a test of decorations sets them.
    std::string decor = "[]";
    std::string decorSets = "[]";
    std::string abilities = "[]";
    std::string dialogue = R"([{"id": "h1", "type": "hire", "texts": ["HIRE_1"]},
                               {"id": "m1", "type": "misc", "texts": ["MISC_1"]},
                               {"id": "m2", "type": "MISC", "texts": ["MISC_2"]}])";

    /// Binds the services and the tables as they are set now. The save can then be filled.
    void BindGame();
    bool IsGameBound() const { return _bound; }
    /// Binds if need be, and starts the item look-ups, the collection, the levels and the buffs.
    void StartGame();

    /// The player event that is running: none while its set is empty.
    struct RunningEvent final : Object, IRunningEvent {
        std::optional<int64_t> EventEndTime() const override { return endTime; }
        bool IsEventSpeciesSet(const std::string& setID) const override {
            return !set.empty() && setID == set;
        }
        bool IsEventFish(const std::string& speciesID) const override { return speciesID.starts_with("9"); }
        bool IsEventDecor(const std::string&) const override { return false; }
        std::vector<std::string> EventSpeciesMilestoneRewards() const override { return {}; }
        std::vector<std::string> EventSetMilestoneRewards() const override { return {}; }

        std::string set;
        std::optional<int64_t> endTime;
    };
    std::shared_ptr<RunningEvent> runningEvent = std::make_shared<RunningEvent>();

    /// Signs a guest in, for what the server tells only a player.
    void LogIn();

    /// A fish of `carp`'s species made at `at` in the pond: saved under `guid` at `stage`, fed just now, and
    /// listed in the pool. It is not swimming yet: `StartUp` sets it off.
    Ref<FishEntity> AddCarp(const std::string& guid, Vec2 at, const PlainCarp& carp, int stage = 0);

    /// Chance gives these numbers in turn, then 0.5; a whole number is always the lowest.
    void Draw(std::vector<float> values);

    template <class T>
    auto Get() {
        return Root().Resolve<T>();
    }
    PeloraGameData& Save() { return *Get<PeloraGameData>(); }
    PeloraPublicData& Profile() { return *Get<PeloraPublicData>(); }
    TimeManager& Clock() { return *Get<TimeManager>(); }
    /// Moves the game's time on by that many seconds, without running frames.
    void Skip(int64_t seconds) {
        Clock().AddTimeCheated(TimeSpan::FromSeconds(static_cast<double>(seconds)));
    }

    /// What the message bus carried, as "Name", "Name payload" or "Name ID|amount", for each broadcast of
    /// these messages.
    std::vector<std::string> heard;
    template <MessageIDs... IDs>
    void Hear() {
        (Listen<IDs>(), ...);
    }

private:
    struct Recorder final : Object {
        template <MessageIDs ID>
        void Plain() {
            heard->push_back(EnumName(ID));
        }
        template <MessageIDs ID>
        void Text(const std::string& text) {
            heard->push_back(EnumName(ID) + " " + text);
        }
        template <MessageIDs ID>
        void Number(int number) {
            heard->push_back(EnumName(ID) + " " + std::to_string(number));
        }
        template <MessageIDs ID>
        void Item(const ItemInfo& item) {
            heard->push_back(fmt::format("{} {}|{}", EnumName(ID), item.ID(), item.Amount()));
        }

        std::vector<std::string>* heard = nullptr;
    };

    template <MessageIDs ID>
    void Listen() {
        MessagePost::Listen(ID, _recorder.get(), &Recorder::Plain<ID>);
        MessagePost::Listen(ID, _recorder.get(), &Recorder::Text<ID>);
        MessagePost::Listen(ID, _recorder.get(), &Recorder::Number<ID>);
        MessagePost::Listen(ID, _recorder.get(), &Recorder::Item<ID>);
    }

    bool _bound = false;
    std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>();
};

} // namespace game
