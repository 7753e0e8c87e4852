#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace foundation {
class AsyncImage;
template <class T>
class AddressablePrefabFactory;
} // namespace foundation

namespace game {

class DecorCursorManager;
class DecorDisplay;
class DecorManager;
class DecorStatsItem;
struct EntityBucketDecorData;

/// Carries a decoration while the player drags it in decorate mode.
///
/// It owns no rules: `DecorCursorManager` says what a pick-up and a drop mean. While it holds a
/// decoration, the drawing is hidden and a picture of it follows the finger; a drop shows the drawing
/// again. It refers to what it holds and destroys it only when asked to.
class DecorCursor final : public Component {
public:
    static void Describe(Fields<DecorCursor>& fields);

    const Ref<DecorDisplay>& HeldDecorDisplay() const { return _decorDisplay; }
    bool HasDecorDisplay() const { return static_cast<bool>(_decorDisplay); }
    bool IsCreatingDecorDisplay() const { return _creating; }
    /// Whether the drag picture shows.
    bool IsPictureShown() const;

    /// Builds a display for a decoration from the inventory and takes it up.
    Task<> CreateDecorDisplayAsync(std::shared_ptr<EntityBucketDecorData> decorData, Vec3 mousePosition,
                                   CancellationToken cancellationToken);
    /// Takes up a display that exists. A placed one pays its ready yield here.
    void AssignDecorDisplay(const Ref<DecorDisplay>& decorDisplay, Vec3 mousePosition);
    /// Ends the drag picture and shows the held decoration again.
    void OnExitDrag();
    /// Lets go of the held decoration, which spins, shrinks and goes where it was dropped.
    Task<> PlayConsumeAnimation();
    void DestroyAndClearDecorDisplay();
    /// Lets go without touching it.
    void ClearDecorDisplay() { _decorDisplay = nullptr; }
    Task<> SetDecorUISize(CancellationToken token);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void Update() override;
    Task<> OnEnterDrag();
    void EnableDecorDisplay();
    void DisableDecorDisplay();
    /// Where the pointer is, from the bottom left of the screen.
    Vec2 PointerScreenPosition() const;
    void PlacePicture(Vec2 screenPosition);

    Ref<Node> _activeCursorParent;
    Ref<Node> _inactiveCursorParent;
    Ref<AsyncImage> _activeCursorSpriteRenderer;
    Ref<DecorCursorManager> _decorCursorManager;
    Ref<DecorManager> _decorManager;
    Ref<AddressablePrefabFactory<DecorDisplay>> _decorDisplayFactory;
    Ref<IDatabaseTable<DecorStatsItem>> _decorStatsDatabaseTable;
    Ref<DecorDisplay> _decorDisplay;
    Vec3 _spriteOffset{};
    bool _creating = false;
};

} // namespace game
