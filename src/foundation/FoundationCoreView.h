#pragma once

#include "foundation/scenes/IView.h"

namespace foundation {

/// The view that is always there and shows nothing. It turns what happens to the window into events.
class FoundationCoreView final : public Component, public IView {
public:
    static constexpr char SCENE_NAME[] = "FoundationCoreView";

    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// The window was minimised.
    Event<> OnGamePause;
    Event<> OnGameResume;
    Event<bool> OnAppFocusChange;

protected:
    void OnCreated() override;
};

} // namespace foundation
