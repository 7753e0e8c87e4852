/*
 * Loads a player event's tutorial scene, hands the event's strategy on to the node list, and keeps
 * the continue button at the right end of the tutorial dialog panel. The controller's StartUp must
 * have the view loaded before InitProcess can pass the strategy along. The view's Startup hides
 * the button, and placing it is skipped until it is active. From then on its place is worked out
 * anew in each LateUpdate from where the panel stands.
 */
#include "game/tutorial/PlayerEventTutorialView.h"

#include "engine/ui/Button.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialNodeList.h"
#include "game/tutorial/TutorialView.h"

namespace game {
namespace {

/// Binds the view's continue button, which every step of the event's tutorial is given.
class PlayerEventTutorialViewInstaller final : public Installer {
public:
    static void Describe(Fields<PlayerEventTutorialViewInstaller>& fields) {
        fields.Add("continueButton", &PlayerEventTutorialViewInstaller::_continueButton);
    }

    void InstallBindings(Context& context) override {
        context.BindInstance(_continueButton, "EventContinueButton");
    }

private:
    Ref<Button> _continueButton;
};

const RegisterComponent<PlayerEventTutorialView, PlayerEventTutorialViewInstaller> REGISTERED;

} // namespace

void PlayerEventTutorialView::Describe(Fields<PlayerEventTutorialView>& fields) {
    fields.Add("continueButton", &PlayerEventTutorialView::_continueButton);
    fields.Add("nodeList", &PlayerEventTutorialView::_nodeList);
    fields.Optional("besidePanel", &PlayerEventTutorialView::_besidePanel);
}

void PlayerEventTutorialView::Inject(Injector& inject) {
    inject.Optional(_tutorialViewController);
}

// Finds the button's bottom right corner in world units, then turns it into an anchored position.
// With a scale of 2, a panel whose top right corner is at (1000, 300) and a button of 100 by 40
// with a central pivot, the default offset puts that corner at (980, 328) and the pivot at (880,
// 368).
void PlayerEventTutorialView::LateUpdate() {
    Node& button = _continueButton->GetNode();
    const Ref<TutorialDialogPanel> panel =
        _tutorialViewController ? _tutorialViewController->DialogPanel() : Ref<TutorialDialogPanel>();
    const Ref<Node> parent = button.Parent();
    if (!panel || !parent || !button.IsActive())
        return;
    // The x scale serves for both axes, so the parent must be scaled evenly. It is divided by
    // below, hence the return at zero or less.
    const float scale = parent->WorldScale().x;
    if (scale <= 0)
        return;
    const Rect shown = panel->StandingRect();
    const Vec2 size = button.Size() * scale;
    const float bottom = panel->IsAtTop() ? shown.min.y - _besidePanel.y * scale - size.y
                                          : shown.max.y + _besidePanel.y * scale;
    const Vec2 corner{shown.max.x + _besidePanel.x * scale, bottom};
    const Rect screen = parent->WorldRect();
    const Vec2 pivot = corner + Vec2{(button.Pivot().x - 1) * size.x, button.Pivot().y * size.y};
    const Vec2 anchor = screen.min + button.AnchorMin() * screen.Size();
    const Vec2 position = (pivot - anchor) / scale;
    // Only a move that shows, so that the layout settles.
    if (glm::any(glm::greaterThan(glm::abs(position - button.AnchoredPosition()), Vec2{0.5f})))
        button.SetAnchoredPosition(position);
}

Task<bool> PlayerEventTutorialView::Startup(CancellationToken) {
    _continueButton->GetNode().SetActive(false);
    co_return true;
}

void PlayerEventTutorialView::InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy) {
    Log::Info("PlayerEventTutorialView::InitProcess");
    _nodeList->InitProcess(std::move(eventStrategy));
}

Task<> PlayerEventTutorialView::CleanupSelf() {
    if (_nodeList)
        _nodeList->Cleanup();
    co_return;
}

Task<> PlayerEventTutorialViewController::StartUp(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                                                  CancellationToken token) {
    Log::Info("PlayerEventTutorialViewController::StartUp");
    co_await LoadView(token);
    // Cancellation during the load ends the task here, before the steps are started.
    token.ThrowIfCancelled();
    if (const Ref<PlayerEventTutorialView> view = View())
        view->InitProcess(std::move(eventStrategy));
}

Task<> PlayerEventTutorialViewController::TerminateSelf() {
    if (IsLoaded())
        co_await UnloadView();
}

} // namespace game
