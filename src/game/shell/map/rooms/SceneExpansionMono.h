#pragma once

#include "game/Prelude.h"

namespace engine {
class Collider;
class RigRenderer;
} // namespace engine

namespace game {

class SceneExpansionManager;
class SceneRoomColliderMono;

/// What covers one closed room: the blockers, and the weed that grows over them and clears away
/// when the room opens. The weed lies under the blockers, so that it goes with them.
struct SceneExpansionInfo {
    static void Describe(Fields<SceneExpansionInfo>& fields);

    std::vector<Ref<Collider>> ExpansionColliderList;
    std::vector<Ref<RigRenderer>> SeaweedSkeletonList;
};

/// Shows the rooms opening: tints the weed of closed rooms and clears it away.
class SceneExpansionMono final : public Component {
public:
    static constexpr int TINT_UNLOCKED = 0;
    static constexpr int TINT_READY = 1;
    static constexpr int TINT_LOCKED = 2;

    static void Describe(Fields<SceneExpansionMono>& fields);

    void StartUp();
    void SetExpansionTint(int roomID, int tintLevel, bool fadeOverTime);
    /// Only a room opened during play clears its weed with an animation.
    Task<> UnlockRoom(int roomID, bool animated);
    /// Whether the weed of a room that has just opened is still clearing away, over what lies in it.
    bool IsClearingWeed() const { return _clearing > 0; }
    /// Throws for a room without an entry.
    Vec2 GetRoomColliderCenter(int roomID) const;

    Task<> ClearSeaweedAsync(Ref<RigRenderer> skeletonAnimation);
    Task<> FadeExpansionTintAsync(Ref<RigRenderer> skeleton, Color start, Color end);

    const std::vector<SceneExpansionInfo>& ExpansionInfos() const { return _expansionInfoArray; }

private:
    void Inject(Injector& inject) override { inject(_expansionManager); }
    const SceneExpansionInfo& InfoOf(int roomID) const;

    Ref<Node> _expansionTransform;
    std::vector<SceneExpansionInfo> _expansionInfoArray;
    Ref<SceneRoomColliderMono> _sceneRoomCollider;
    Ref<SceneExpansionManager> _expansionManager;
    float _tintFadeDuration = 1;
    Color _defaultTint;
    Color _unlockedTint;
    Color _readyToUnlockTint;
    Color _lockedTint;
    /// The rooms whose weed is clearing now.
    int _clearing = 0;
};

} // namespace game
