#include "game/tutorial/TutorialNodeList.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialNode.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialNodeList> REGISTERED;

} // namespace

void TutorialNodeList::Describe(Fields<TutorialNodeList>& fields) {
    fields.Include<TutorialControllerBase>();
}

void TutorialNodeList::Inject(Injector& inject) {
    inject(_peloraGameData, _analyticsManager);
    inject.Optional(_targetController);
    inject.Optional(_softGuidanceManager);
}

void TutorialNodeList::ManualStart(const Ref<TutorialDialogPanel>& dialogPanel) {
    _tutorialDialogPanel = dialogPanel;
    TutorialDataBucket& bucket = _peloraGameData->tutorialData;
    if (bucket.allComplete) {
        GetNode().SetActive(false);
        return;
    }
    InitTutorialList(bucket.completeList);
}

void TutorialNodeList::OnNodeStartHandle(const std::string& nodeID) {
    TutorialControllerBase::OnNodeStartHandle(nodeID);
    LogStartEvent(nodeID);
    MessagePost::Broadcast(MessageIDs::OnTutorialStarted, nodeID);
    if (_softGuidanceManager)
        _softGuidanceManager->UpdateTutorialAllowing(IfNodeShowSoftGuidance(nodeID));
}

void TutorialNodeList::OnNodeCompletedHandle(const std::string& nodeID, bool skipped) {
    TutorialControllerBase::OnNodeCompletedHandle(nodeID, skipped);
    LogStartEvent(nodeID);
    LogEndEvent(nodeID, skipped);
    TutorialDataBucket& bucket = _peloraGameData->tutorialData;
    bucket.CompleteTutorial(nodeID);
    if (bucket.completeList.size() == Nodes().size())
        bucket.MarkAllTutorialsCompleted();
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, nodeID);
}

void TutorialNodeList::LogStartEvent(const std::string& nodeID) {
    const std::string name = "TutorialStart_" + nodeID;
    if (!_peloraGameData->tutorialData.sentAnalyticEvents.insert(name))
        return;
    Log::Info("Tutorial {}, log analytics event event name {}", nodeID, name);
    _analyticsManager->LogEvent(name);
}

void TutorialNodeList::LogEndEvent(const std::string& nodeID, bool skipped) {
    const std::string name = "TutorialEnd_" + nodeID;
    if (!_peloraGameData->tutorialData.sentAnalyticEvents.insert(name))
        return;
    Log::Info("Tutorial {}, log analytics event event name {}", nodeID, name);
    _analyticsManager->LogEvent(name, {{"Skipped", std::string(skipped ? "True" : "False")}});
}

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

bool TutorialNodeList::IfNodeShowSoftGuidance(const std::string& nodeID) const {
    if (_peloraGameData->tutorialData.allComplete)
        return false;
    const Ref<TutorialNode> node = ActiveNodeOf(nodeID).As<TutorialNode>();
    return node && node->ShowSoftGuidance();
}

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
    Cleanup();
}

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

} // namespace game
