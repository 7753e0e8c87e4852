#pragma once

#include "game/creatures/CreatureFixture.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/progression/ProgressionTest.h"

namespace game {

class DecorCursorManager;
class DecorDisplay;
class DecorManager;
class DecorMenuController;
class DecorSlotEntity;

/// Decorations in a small pond: three slots from the game's own template in view of a camera, the
/// game's decoration templates, and a decor table of their ids. `StartDecor` starts the game with them.
class DecorTest : public ProgressionTest {
protected:
    /// Coins with two steps, food, coins without steps, an active and a passive ability.
    static constexpr char DECOR[] = R"([
        {"id": "I_D2_001", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 5, "cooldown": 60,
         "fusionXPGiven": 5, "upgrades": [{"cost": 10, "quantity": 7}, {"cost": 20, "quantity": 9}],
         "decorYieldCategory": "Currency", "displayOrder": 1},
        {"id": "I_D2_003", "setID": "D2001", "rarity": "Common", "yieldType": "I_F_S001", "yield": 2,
         "cooldown": 120, "fusionXPGiven": 6, "decorYieldCategory": "Food", "displayOrder": 2},
        {"id": "I_D2_004", "setID": "D2001", "rarity": "Rare", "yieldType": "SC", "yield": 20, "cooldown": 180,
         "fusionXPGiven": 10, "decorYieldCategory": "Currency", "displayOrder": 3},
        {"id": "I_D2_005", "setID": "D2001", "rarity": "Uncommon", "yieldType": "-", "abilityID": "coinsDecorSet",
         "fusionXPGiven": 10, "decorYieldCategory": "Ability", "displayOrder": 4},
        {"id": "I_D2_007", "setID": "D2001", "rarity": "Epic", "yieldType": "-", "cooldown": 50,
         "abilityID": "amplifyXP", "argsJson": "{\"AmplificationAmount\": 0.25, \"SetID\": \"S002\"}",
         "fusionXPGiven": 20, "decorYieldCategory": "Ability", "displayOrder": 5}])";
    static constexpr char DECOR_SETS[] = R"([
        {"id": "D2001", "setName": "D2001_NAME", "levelUnlocked": 1, "levelMaxGacha": 8, "displayOrder": 1}])";
    static constexpr char ABILITIES[] = R"([
        {"id": "coinsDecorSet", "type": "ONEOFF", "time": 3600, "arg1": "25", "name": "N", "desc": "D"},
        {"id": "amplifyXP", "type": "PASSIVE", "time": 0, "name": "N", "desc": "D"}])";

    DecorTest();

    /// Binds the game and decorations, so that a test can write the save before the start.
    void BindDecor();
    /// Starts the game and the decor inventory, and makes the slots "a" (left), "b" (middle) and "c"
    /// (right), all open.
    void StartDecor();
    Ref<DecorSlotEntity> Slot(const std::string& guid);
    std::shared_ptr<EntityBucketDecorData> Stored(const std::string& decorID);
    /// Places a new decoration of that id in the slot, as a rebuilt save would.
    Ref<DecorDisplay> Place(const std::string& decorID, const std::string& slotGUID);
    /// The screen point over a slot.
    Vec3 Over(const std::string& slotGUID);
    /// Opens the menu and waits for it.
    void OpenMenu(int context, const std::string& slotGUID = {});

    std::shared_ptr<HeardSounds> sounds = std::make_shared<HeardSounds>();
    Ref<DecorManager> decorManager;
    Ref<DecorCursorManager> cursorManager;
    Ref<DecorMenuController> menu;

private:
    bool _decorBound = false;
};

} // namespace game
