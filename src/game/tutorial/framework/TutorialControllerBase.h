#pragma once

#include "engine/data/OrderedSet.h"
#include "game/tutorial/framework/TutorialNodeBase.h"

namespace game {

/// Runs a list of tutorial steps as a chain: every step whose step before it is done is activated, and
/// several may be at once. It saves, shows and broadcasts nothing; the lists of the game add that.
class TutorialControllerBase : public Component {
public:
    static void Describe(Fields<TutorialControllerBase>& fields);

    /// Sets every step's state from the identifiers of those done, and activates what may run.
    void InitTutorialList(const OrderedSet<std::string>& finishedTutorialList);
    /// Tells every active step to let go; their states stay, and no task is cancelled.
    virtual void Cleanup();

    /// `Inactive` for an identifier that the list does not have.
    TutorialStates StateOf(const std::string& nodeID) const;
    const std::vector<Ref<TutorialNodeBase>>& Nodes() const { return _nodeList; }

protected:
    /// Hides what may not run, and activates what may and is not active yet.
    void RefreshPotentialNodes();
    virtual bool ExtraNodeStartRequest(const std::string&) { return true; }
    /// Overrides call the base first.
    virtual void OnNodeStartHandle(const std::string& nodeID);
    /// Overrides call the base first: the successors are active when it returns.
    virtual void OnNodeCompletedHandle(const std::string& nodeID, bool skipped);

    void SetState(const std::string& nodeID, TutorialStates state);
    bool IsActiveNode(const std::string& nodeID) const { return _activeNodes.contains(nodeID); }
    Ref<TutorialNodeBase> ActiveNodeOf(const std::string& nodeID) const;

    std::vector<Ref<TutorialNodeBase>> _nodeList;

private:
    bool NodeStartRequestFunc(const std::string& nodeID);

    /// In the order of the list.
    std::vector<std::pair<std::string, TutorialStates>> _nodeStatesDict;
    std::map<std::string, Ref<TutorialNodeBase>> _activeNodes;
};

} // namespace game
