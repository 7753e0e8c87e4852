#pragma once

#include "game/Prelude.h"

namespace engine {
class Button;
}

namespace foundation {
class TimeManager;
}

namespace game {

class DecorDisplay;
class EntityAdHurryManager;
class IAdService;
class PeloraGameData;
struct AdError;
struct AdInfo;
struct AdPlacement;

/// The button of a status panel that plays a rewarded video and, when it pays, hurries the panel's
/// thing and starts the wait until the next video hurry.
///
/// It pays only for a video shown under its own placement, so that one video never hurries twice.
class HurryWithAdButton final : public Component {
public:
    static void Describe(Fields<HurryWithAdButton>& fields);

    /// Hears the video service from now until the panel hides; a second call adds nothing.
    void Init();
    void UnsubscribeFromEvents();
    void OnHurryWithAdButtonClicked();
    /// Shows or hides the row of the button and its play button together.
    void SetVisible(bool canVisible);
    bool IsAdPlaying() const { return _isAdPlaying; }

    /// For running inside an editor only: a click then pays at once.
    static constexpr bool IN_EDITOR = false;

    /// The video has paid: the panel hurries its thing.
    Event<> OnAdWatchSuccess;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void Payout();

    void OnAdOpened(const AdInfo&);
    void OnAdClosed(const AdInfo&) {}
    void OnAdRewarded(const AdPlacement& placement, const AdInfo&);
    void OnAdAvailable(const AdInfo&) {}
    void OnAdUnavailable() {}
    void OnAdShowFailed(const AdError& error, const AdInfo&);
    void OnAdClicked(const AdPlacement&, const AdInfo&) {}

    Ref<Node> _videoPlayButtonObject;
    Ref<Button> _button;
    std::string _adPlacementID;
    bool _isAdPlaying = false;
    bool _subscribed = false;
    Ref<IAdService> _adService;
    Ref<PeloraGameData> _peloraGameData;
    Ref<TimeManager> _timeManager;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
};

/// The button of the decor slot's panel that sets its decoration's ability going.
class AbilityButton final : public Component {
public:
    static void Describe(Fields<AbilityButton>& fields);

    void Init(const Ref<DecorDisplay>& decorDisplay) { _decorDisplay = decorDisplay; }
    void OnAbilityButtonClicked();
    void DisplayAsInteractable(bool isActive);

    /// After the ability has been set going; the panel refreshes.
    Event<> OnAbilityButtonClickedEvent;

private:
    void OnCreated() override;

    Ref<Button> _button;
    Ref<DecorDisplay> _decorDisplay;
};

} // namespace game
