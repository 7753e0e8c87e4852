#include "game/hud/hubs/HubPanel.h"

namespace game {
void BackButtonPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject.Optional(_backButtonProvider);
    inject.Optional(_audioController);
}

void BackButtonPanel::OnEnable() {
    if (_backButtonProvider && !_registered) {
        _backButtonProvider->RegisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = true;
    }
}

void BackButtonPanel::OnDisable() {
    if (_backButtonProvider && _registered) {
        _backButtonProvider->UnregisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = false;
    }
}

void BackButtonPanel::HandleBackButtonPressed() {
    PlayBackSounds();
    // Through the hub, so that its blocker goes too and the entity hears that its panel has closed.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        GetNode().SetActive(false);
}

void BackButtonRegistration::Enable(const Ref<BackButtonProvider>& provider,
                                    const Ref<IBackButtonConsumer>& consumer) {
    if (provider && !_registered) {
        provider->RegisterForBackbuttonCalls(consumer);
        _registered = true;
    }
}

void BackButtonRegistration::Disable(const Ref<BackButtonProvider>& provider,
                                     const Ref<IBackButtonConsumer>& consumer) {
    if (provider && _registered) {
        provider->UnregisterForBackbuttonCalls(consumer);
        _registered = false;
    }
}

} // namespace game
