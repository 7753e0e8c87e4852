#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/scenes/SceneController.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class PeloraGameData;

/// A page that tells a brand-new player that the game is still growing, and waits for them to accept.
class EarlyAccessView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<EarlyAccessView>& fields);

    Task<bool> Startup(CancellationToken token) override { return Completed(!token.IsCancelled()); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    void SetTexts(const std::string& title, const std::string& description);
    /// The accept button; the back button does the same.
    void Accept() { _isCloseRequested = true; }
    Task<> WaitUntilCloseRequestedAsync(CancellationToken token);

private:
    void OnCreated() override;

    Ref<Label> _title;
    Ref<Label> _description;
    Ref<Button> _acceptButton;
    bool _isCloseRequested = false;
};

class EarlyAccessController final : public SceneControllerBase<EarlyAccessView>, public IBackButtonConsumer {
public:
    std::string SceneName() const override { return "EarlyAccessView"; }
    Task<> UnloadView() override;
    void HandleBackButtonPressed() override;

    /// Shows the notice to a player who has never played, and ends when they have accepted it. For anyone
    /// else it ends at once. Always true.
    Task<bool> ShowWarningUIAsync(CancellationToken token);

private:
    void Inject(Injector& inject) override;

    Ref<PeloraGameData> _peloraGameData;
    Ref<BackButtonProvider> _backButtonProvider;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IAudioController> _audioController;
    bool _registered = false;
};

} // namespace game
