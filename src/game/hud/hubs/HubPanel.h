#pragma once

#include "game/hud/HubView.h"
#include "game/hud/SharedWidgets.h"
#include "game/shell/BackButtonProvider.h"

namespace engine {
class Button;
}

namespace foundation {
class AsyncImage;
class TimeManager;
} // namespace foundation

namespace game {

class EntityAdHurryManager;
class DecorDisplay;
class IAdService;
struct AdError;
struct AdInfo;
struct AdPlacement;

/// A status panel that the back button closes. It holds the back button only while it is shown, so that a
/// press goes to the panel that is open and not to one that was made last; the press closes the whole hub,
/// as a tap on its blocker does.
class BackButtonPanel : public EntityStatusPanel, public IBackButtonConsumer {
public:
    /// Plays the panel's sounds, then hides its hub.
    void HandleBackButtonPressed() override;

protected:
    void Inject(Injector& inject) override;
    void OnEnable() override;
    void OnDisable() override;
    /// What a back press plays before the hub hides; nothing by default.
    virtual void PlayBackSounds() {}

    Ref<BackButtonProvider> _backButtonProvider;
    Ref<IAudioController> _audioController;

private:
    bool _registered = false;
};

/// Keeps a back-button registration exactly while its owner is active, for the parts of a hub that are
/// not status panels.
class BackButtonRegistration {
public:
    void Enable(const Ref<BackButtonProvider>& provider, const Ref<IBackButtonConsumer>& consumer);
    void Disable(const Ref<BackButtonProvider>& provider, const Ref<IBackButtonConsumer>& consumer);

private:
    bool _registered = false;
};

/// The button of a panel that hurries its entity by a rewarded video. It hears the video service only
/// between `Init` and the panel's hiding, so that a video pays only the panel that asked for it.
class HurryWithAdButton final : public Component {
public:
    static void Describe(Fields<HurryWithAdButton>& fields);

    /// Inside the editor a click pays at once; never on the desktop.
    static constexpr bool IN_EDITOR = false;

    /// Subscribes once, however often it is called.
    void Init();
    void UnsubscribeFromEvents();
    void OnHurryWithAdButtonClicked();
    void SetVisible(bool canVisible);
    bool IsAdPlaying() const { return _isAdPlaying; }

    /// The video paid out: the owning panel's hurry.
    Event<> OnAdWatchSuccess;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void OnAdOpened(const AdInfo& info);
    void OnAdRewarded(const AdPlacement& placement, const AdInfo& info);
    void OnAdShowFailed(const AdError& error, const AdInfo& info);
    void PayOut();

    Ref<Node> _videoPlayButtonObject;
    Ref<Button> _button;
    std::string _adPlacementID = "EntityHurry";
    bool _isAdPlaying = false;
    bool _subscribed = false;
    Ref<IAdService> _adService;
    Ref<PeloraGameData> _peloraGameData;
    Ref<TimeManager> _timeManager;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
};

/// The button of the decor panel that sets a decoration's ability going.
class AbilityButton final : public Component {
public:
    static void Describe(Fields<AbilityButton>& fields);

    void Init(const Ref<DecorDisplay>& decorDisplay) { _decorDisplay = decorDisplay; }
    void OnAbilityButtonClicked();
    void DisplayAsInteractable(bool isActive);

    Event<> OnAbilityButtonClickedEvent;

private:
    void OnCreated() override;

    Ref<Button> _button;
    Ref<DecorDisplay> _decorDisplay;
};

/// A picture loaded by key that is dimmed while what it shows cannot be had.
class DepletableAsyncImage final : public DepletableElement {
public:
    static void Describe(Fields<DepletableAsyncImage>& fields);

    const Ref<foundation::AsyncImage>& GetAsyncImage() const { return _asyncImage; }
    void UpdateAsyncImageTransparency(bool isValid);

private:
    Ref<foundation::AsyncImage> _asyncImage;
};

} // namespace game
