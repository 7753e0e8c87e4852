#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
}

namespace game {

class PlayerEventNodeList;
class PlayerEventStrategy;
class TutorialViewController;

/// The scene of a player event's tutorial: its steps, and the button that leads from the first one to the
/// event's intro. The steps speak through the first-time tutorial's panel, and the button stands over the
/// panel's right end wherever the panel stands.
class PlayerEventTutorialView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<PlayerEventTutorialView>& fields);
    PlayerEventTutorialView() { PlacesOnlyWhatIsDrawn(); }

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override { GetNode().SetActive(false); }

    /// Starts the steps of the event, from where its saved progress left them.
    void InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy);

private:
    void Inject(Injector& inject) override;
    void LateUpdate() override;

    Ref<Button> _continueButton;
    Ref<PlayerEventNodeList> _nodeList;
    /// From the top right corner of the panel to the bottom right corner of the button, in the units of
    /// the design; below the panel's bottom right corner while the panel stands at the top.
    Vec2 _besidePanel{-10, 14};
    /// Absent without the first-time tutorial's scene, whose panel the steps speak through.
    Ref<TutorialViewController> _tutorialViewController;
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
