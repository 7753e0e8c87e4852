#pragma once

#include "game/tutorial/framework/TutorialControllerBase.h"

namespace foundation {
class AnalyticsManager;
}

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class PeloraGameData;
class PlayerEventConfig;
class PlayerEventStrategy;
class SoftGuidanceManager;
class TutorialDialogPanel;
class TutorialViewController;

/// The first-time tutorial. It starts from the saved list of steps done, records each step that ends,
/// logs the start and the end of each step once, and tells the rest of the game as steps start and end.
class TutorialNodeList final : public TutorialControllerBase {
public:
    static void Describe(Fields<TutorialNodeList>& fields);

    /// Nothing runs once every step has been done.
    void ManualStart(const Ref<TutorialDialogPanel>& dialogPanel);
    void Cleanup() override;

    bool NodeIsStarted(const std::string& nodeID) const;
    bool IfNodeShowSoftGuidance(const std::string& nodeID) const;
    /// For developers: marks every step done without ending their tasks.
    void DebugCompleteAllTutorials();
    /// The steps whose step before them is not in the list, in list order.
    std::vector<std::string> EditorCheckListChain();

protected:
    void OnNodeStartHandle(const std::string& nodeID) override;
    void OnNodeCompletedHandle(const std::string& nodeID, bool skipped) override;

private:
    void Inject(Injector& inject) override;
    void LogStartEvent(const std::string& nodeID);
    void LogEndEvent(const std::string& nodeID, bool skipped);

    Ref<PeloraGameData> _peloraGameData;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<TutorialDialogPanel> _tutorialDialogPanel;
    Ref<GuidanceTargetController> _targetController;
    Ref<SoftGuidanceManager> _softGuidanceManager;
};

/// One player event's tutorial. Its progress is kept with the event's saved configuration, it broadcasts
/// nothing of its own, and it tells the event once every step is done.
class PlayerEventNodeList final : public TutorialControllerBase {
public:
    static void Describe(Fields<PlayerEventNodeList>& fields);

    /// Hands every step the event, and activates what may run; nothing runs once every step is done.
    void InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy);
    void Cleanup() override;
    /// For scene authors: the event steps on the list's node and below it, in scene order.
    void EditorLoadChildren();

protected:
    void OnNodeStartHandle(const std::string& nodeID) override;
    void OnNodeCompletedHandle(const std::string& nodeID, bool skipped) override;

private:
    void Inject(Injector& inject) override;
    PlayerEventConfig& EventConfig() const;

    Ref<AnalyticsManager> _analyticsManager;
    Ref<GuidanceTargetController> _targetController;
    /// Whose panel the steps share.
    Ref<TutorialViewController> _tutorialViewController;
    std::shared_ptr<PlayerEventStrategy> _eventStrategy;
};

} // namespace game
