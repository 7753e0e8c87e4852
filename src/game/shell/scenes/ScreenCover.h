#pragma once

#include "game/Prelude.h"

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class ISceneController;
class SceneController;
class SceneNavigationController;

/// Keeps what is drawn over the pond for the player's guidance (the guide's panel and buttons, the
/// characters' dialogue and the pointers: the screens marked `Overlay`) out of the way of a screen that
/// the player opens, which is drawn whole in their place. They come back as they were when the last such
/// screen closes. The idle hints are not among them: the book, the missions menu and the HUD's togglers
/// hide those.
///
/// A screen that the player opens is one that the menu buttons make way for. They make way for the
/// characters' words too, which are not covered by themselves. While the pointers lead the player into one
/// of those that are open, as a step of a tutorial does in the book or the crab's dig, the guidance is part
/// of that screen and stays.
class ScreenCover final : public Object, public ITickable {
public:
    void Tick() override;
    bool IsCovering() const { return _covering; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;

    void HandleChildSceneLoaded(const Ref<ISceneController>& controller);
    void HandleChildSceneUnloaded(const Ref<ISceneController>& controller);
    /// The views of the open screens that cover the overlays: none while the pointers lead into one of them.
    std::vector<Ref<Node>> CoveringViews();

    Ref<SceneNavigationController> _sceneNavigationController;
    /// Absent where a game has no pointers.
    Ref<GuidanceTargetController> _targetController;
    /// The open screens that the menu buttons make way for.
    std::vector<Ref<SceneController>> _screens;
    bool _covering = false;
};

} // namespace game
