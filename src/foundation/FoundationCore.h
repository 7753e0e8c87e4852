#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class AnalyticsManager;
class FoundationCoreView;
class FoundationUserData;
class ILocalisationProvider;
class ISceneLoader;

/// Starts the foundation's services. Both steps are run again on every restart of the game.
class FoundationCore final : public Object {
public:
    /// Before the login: opens the core view, and loads the settings and the texts that the login needs.
    Task<> InitialiseAsync();
    /// After the login: loads the rest of the texts.
    Task<> StartGame(CancellationToken token = {});
    /// True from the first finished `StartGame` on.
    bool IsCoreRunning() const { return _isRunning; }

    /// The window gained (true) or lost the focus. Raised once the core view exists.
    Event<bool> OnAppFocusChange;

protected:
    void Inject(Injector& inject) override;

private:
    Task<Ref<FoundationCoreView>> GetOrCreateFoundationCoreView();
    void BubbleOnAppFocusChange(bool isFocused);
    void SendOnGameBackgroundEvent();

    Ref<ISceneLoader> _sceneLoader;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<FoundationUserData> _foundationUserData;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<FoundationCoreView> _coreView;
    bool _isRunning = false;
};

} // namespace foundation
