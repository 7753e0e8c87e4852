/*
 * Drives a chain of tutorial steps through the states Inactive, Active, Started and Completed.
 * InitTutorialList records a state for each step, and RefreshPotentialNodes activates those whose
 * predecessor is completed. An activated step calls back to ask for its start and to report its
 * end, and each end triggers another refresh, which moves the chain on.
 */
#include "game/tutorial/framework/TutorialControllerBase.h"

namespace game {

void TutorialControllerBase::Describe(Fields<TutorialControllerBase>& fields) {
    fields.Optional("nodes", &TutorialControllerBase::_nodeList);
}

void TutorialControllerBase::InitTutorialList(const OrderedSet<std::string>& finishedTutorialList) {
    _nodeStatesDict.clear();
    for (const Ref<TutorialNodeBase>& node : _nodeList)
        if (node) {
            const std::string& id = node->TutorialID();
            _nodeStatesDict.emplace_back(id, finishedTutorialList.contains(id) ? TutorialStates::Completed
                                                                               : TutorialStates::Inactive);
        }
    RefreshPotentialNodes();
}

TutorialStates TutorialControllerBase::StateOf(const std::string& nodeID) const {
    for (const auto& [id, state] : _nodeStatesDict)
        if (id == nodeID)
            return state;
    return TutorialStates::Inactive;
}

// An identifier that the list does not have is ignored, not added.
void TutorialControllerBase::SetState(const std::string& nodeID, TutorialStates state) {
    for (auto& [id, recorded] : _nodeStatesDict)
        if (id == nodeID) {
            recorded = state;
            return;
        }
}

Ref<TutorialNodeBase> TutorialControllerBase::ActiveNodeOf(const std::string& nodeID) const {
    const auto found = _activeNodes.find(nodeID);
    return found == _activeNodes.end() ? Ref<TutorialNodeBase>{} : found->second;
}

// Works in two passes, so whatever is held back is hidden before any step is activated. With A
// completed, B after A, C after B, and D with no predecessor, B and D become candidates while A
// and C are hidden. A predecessor missing from the list counts as Inactive and holds its step
// back.
void TutorialControllerBase::RefreshPotentialNodes() {
    std::vector<Ref<TutorialNodeBase>> candidates;
    for (const Ref<TutorialNodeBase>& node : _nodeList) {
        if (!node)
            continue;
        const std::string& previous = node->PreviousTutorialID();
        const bool heldBack = StateOf(node->TutorialID()) == TutorialStates::Completed ||
                              (!previous.empty() && StateOf(previous) != TutorialStates::Completed);
        if (heldBack)
            node->GetNode().SetActive(false);
        else
            candidates.push_back(node);
    }
    const Ref<TutorialControllerBase> self(this);
    for (const Ref<TutorialNodeBase>& node : candidates) {
        const std::string id = node->TutorialID();
        // Every completion refreshes the whole list, so steps already running must be left alone
        // here.
        if (_activeNodes.contains(id))
            continue;
        // Registered and given its callbacks before activation, because the running step looks to
        // both.
        _activeNodes.emplace(id, node);
        // The callbacks end with this list: a step that outlives it asks and reports into nothing.
        node->InitNode(
            [self](const std::string& nodeID) { return self && self->NodeStartRequestFunc(nodeID); },
            [self](const std::string& nodeID, bool skipped) {
                if (self)
                    self->OnNodeCompletedHandle(nodeID, skipped);
            });
        node->GetNode().SetActive(true);
        node->ActiveNode(DestroyToken()).Forget();
        // Setting this after ActiveNode cannot overwrite Started, since the activation waits on
        // the frame loop before it goes on.
        SetState(id, TutorialStates::Active);
    }
}

// Refuses a step that is itself the first Started entry in list order, then lets
// ExtraNodeStartRequest decide.
bool TutorialControllerBase::NodeStartRequestFunc(const std::string& nodeID) {
    const auto firstStarted = std::ranges::find_if(
        _nodeStatesDict, [](const auto& entry) { return entry.second == TutorialStates::Started; });
    if (firstStarted != _nodeStatesDict.end() && firstStarted->first == nodeID)
        return false;
    if (!ExtraNodeStartRequest(nodeID))
        return false;
    OnNodeStartHandle(nodeID);
    return true;
}

void TutorialControllerBase::OnNodeStartHandle(const std::string& nodeID) {
    SetState(nodeID, TutorialStates::Started);
}

void TutorialControllerBase::OnNodeCompletedHandle(const std::string& nodeID, bool) {
    // The state comes first, because the refresh below reads it to release the successors. The
    // node is hidden while the map can still find it.
    SetState(nodeID, TutorialStates::Completed);
    if (const Ref<TutorialNodeBase> node = ActiveNodeOf(nodeID))
        node->GetNode().SetActive(false);
    _activeNodes.erase(nodeID);
    RefreshPotentialNodes();
}

void TutorialControllerBase::Cleanup() {
    // A copy: a step's clean-up may end it.
    const auto active = _activeNodes;
    for (const auto& [id, node] : active)
        if (node)
            node->Cleanup();
}

} // namespace game
