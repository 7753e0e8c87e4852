#pragma once

#include "game/data/messages/MessagePost.h"
#include "game/tutorial/TutorialNode.h"

namespace game {

class DecorManager;
class DecorMenuController;
class DecorSlotEntity;
class DecorSlotEntityPool;
class GachaEntity;
class GachaEntityPool;
class InventoryManager;

/// Dig once on the crab's board; a player without a ticket is given one.
class TutorialGacha final : public TutorialNode {
public:
    static void Describe(Fields<TutorialGacha>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnRoomUnlockedHandle(int roomID);
    void OnGachaDiggedHandle(const std::string& ticketID);

    Ref<GachaEntityPool> _gachaEntityPool;
    Ref<InventoryManager> _inventoryManager;
    Ref<GachaEntity> _gachaEntity;
};

/// Put a decoration that pays coins into one slot. The pointer is on the slot, and while the decorate menu
/// is open it runs from the decoration's card to the slot.
class TutorialPlaceDecor final : public TutorialNode {
public:
    static void Describe(Fields<TutorialPlaceDecor>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    void StopWaiting();
    Task<> StartUpAsync();
    void OnNewDecorAddedHandle(const std::string& decorID);
    void OnDecorSlotChangedHandle(const std::string& slotGUID);
    void OnDecorPlacedHandle(const Ref<DecorSlotEntity>& slot);
    /// The menu's cards come and go with it and its tabs and pages.
    Task<> PointAtCardAsync(CancellationToken token);

    std::string _toUnlockDecorSlotGUID;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<DecorManager> _decorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<DecorSlotEntity> _decorSlotToTap;
    Ref<Component> _cardTarget;
    bool _waiting = false;
};

/// Collect what the placed decorations have made: the step makes it ready at once.
class TutorialCollectDecorSC final : public TutorialNode {
public:
    static void Describe(Fields<TutorialCollectDecorSC>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnDecorYieldCollectedHandle(const Harvest& harvest);
    /// Points at the decorations still to collect from, one in clear view first; looks at the first of
    /// them when none is.
    Task<> LookAtNextYieldAsync();
    void Update() override;
    /// The step's slots whose decoration still has something to collect, in order.
    std::vector<Ref<DecorSlotEntity>> SlotsToCollect() const;
    /// Where the slot takes a press is whole on the screen, clear of the panel and the HUD.
    bool IsSlotInClearView(const DecorSlotEntity& slot) const;
    /// Points at the slots still to collect from, in order, with `inViewFirst` but for the first of them in
    /// clear view, which goes first. False when none is in clear view.
    bool PointAtSlots(bool inViewFirst);

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    std::vector<Ref<DecorSlotEntity>> _decorSlotEntities;
    OrderedMap<std::string, Ref<Component>> _guidanceTargets;
    /// The slots pointed at, in the order given to the pointer.
    std::vector<std::string> _pointedOrder;
    /// From the end of the first look on, until the step ends.
    bool _pointing = false;
    /// Until the slot pointed at is looked at again, in seconds.
    float _untilLookAgain = 0;
    /// How long none of them has been in clear view, in seconds.
    float _noneInViewFor = 0;
};

} // namespace game
