#pragma once

#include "engine/render/Sprite.h"
#include "game/tutorial/framework/TutorialNodeBase.h"

namespace foundation {
class AnalyticsManager;
class IAudioController;
class ILocalisationProvider;
class ISceneLoader;
} // namespace foundation

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class CameraController;
class LandingPlaces;
class MapViewController;
class TutorialDialogPanel;
class TutorialViewController;

/// The base of every step of the game's tutorials: it waits for the pond to be in view, speaks through the
/// shared dialog panel, moves the camera onto what the step is about, and ends with a report, a message and
/// a sound.
///
/// A step's `ActiveNode` awaits this one first, checks what it needs, asks its list to start, and then runs
/// its start-up without awaiting it, passing `_cancellationToken` to every wait. A step that cannot run
/// calls `CompleteTutorial(true)`. Its `Cleanup` calls this one first.
class TutorialNode : public TutorialNodeBase {
public:
    static void Describe(Fields<TutorialNode>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;
    /// Whether idle hints may show while this step leads the player.
    bool ShowSoftGuidance() const { return _showSoftGuidance; }

protected:
    /// The hurry step and the event steps do without it.
    virtual bool ShouldLogSceneAnalytics() const { return true; }
    virtual void CompleteTutorial(bool skipped = false);

    /// Shows the step's texts; ends when the panel shows. What the guide says asks the player to press
    /// something, so it waits for the camera to rest from a move of its own, as a look at a new egg.
    Task<> ShowDialog(CancellationToken token, std::vector<std::string> instructionArgs = {});
    /// Moves the camera onto the point and back to the player's control once the move is over. A step that
    /// ends before the move begins moves nothing, and one that ends during it still gives the player
    /// their pan and zoom back. A look of the step's own that is still under way gives way to a new one.
    /// Where the guide's panel is still coming in, it waits unseen until the view has come to rest, and then
    /// comes in with her words, so that what she asks for does not move as the player reaches for it.
    Task<> PanAndZoomCamera(Vec2 panPosition, CancellationToken token, float seconds = 1);
    Task<> WaitForMap();
    /// Until the camera has done moving of its own accord, as it does to look at a new egg and then to zoom
    /// back, so that what is in view is judged from where the view comes to rest.
    Task<> WaitForCameraAtRest(CancellationToken token);
    /// Until the moves that the camera makes on its own have all but ended, as it judges.
    Task<> WaitForCameraToSettle(CancellationToken token);
    /// On the screen and clear of the panel through which the steps speak.
    bool IsInClearView(Vec2 worldPosition) const;
    /// The whole area is on the screen, and clear of the panel and of the HUD, so that it can be pressed.
    bool IsInClearView(Rect worldArea) const;

    CancellationToken _cancellationToken() const { return _cancellationTokenSource.Token(); }

    std::string _characterKey;
    std::string _instructionKey;
    std::string _dialogKey;
    SpritePtr _characterSprite;
    float _cameraZoomValue = 1;
    bool _showSoftGuidance = true;

    Ref<TutorialViewController> _tutorialViewController;
    Ref<GuidanceTargetController> _targetController;
    Ref<CameraController> _cameraController;
    Ref<LandingPlaces> _landingPlaces;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<ISceneLoader> _sceneLoader;
    Ref<IAudioController> _audioController;
    Ref<MapViewController> _mapViewController;
    CancellationSource _cancellationTokenSource;
    /// The step's texts as the panel last showed or was to show them, and whether a look holds the panel
    /// back unseen.
    struct Words {
        std::string character;
        std::string instruction;
        std::string dialog;
    };
    std::optional<Words> _words;
    bool _wordsHeld = false;
    /// The step's looks at what it points at: the last one begun, and whether one is under way. Shared
    /// with the looks themselves, which may end after the step.
    struct Looks {
        int latest = 0;
        bool underWay = false;
    };
    std::shared_ptr<Looks> _looks = std::make_shared<Looks>();

    /// A step that overrides it calls this one first.
    void Inject(Injector& inject) override;
    /// The panel of the loaded tutorial view; every step shares it.
    Ref<TutorialDialogPanel> DialogPanel() const;
};

} // namespace game
