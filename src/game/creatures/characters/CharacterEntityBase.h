#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/input/PressThrough.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/characters/CharacterOrders.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/markers/SceneMarker.h"

namespace engine {
class CapsuleCollider;
class Renderer;
} // namespace engine

namespace foundation {
class IAudioController;
}

namespace game {

class CharacterAnimationBase;
class CharacterDialogController;
class CharacterMovementHandler;
class GlobalEntitySpawner;

/// A character of the pond. It does one order at a time from a queue, falls back on idling and wandering
/// between its markers when the queue runs dry, can be dragged about, and talks to the player.
class CharacterEntityBase : public Component, public IDragHandler, public IPressThrough {
public:
    static constexpr int COLLIDER_UPDATING_FRAMES = 30;
    static constexpr float INTERACTIVE_CD = 0.5f;

    static void Describe(Fields<CharacterEntityBase>& fields);

    virtual void OnCharacterCreated();
    virtual void Cleanup() {}

    CharacterEntityBase& Goto(CharacterOrderPriorities priority, Vec2 pos, bool pathFinding,
                              std::vector<std::string> animations = {}, float speedMultiplier = 1);
    CharacterEntityBase& LookAt(CharacterOrderPriorities priority, Vec2 dir);
    /// With no animations, one of the character's own talking animations.
    CharacterEntityBase& Talk(CharacterOrderPriorities priority, std::vector<std::string> talkingAnims = {});
    CharacterEntityBase& StayIdle(CharacterOrderPriorities priority, int idleSeconds);

    void InsertOrder(CharacterOrderPtr newOrder);
    void CleanAllOrders(CharacterOrderPriorities priority);
    CharacterOrderPtr GetNextOrder();
    virtual void AppendDefaultOrders();
    bool HasOrders() const;
    bool IsTalking() const;
    const CharacterOrderPtr& ActiveOrder() const { return _activeOrder; }
    const std::vector<CharacterOrderPtr>& WaitingOrders() const { return _waittingOrderList; }

    void GetFocused(bool focused);
    /// One line after another, each with its action; the camera comes close meanwhile.
    Task<> ShowDialogSequenceAsync(std::vector<std::string> dialogSequence,
                                   std::vector<std::function<void()>> characterActions, float zoomValue,
                                   float zoomDuration, CancellationToken token);
    void UpdateIdleMarkers(std::vector<Vec2> idleMarkers) { _idleMarkers = std::move(idleMarkers); }
    std::vector<Vec2> FindRouteToPosition(Vec2 startPos, Vec2 targetPos) const;
    std::vector<Vec2> ChooseNewIdlePosition() const;

    virtual bool IsAcceptingDrags(const PointerEventPtr& event);
    /// While a step or a walk of its own keeps it busy, and for a moment after a drag or a talk, it answers
    /// neither a tap nor a drag, and a press on it goes to what lies beneath.
    bool LetsPressesThrough() const override { return HasOrders() || !IsInteractiveNow(); }
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr&) override {}
    void OnEndDrag(const PointerEventPtr& event) override;
    std::optional<Vec2> GetDraggingDirection() const;

    const Ref<CharacterMovementHandler>& MovementHandler() const { return _movementHandler; }
    const Ref<CharacterAnimationBase>& CharacterAnimation() const { return _characterAnimation; }
    bool IsInteractiveNow() const;
    /// Fits the touch collider to the figure as it stands: around the mesh, or along the skeleton
    /// from its root to the tail bone. `LateUpdate` does it every so many frames when asked to.
    void FitCollider();

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

    std::string _characterName;
    std::string _dialogSpriteName;
    Ref<CharacterMovementHandler> _movementHandler;
    Ref<CharacterAnimationBase> _characterAnimation;
    Ref<Renderer> _meshRenderer;
    Ref<Node> _dragIndicator;
    ValueRange _idleAtPositionTime{10, 20};
    bool _updatingColliderSize = false;
    int _myUpdateIndex = 0;
    Ref<CapsuleCollider> _collisionCollider;
    /// Around the mesh's bounds; otherwise turned along two bones and offset by this share of the step
    /// from the tail bone to the head.
    bool _matchColliderToMesh = true;
    float _colliderHeadBoneBias = 0.5f;
    /// Without a bone of this name the tail is the skeleton's last bone.
    std::string _tailboneName;
    std::shared_ptr<FishConfigs> _fishConfigs;
    std::shared_ptr<PondConfigs> _pondConfigs;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<IAudioController> _audioController;
    /// While a screen or the tutorial's panel holds the place where characters speak.
    bool DialogIsBlocked() const;
    Ref<CharacterDialogController> _characterDialogController;
    std::vector<Vec2> _idleMarkers;
    double _nextInteractiveTime = 0;
    bool _draggingActive = false;
    PointerEventPtr _dragEvent;
    CharacterOrderPtr _activeOrder;
    std::vector<CharacterOrderPtr> _waittingOrderList;

private:
    void StartOrder(CharacterOrderPtr order);
    void FitColliderToMesh();
    void FitColliderToBones();
};

/// The places of the markers of a kind that lie in open rooms. Null when the scene has none of that kind.
std::optional<std::vector<Vec2>> AccessibleMarkers(const GlobalEntitySpawner& spawner, SceneMarkerTypes type);
/// The place of a named marker, when there is one.
std::optional<Vec2> NamedMarkerPos(const GlobalEntitySpawner& spawner, SceneMarkerTypes type,
                                   const std::string& id);

/// Makes the one character of a kind and keeps its idle places up to date as rooms open.
template <class T>
class CharacterControllerBase : public Object {
public:
    const Ref<T>& Character() const { return _character; }
    virtual SceneMarkerTypes IdleMarkerType() const = 0;

    virtual void CreateCharacter() {
        if (_character)
            return;
        _character = _characterFactory->Create();
        _character->OnCharacterCreated();
        RefreshMarkersInfo(0);
        MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &CharacterControllerBase::OnRoomUnlocked);
    }

    virtual void Cleanup() {
        if (!_character)
            return;
        _character->Cleanup();
        MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &CharacterControllerBase::OnRoomUnlocked);
        _character->GetNode().Destroy();
        _character = nullptr;
    }

    virtual void RefreshMarkersInfo(int) {
        const auto markers = AccessibleMarkers(*_globalEntitySpawner, IdleMarkerType());
        if (!markers)
            throw std::runtime_error("No idle markers found for " + _character->GetNode().Name() +
                                     " in scene");
        _character->UpdateIdleMarkers(*markers);
    }

    void OrderStayingIdle() {
        if (_character)
            _character->StayIdle(CharacterOrderPriorities::Work, std::numeric_limits<int>::max());
    }
    void CleanWorkOrders() {
        if (_character)
            _character->CleanAllOrders(CharacterOrderPriorities::Work);
    }
    void JumpToPos(Vec2 pos) {
        if (_character)
            _character->GetNode().SetPosition(pos);
    }

protected:
    void Inject(Injector& inject) override { inject(_characterFactory, _globalEntitySpawner); }
    void OnRoomUnlocked(int roomID) { RefreshMarkersInfo(roomID); }

    Ref<Factory<T>> _characterFactory;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<T> _character;
};

} // namespace game
