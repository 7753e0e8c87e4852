#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
}

namespace game {

class PlayerEventNodeList;
class PlayerEventStrategy;

/// The scene of a player event's tutorial: its steps, and the button that leads from the first one to the
/// event's intro. The steps speak through the first-time tutorial's panel.
class PlayerEventTutorialView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<PlayerEventTutorialView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override { GetNode().SetActive(false); }

    /// Starts the steps of the event, from where its saved progress left them.
    void InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy);

private:
    Ref<Button> _continueButton;
    Ref<PlayerEventNodeList> _nodeList;
};

/// Loads a running full event's tutorial over the pond, and unloads it when the event is done with it.
class PlayerEventTutorialViewController final : public ChildSceneControllerBase<PlayerEventTutorialView> {
public:
    std::string SceneName() const override { return "PlayerEventTutorialView"; }
    bool ShouldHideMenu() const override { return false; }

    Task<> StartUp(std::shared_ptr<PlayerEventStrategy> eventStrategy, CancellationToken token);
    /// Nothing when it is not loaded.
    Task<> TerminateSelf();
};

} // namespace game
