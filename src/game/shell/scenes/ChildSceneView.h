#pragma once

#include "game/shell/scenes/SceneContracts.h"

namespace engine {
class Button;
}

namespace game {

/// The usual base of a screen's view. The buttons named in its `close` field ask for the screen to be closed.
class ChildSceneView : public Component, public IChildSceneView {
public:
    static void Describe(Fields<ChildSceneView>& fields);

    Task<bool> Startup(CancellationToken token) override { return Completed(!token.IsCancelled()); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

protected:
    /// A class that overrides this calls it.
    void OnCreated() override;
    virtual void RequestClose() { OnCloseRequested.Raise(); }

private:
    std::vector<Ref<Button>> _closeButtons;
};

} // namespace game
