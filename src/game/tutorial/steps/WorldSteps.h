#pragma once

#include "game/tutorial/TutorialNode.h"
#include "game/tutorial/steps/GiftGuidance.h"

namespace engine {
class Button;
}

namespace game {

class DecorSlotEntity;
class DecorSlotEntityPool;
class GiftEntityPool;
class InventoryManager;
class ItemInfo;
class LevelUpViewController;
class MainHudController;
class SceneExpansionManager;
class SceneRoomManager;
class SetUnlockerEntityPool;
class TutorialCharacterController;

/// Open the gifts that hold the listed rewards. The book's button waits meanwhile.
class TutorialTapChest final : public TutorialNode {
public:
    static void Describe(Fields<TutorialTapChest>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    /// A window given another shape may leave the gift pointed at out of view: it is looked at again.
    void Update() override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnGiftCollectedHandle(const std::string& guid);
    /// Points at a gift still to be opened that a press reaches, or brings the first one into view where
    /// none is.
    Task<> LookAtFirstGift();
    /// Points at the gifts that a press reaches now, and at none while the camera moves on its own. Gives
    /// where to look for one where none is in reach.
    std::optional<Vec2> PointAtOneInReach();
    /// Whether the camera has come to rest from what it does on its own.
    bool CameraRests() const;
    GiftGuidance::Sight SightOf(const GiftEntity& gift) const;
    /// What the gifts were last judged with.
    std::vector<bool> JudgedWith() const;

    GiftGuidance _gifts;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<MainHudController> _mainHudController;
    /// Absent outside the pond.
    Ref<SceneExpansionManager> _expansionManager;
    std::optional<std::vector<bool>> _judgedWith;
    /// The size of the screen while the gifts are pointed at; nothing before and after.
    std::optional<Vec2> _pointedOnScreen;
    /// Until the gift pointed at is looked for again, in seconds.
    float _untilLookAgain = 0;
    /// How long none of the gifts has been in clear view, in seconds.
    float _noneInViewFor = 0;
};

/// Drag a key onto the chest of a set.
class TutorialSetUnlock final : public TutorialNode {
public:
    static void Describe(Fields<TutorialSetUnlock>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnInventoryModifiedHandle(const ItemInfo& item);
    void OnSetUnlockerOpenedHandle(const std::string& setID);

    std::string _setUnlockerGUID = "SetUnlocker006";
    Ref<SetUnlockerEntityPool> _setUnlockerEntityPool;
    Ref<InventoryManager> _inventoryManager;
    /// Its screen goes first.
    Ref<LevelUpViewController> _levelUpViewController;
};

/// Drag a key onto the gate of the next room.
class TutorialOpenRoom final : public TutorialNode {
public:
    static void Describe(Fields<TutorialOpenRoom>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnInventoryModifiedHandle(const ItemInfo& item);
    void OnRoomUnlockedHandle(int roomID);

    int _roomToOpen = 0;
    Ref<SceneExpansionManager> _expansionManager;
    Ref<SceneRoomManager> _roomManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<TutorialCharacterController> _tutorialCharacterController;
    /// Its screen goes first.
    Ref<LevelUpViewController> _levelUpViewController;
};

/// Unlock a decoration slot; the step gives what it costs each time it starts.
class TutorialSlotUnlock final : public TutorialNode {
public:
    static void Describe(Fields<TutorialSlotUnlock>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    void StopWaiting();
    Task<> StartUpAsync();
    void OnRoomUnlockedHandle(int roomID);
    void OnPlayerLevelUpHandle(int level);
    void OnDecorUnlockedHandle(const std::string& slotGUID);

    std::string _toUnlockDecorSlotGUID = "u18710";
    std::string _thingsToGive = "SC_5";
    Ref<DecorSlotEntity> _decorSlotToUnlock;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<InventoryManager> _inventoryManager;
};

} // namespace game
