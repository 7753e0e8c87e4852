#pragma once

#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/characters/CharacterEntityBase.h"

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class DecorSlotEntity;
class DecorSlotEntityPool;
class PlayerLevelManager;
class SoftGuidanceViewController;

/// The pond's host, who shows the new player around, says a tip when tapped, and gathers the ready
/// yields of the decorations that it is dragged past.
class TutorialCharacterEntity final : public CharacterEntityBase, public ITouchTarget {
public:
    static constexpr float COLLECT_YIELD_RADIUS = 5;
    static constexpr char CHARACTER_NAME[] = "Bryony";
    /// Where the host stands by the first pot, for a new player.
    static constexpr char POST_MARKER[] = "TutorialFoodPotRight";
    static constexpr char START_MARKER[] = "TutorialStart";
    static constexpr float POST_IDLE_SECONDS = 1000;

    static void Describe(Fields<TutorialCharacterEntity>& fields);

    void AppendDefaultOrders() override;
    bool IsAcceptingDrags(const PointerEventPtr& event) override {
        return CharacterEntityBase::IsAcceptingDrags(event);
    }
    void OnTap(const PointerEventPtr& event) override;
    /// It answers a tap with a tip, which it can't give while the tutorial's panel or a screen shows: a tap
    /// then goes to what lies beneath, though a drag still moves it.
    bool LetsTapsThrough() const override { return LetsPressesThrough() || DialogIsBlocked(); }
    std::string GetRandomTalkingTip();
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    /// Where it waits for a new player, once the scene's markers are known.
    std::optional<Vec2> PostPosition;

    /// Where to stand for `wanted`: there, unless that would cover what the tutorial points at in the
    /// pond, or what an idle hint is about; then the nearest place beside it.
    Vec2 ClearOfPointed(Vec2 wanted) const;

    /// How often, in seconds, the guide looks whether it stands on what is pointed at.
    static constexpr float STAND_ASIDE_CHECK = 0.5f;

private:
    void Inject(Injector& inject) override;
    void Update() override;
    /// A guide that is idle on what the tutorial points at swims aside, so that the player sees it and
    /// can press it. Busy with a step, it stays where the step put it: presses go through it then.
    void StandAside();
    /// What is pointed at in the pond, in world units: the targets of the tutorial's pointers, and the
    /// thing that the idle hint is about.
    std::vector<Vec2> PointedWorldPoints() const;

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<PlayerLevelManager> _levelManager;
    Ref<GuidanceTargetController> _targetController;
    Ref<SoftGuidanceViewController> _idleHint;
    float _untilStandAsideCheck = 0;
    std::optional<std::vector<Ref<DecorSlotEntity>>> _decorSlotList;
    std::vector<std::string> _talkingTips;
    std::deque<std::string> _shuffledTalkingTips;
    std::string _lastTalkingTip;
};

/// Makes the host and sends it where the tutorial wants it.
class TutorialCharacterController final : public CharacterControllerBase<TutorialCharacterEntity> {
public:
    SceneMarkerTypes IdleMarkerType() const override { return SceneMarkerTypes::TurtleIdle; }
    void CreateCharacter() override;
    /// Walks to the marker, faces the point and talks until the step cleans the orders away. Nothing
    /// happens when there is no such marker.
    void RunTutorialSequence(SceneMarkerTypes targetSceneMarkerType, const std::string& targetSceneMarkerID,
                             Vec2 facePos, std::vector<std::string> talkingAnims);
};

} // namespace game
