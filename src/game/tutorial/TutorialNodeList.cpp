/*
 * Keeps the progress of two kinds of tutorial list on top of TutorialControllerBase, which decides
 * which steps may run. The first-time list stores finished steps and sent analytics names in the
 * saved game data, the player event's list in the event's configuration. Both start by passing the
 * finished steps to InitTutorialList. Afterwards the base calls the start and completion handlers,
 * which let the base change the state first, then log through LogOnce and store the result.
 */
#include "game/tutorial/TutorialNodeList.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialNode.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/steps/EventSteps.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialNodeList, PlayerEventNodeList> REGISTERED;

/// Records an analytics event once: `sent` remembers the names, across restarts.
void LogOnce(IDSet& sent, AnalyticsManager& analytics, const std::string& nodeID, const std::string& name,
             EventParameters parameters) {
    // The name is remembered before the event goes out, and a name already present ends the call.
    // For a step A that starts and then completes, TutorialStart_A is sent at the start, and the
    // second attempt on completion stops here.
    if (!sent.insert(name))
        return;
    Log::Info("Tutorial {}, log analytics event event name {}", nodeID, name);
    if (parameters.empty())
        analytics.LogEvent(name);
    else
        analytics.LogEvent(name, std::move(parameters));
}

} // namespace

void TutorialNodeList::Describe(Fields<TutorialNodeList>& fields) {
    fields.Include<TutorialControllerBase>();
}

// The two optional references may stay empty, so each use tests them first; the save data and
// analytics are used untested.
void TutorialNodeList::Inject(Injector& inject) {
    inject(_peloraGameData, _analyticsManager);
    inject.Optional(_targetController);
    inject.Optional(_softGuidanceManager);
}

void TutorialNodeList::ManualStart(const Ref<TutorialDialogPanel>& dialogPanel) {
    // Kept before the check below, so that Cleanup can hide the panel even when no step runs.
    _tutorialDialogPanel = dialogPanel;
    TutorialDataBucket& bucket = _peloraGameData->tutorialData;
    if (bucket.allComplete) {
        GetNode().SetActive(false);
        return;
    }
    InitTutorialList(bucket.completeList);
}

// The base runs first, so a listener to the broadcast that calls NodeIsStarted already gets true
// for this step.
void TutorialNodeList::OnNodeStartHandle(const std::string& nodeID) {
    TutorialControllerBase::OnNodeStartHandle(nodeID);
    LogStartEvent(nodeID);
    MessagePost::Broadcast(MessageIDs::OnTutorialStarted, nodeID);
    if (_softGuidanceManager)
        _softGuidanceManager->UpdateTutorialAllowing(IfNodeShowSoftGuidance(nodeID));
}

// The base activates the successors before progress is saved here. That does not let a successor
// start early, because its activation waits on the frame loop first.
void TutorialNodeList::OnNodeCompletedHandle(const std::string& nodeID, bool skipped) {
    TutorialControllerBase::OnNodeCompletedHandle(nodeID, skipped);
    // A step may complete without ever having started, when it is skipped. Logging the start here
    // gives every end event a start event; for a step that did start, LogOnce drops the repeat.
    LogStartEvent(nodeID);
    LogEndEvent(nodeID, skipped);
    TutorialDataBucket& bucket = _peloraGameData->tutorialData;
    bucket.CompleteTutorial(nodeID);
    // Compares counts, not identifiers: with eight entries in the list, the tutorial is marked
    // complete when the saved list holds eight.
    if (bucket.completeList.size() == Nodes().size())
        bucket.MarkAllTutorialsCompleted();
    // Sent last, so that listeners find the saved progress already updated.
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, nodeID);
}

void TutorialNodeList::LogStartEvent(const std::string& nodeID) {
    LogOnce(_peloraGameData->tutorialData.sentAnalyticEvents, *_analyticsManager, nodeID,
            "TutorialStart_" + nodeID, {});
}

void TutorialNodeList::LogEndEvent(const std::string& nodeID, bool skipped) {
    LogOnce(_peloraGameData->tutorialData.sentAnalyticEvents, *_analyticsManager, nodeID,
            "TutorialEnd_" + nodeID, {{"Skipped", std::string(skipped ? "True" : "False")}});
}

// The steps let go first, while the panel and the guidance they share are still in place. The
// panel is empty if ManualStart has not run.
void TutorialNodeList::Cleanup() {
    TutorialControllerBase::Cleanup();
    if (_tutorialDialogPanel)
        _tutorialDialogPanel->HideDialog(true);
    if (_targetController)
        _targetController->SetGuidanceTargets();
}

bool TutorialNodeList::NodeIsStarted(const std::string& nodeID) const {
    return !_peloraGameData->tutorialData.allComplete && StateOf(nodeID) == TutorialStates::Started;
}

// Answers for a step from its activation on, not only once it is started. A step that is not
// active, or is not a TutorialNode, gives an empty reference and so false.
bool TutorialNodeList::IfNodeShowSoftGuidance(const std::string& nodeID) const {
    if (_peloraGameData->tutorialData.allComplete)
        return false;
    const Ref<TutorialNode> node = ActiveNodeOf(nodeID).As<TutorialNode>();
    return node && node->ShowSoftGuidance();
}

