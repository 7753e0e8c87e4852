/*
 * Ties the first-time tutorial's scene to the rest of the game. The view starts the dialog panel
 * and then the list of steps, and takes them down in the opposite order. The controller passes
 * questions to the view if one is loaded, and the view passes them to the list.
 */
#include "game/tutorial/TutorialView.h"

#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialNodeList.h"

namespace game {
namespace {

const RegisterComponent<TutorialView> REGISTERED;

} // namespace

void TutorialView::Describe(Fields<TutorialView>& fields) {
    fields.Add("dialogPanel", &TutorialView::_dialogPanel);
    fields.Add("nodeList", &TutorialView::_tutorialNodeList);
}

Task<bool> TutorialView::Startup(CancellationToken token) {
    // Awaited before the list starts, because ManualStart may activate steps that use this panel.
    co_await _dialogPanel->Startup(token);
    _tutorialNodeList->ManualStart(_dialogPanel);
    co_return true;
}

// The list goes first: its clean-up still hides the dialog through the panel. Either reference may
// be empty here.
Task<> TutorialView::CleanupSelf() {
    if (_tutorialNodeList)
        _tutorialNodeList->Cleanup();
    if (_dialogPanel)
        _dialogPanel->Cleanup();
    co_return;
}

bool TutorialView::TutorialNodeIsStarted(const std::string& tutorialID) const {
    return _tutorialNodeList && _tutorialNodeList->NodeIsStarted(tutorialID);
}

bool TutorialView::TutorialNodeIsShowSoftGuidance(const std::string& tutorialID) const {
    return _tutorialNodeList && _tutorialNodeList->IfNodeShowSoftGuidance(tutorialID);
}

void TutorialView::DebugCompleteAllTutorials() {
    if (_tutorialNodeList)
        _tutorialNodeList->DebugCompleteAllTutorials();
}

bool TutorialViewController::TutorialIsStarted(const std::string& tutorialID) const {
    // The reference is fetched once and held, so the test and the call concern the same view.
    const Ref<TutorialView> view = View();
    return view && view->TutorialNodeIsStarted(tutorialID);
}

bool TutorialViewController::TutorialNodeIsShowSoftGuidance(const std::string& tutorialID) const {
    const Ref<TutorialView> view = View();
    return view && view->TutorialNodeIsShowSoftGuidance(tutorialID);
}

void TutorialViewController::DebugCompleteAllTutorials() {
    if (const Ref<TutorialView> view = View())
        view->DebugCompleteAllTutorials();
}

Ref<TutorialDialogPanel> TutorialViewController::DialogPanel() const {
    const Ref<TutorialView> view = View();
    return view ? view->DialogPanel() : Ref<TutorialDialogPanel>{};
}

} // namespace game
