#pragma once

#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/characters/CharacterEntityBase.h"

namespace game {

class DecorSlotEntity;
class DecorSlotEntityPool;
class PlayerLevelManager;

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
    std::string GetRandomTalkingTip();
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    /// Where it waits for a new player, once the scene's markers are known.
    std::optional<Vec2> PostPosition;

private:
    void Inject(Injector& inject) override;

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<PlayerLevelManager> _levelManager;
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
