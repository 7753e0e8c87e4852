#include "game/tutorial/PlayerEventTutorialView.h"

#include "engine/ui/Button.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/tutorial/TutorialNodeList.h"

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
    token.ThrowIfCancelled();
    if (const Ref<PlayerEventTutorialView> view = View())
        view->InitProcess(std::move(eventStrategy));
}

Task<> PlayerEventTutorialViewController::TerminateSelf() {
    if (IsLoaded())
        co_await UnloadView();
}

} // namespace game
