#pragma once

#include "game/Prelude.h"

namespace foundation {
class IAudioController;
}

namespace game {

class DecorCursor;
class DecorDisplay;
class DecorManager;
class DecorMenuController;
class DecorSlotEntity;
class DecorSlotEntityPool;
class HudDecorViewController;
struct EntityBucketDecorData;

/// Turns the player's drags in decorate mode into moves of decorations.
///
/// A drag starts on a card of the decorate menu (a stored decoration) or on a decoration in a slot, and
/// carries it on the one `DecorCursor`. Where the finger lifts, and why the menu is open, say what
/// happens: while placing, the decoration is placed, moved, swapped, kept or stored; while upgrading,
/// a stored decoration dropped on the collector feeds the selected one. Positions are screen points,
/// from the bottom left; only the search for a slot turns them into world points.
class DecorCursorManager final : public Object {
public:
    using Record = std::shared_ptr<EntityBucketDecorData>;

    const Ref<DecorCursor>& DecorCursorInstance() const { return _decorCursorInstance; }
    bool HasCursor() const { return static_cast<bool>(_decorCursorInstance); }
    bool HasCursorData() const;

    void RegisterDecorationCursor(const Ref<DecorCursor>& cursor);
    /// Only when it is the registered one.
    void DeregisterDecorationCursor(const Ref<DecorCursor>& cursor);
    /// The cursor lets go of its display, which has gone into a slot.
    void ClearAnyDecorData();
    void ShowAvailableDecorSlotAttentionCursors();
    void HideAvailableDecorSlotAttentionCursors();

    bool ProcessDecorPickUp(const Record& decorData, Vec3 position);
    /// Gives the GUID of the slot that the drop landed on, if any. One let go over a screen that came up
    /// over the pond, such as a popup (`overScreen`), lands on no slot.
    std::optional<std::string> ProcessDecorDrop(const Record& decorData, Vec3 position,
                                                bool overScreen = false);
    std::optional<std::string> GetSlotGUIDFromMousePosition(Vec3 position) const;

private:
    void Inject(Injector& inject) override;

    void PickUpDecorFromInventory(const Record& decorData, Vec3 position);
    void PickUpDecorFromWorld(const Record& decorData, Vec3 position);
    /// Ends a display that is still being made, and whatever of it exists.
    void CancelPendingCreation();
    void ProcessDecorPlacement(const Ref<DecorSlotEntity>& slot);
    void ProcessDecorUpgrade(Vec3 position);
    bool TryToConsumeDecor();

    // The rules of a placement; the first that applies acts, and says so.
    bool TryReturnToInventoryFromInventory(const Ref<DecorSlotEntity>& slot);
    bool TryReturnToInventoryFromWorld(const Ref<DecorSlotEntity>& slot);
    bool TryAddToWorldFromInventory(const Ref<DecorSlotEntity>& slot);
    bool TryKeepInWorldInSameSlot(const Ref<DecorSlotEntity>& slot);
    bool TryKeepInWorldAndChangeSlot(const Ref<DecorSlotEntity>& slot);

    bool IsCarriedFromInventory() const;
    static bool CanTake(const Ref<DecorSlotEntity>& slot);

    Ref<DecorManager> _decorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<DecorSlotEntityPool> _decorSlotPool;
    Ref<IAudioController> _audioController;
    Ref<HudDecorViewController> _hudDecorViewController;

    Ref<DecorCursor> _decorCursorInstance;
    std::optional<CancellationSource> _createDecorDisplayCancellation;
};

} // namespace game