// Sets the states directly instead of going through OnNodeCompletedHandle, so no successor is
// activated on the way and no analytics event is logged.
void TutorialNodeList::DebugCompleteAllTutorials() {
    TutorialDataBucket& bucket = _peloraGameData->tutorialData;
    if (bucket.allComplete)
        return;
    for (const Ref<TutorialNodeBase>& node : Nodes()) {
        if (!node || StateOf(node->TutorialID()) == TutorialStates::Completed)
            continue;
        bucket.CompleteTutorial(node->TutorialID());
        SetState(node->TutorialID(), TutorialStates::Completed);
        MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, node->TutorialID());
    }
    bucket.MarkAllTutorialsCompleted();
    // Steps that were running are still among the active ones, since only their states changed
    // above; this is what makes them let go.
    Cleanup();
}

// Changes the scene as it checks: the direct children are hidden, then each step of the list is
// shown. For A, B after A, and C after a missing X, the result holds only C. A step with no
// predecessor is never reported.
std::vector<std::string> TutorialNodeList::EditorCheckListChain() {
    for (const Ref<Node>& child : GetNode().Children())
        child->SetActive(false);
    std::vector<std::string> broken;
    for (const Ref<TutorialNodeBase>& node : Nodes()) {
        if (!node)
            continue;
        node->GetNode().SetActive(true);
        const std::string& previous = node->PreviousTutorialID();
        const bool known = std::ranges::any_of(Nodes(), [&](const Ref<TutorialNodeBase>& other) {
            return other && other->TutorialID() == previous;
        });
        if (!previous.empty() && !known)
            broken.push_back(node->TutorialID());
    }
    return broken;
}

// A player event's list.

void PlayerEventNodeList::Describe(Fields<PlayerEventNodeList>& fields) {
    fields.Include<TutorialControllerBase>();
}

void PlayerEventNodeList::Inject(Injector& inject) {
    inject(_analyticsManager);
    inject.Optional(_targetController);
    inject.Optional(_tutorialViewController);
}

// Valid only after InitProcess has stored the strategy. The result is a reference, so the handlers
// write progress straight into the event's configuration.
PlayerEventConfig& PlayerEventNodeList::EventConfig() const {
    return *_eventStrategy->EventConfig();
}

void PlayerEventNodeList::InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy) {
    Log::Info("Init Player Event Tutorials");
    _eventStrategy = std::move(eventStrategy);
    PlayerEventConfig& config = EventConfig();
    // Both sets are created here when absent, because the start and completion handlers
    // dereference them without a test.
    if (!config.completedTutorials)
        config.completedTutorials = IDSet{};
    if (!config.sentAnalyticsEvents)
        config.sentAnalyticsEvents = IDSet{};
    Log::Info("Player Event Tutorial Step {} of {}", config.completedTutorials->size(), Nodes().size());
    // A list without steps also ends here, as zero equals zero; OnTutorialCompleteHandle is not
    // called on this path.
    if (config.completedTutorials->size() == Nodes().size()) {
        GetNode().SetActive(false);
        return;
    }
    // Every step gets the event before InitTutorialList, which activates the first ones. Entries
    // of another type are passed over.
    for (const Ref<TutorialNodeBase>& node : Nodes())
        if (const Ref<PlayerEventTutorialNode> step = node.As<PlayerEventTutorialNode>())
            step->InitProcess(_eventStrategy);
    InitTutorialList(*config.completedTutorials);
}

void PlayerEventNodeList::OnNodeStartHandle(const std::string& nodeID) {
    TutorialControllerBase::OnNodeStartHandle(nodeID);
    PlayerEventConfig& config = EventConfig();
    LogOnce(*config.sentAnalyticsEvents, *_analyticsManager, nodeID, "TutorialStart_" + nodeID,
            {{"EventID", config.eventID}});
}

void PlayerEventNodeList::OnNodeCompletedHandle(const std::string& nodeID, bool skipped) {
    TutorialControllerBase::OnNodeCompletedHandle(nodeID, skipped);
    PlayerEventConfig& config = EventConfig();
    // Covers a step that completes without having started, as in the first-time list.
    LogOnce(*config.sentAnalyticsEvents, *_analyticsManager, nodeID, "TutorialStart_" + nodeID,
            {{"EventID", config.eventID}});
    LogOnce(*config.sentAnalyticsEvents, *_analyticsManager, nodeID, "TutorialEnd_" + nodeID,
            {{"EventID", config.eventID}, {"Skipped", std::string(skipped ? "True" : "False")}});
    config.completedTutorials->insert(nodeID);
    // Checked by identifier, with an empty entry counting as done: for A, an empty entry and B,
    // the event is told once A and B are both stored.
    const bool allDone = std::ranges::all_of(Nodes(), [&](const Ref<TutorialNodeBase>& node) {
        return !node || config.completedTutorials->contains(node->TutorialID());
    });
    if (allDone)
        _eventStrategy->OnTutorialCompleteHandle();
}

void PlayerEventNodeList::Cleanup() {
    TutorialControllerBase::Cleanup();
    // The panel belongs to the first-time tutorial's scene, so it is looked up at this moment and
    // is empty while that scene is not loaded.
    if (const Ref<TutorialDialogPanel> panel =
            _tutorialViewController ? _tutorialViewController->DialogPanel() : Ref<TutorialDialogPanel>())
        panel->HideDialog(true);
    if (_targetController)
        _targetController->SetGuidanceTargets();
}

void PlayerEventNodeList::EditorLoadChildren() {
    // Cleared first, so that loading again does not list a step twice. Hidden steps are included
    // in the search.
    _nodeList.clear();
    for (const Ref<PlayerEventTutorialNode>& step :
         GetNode().GetAllInChildren<PlayerEventTutorialNode>(Inactive::Include))
        _nodeList.emplace_back(step);
}

} // namespace game
