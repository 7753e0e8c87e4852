/*
 * Holds a step's settings and the two callbacks to its list, and provides the delay that begins
 * its activation.
 */
#include "game/tutorial/framework/TutorialNodeBase.h"

namespace game {

void TutorialNodeBase::Describe(Fields<TutorialNodeBase>& fields) {
    fields.Add("tutorialID", &TutorialNodeBase::_tutorialID);
    fields.Optional("previousTutorialID", &TutorialNodeBase::_previousTutorialID);
    fields.Optional("delayActiveSeconds", &TutorialNodeBase::_delayActiveSeconds);
}

// Must come before ActiveNode, since the callbacks are empty until then.
void TutorialNodeBase::InitNode(StartRequest requestStartFunc, CompleteReport reportCompleteAction) {
    _startRequestFunc = std::move(requestStartFunc);
    _reportCompleteAction = std::move(reportCompleteAction);
}

Task<> TutorialNodeBase::ActiveNode(CancellationToken token) {
    // Cancelling the token ends the wait.
    co_await Delay(_delayActiveSeconds, token);
}

} // namespace game
