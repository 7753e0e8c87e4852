#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace game {

class TutorialDialogPanel;
class TutorialNodeList;

/// The scene of the first-time tutorial: its steps and the dialog panel that they share.
class TutorialView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<TutorialView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override { GetNode().SetActive(false); }

    bool TutorialNodeIsStarted(const std::string& tutorialID) const;
    bool TutorialNodeIsShowSoftGuidance(const std::string& tutorialID) const;
    void DebugCompleteAllTutorials();
    const Ref<TutorialDialogPanel>& DialogPanel() const { return _dialogPanel; }

private:
    Ref<TutorialDialogPanel> _dialogPanel;
    Ref<TutorialNodeList> _tutorialNodeList;
};

/// Where the rest of the game asks whether a tutorial step is leading the player. Everything is false
/// while the tutorial is not loaded.
class TutorialViewController final : public ChildSceneControllerBase<TutorialView> {
public:
    std::string SceneName() const override { return "TutorialView"; }
    bool ShouldHideMenu() const override { return false; }

    bool TutorialIsStarted(const std::string& tutorialID) const;
    bool TutorialNodeIsShowSoftGuidance(const std::string& tutorialID) const;
    void DebugCompleteAllTutorials();
    /// Empty while the tutorial is not loaded.
    Ref<TutorialDialogPanel> DialogPanel() const;
};

} // namespace game
