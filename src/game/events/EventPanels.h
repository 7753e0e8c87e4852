#pragma once

#include "foundation/audio/IAudioController.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AnalyticsManager;
class AsyncImage;
struct BuildConfiguration;
class ILocalisationProvider;
class LocalisedText;
class TimeManager;
} // namespace foundation

namespace game {

class NotificationManager;
class PeloraSharedNotificationManager;
class PlayerEventStrategy;
class PopupLimiter;
class SetStatsItem;

/// The festival's welcome: its title and story, a picture from the calendar or else the set's fish, and
/// the choice between being shown around and skipping the tour.
class EventIntroView final : public Component, public IChildSceneView {
public:
    static constexpr char DEFAULT_DESC_KEY[] = "EVENT_INTRO_DEFAULT_DESC";
    static constexpr char EVENT_INTRO_TITLE[] = "EVENT_INTRO_TITLE";

    static void Describe(Fields<EventIntroView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Task<> SetupPanelAsync(std::shared_ptr<PlayerEventStrategy> strategy, std::function<void()> showTutorials,
                           std::function<void()> skipTutorials);
    /// The calendar's own title when it has a text, else the set's name.
    std::string GetTitleKey(const PlayerEventStrategy& strategy, const SetStatsItem& set) const;
    /// True once the picture at `url` shows in `image`; a failed or cancelled download is logged.
    Task<bool> LoadImageFromURL(Ref<Image> image, std::string url, CancellationToken token);
    void OnShowTutorials();
    void OnSkipTutorials();

private:
    void Inject(Injector& inject) override { inject(_setDatable, _audioController, _localisationProvider); }
    void OnCreated() override;
    void Close();

    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _descText;
    Ref<Node> _defaultHolder;
    Ref<Node> _setUnlocker;
    Ref<AsyncImage> _eventGlowShadow;
    Ref<AsyncImage> _eventGlow;
    std::vector<Ref<AsyncImage>> _eventSpeciesImages;
    Ref<Image> _urlImage;
    Ref<Button> _playTutorialButton;
    Ref<Button> _skipTutorialButton;

    Ref<IDatabaseTable<SetStatsItem>> _setDatable;
    Ref<IAudioController> _audioController;
    Ref<ILocalisationProvider> _localisationProvider;
    std::function<void()> _showTutorialsAction;
    std::function<void()> _skipTutorialsAction;
};

class EventIntroController final : public ChildSceneControllerBase<EventIntroView> {
public:
    std::string SceneName() const override { return "EventIntroView"; }
    bool SupportsBackButton() const override { return true; }

    /// Ends once the panel shows and is filled, not when the player chooses. The back button closes it
    /// with neither action.
    Task<> ShowIntroAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                          std::function<void()> showTutorialsAction,
                          std::function<void()> skipTutorialsAction, CancellationToken token);

private:
    void Inject(Injector& inject) override;

    Ref<IAudioController> _audioController;
};

/// The festival's farewell, naming its set. It gives nothing: the reached rewards are paid before it shows.
class EventEndView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<EventEndView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Task<> SetupPanelAsync(std::shared_ptr<PlayerEventStrategy> strategy, CancellationToken token);
    void OnCloseTapped();
    bool IsCloseRequested() const { return _isCloseRequested; }

private:
    void Inject(Injector& inject) override { inject(_setDatabase, _localisationProvider); }
    void OnCreated() override;

    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _desc1;
    Ref<LocalisedText> _desc2;
    Ref<LocalisedText> _desc3;
    Ref<AsyncImage> _image1;
    Ref<AsyncImage> _image2;
    std::vector<Ref<Button>> _closeButtons;
    Ref<IDatabaseTable<SetStatsItem>> _setDatabase;
    Ref<ILocalisationProvider> _localisationProvider;
    bool _isCloseRequested = false;
};

class EventEndController final : public ChildSceneControllerBase<EventEndView> {
public:
    std::string SceneName() const override { return "EventEndView"; }
    bool SupportsBackButton() const override { return true; }

    /// Ends when the player has closed the panel, by its button or by the back button. The panel waits its
    /// turn among the full-screen popups, so that what the festival's end pays is never shown over it.
    Task<> ShowEndAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy, CancellationToken token);

private:
    void Inject(Injector& inject) override;
    Task<> ShowPanelAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy, CancellationToken token);

    Ref<PopupLimiter> _popupLimiter;
};

/// Counts down in days, hours and minutes to the next festival, and offers to say when it starts.
class EventNoticeView final : public Component, public IChildSceneView {
public:
    static constexpr int TICK_INTERVAL = 60;

    static void Describe(Fields<EventNoticeView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    void SetupPanel(int64_t eventStartTime);
    void RefreshView();
    void Tick();
    Task<> EnableNotificationAsync(CancellationToken token);
    void OnNoticeMeButtonTapped();
    void OnNotificationEnabledTipTapped();
    void OnCloseTapped();

    bool WillGetNoticed() const { return _willGetNoticed; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;

    std::vector<Ref<Label>> _countdownValueTexts;
    Ref<Node> _withoutPermissionPanel;
    Ref<Node> _withPermissionPanel;
    Ref<Node> _notificationEnabledTipPanel;
    Ref<Button> _noticeMeButton;
    Ref<Button> _tipButton;
    Ref<Button> _closeButton;
    Ref<Node> _debugPanel;
    Ref<Label> _debugNotificationPermission;
    Ref<Label> _debugNotificationEnabled;

    Ref<TimeManager> _timeManager;
    Ref<PeloraSharedNotificationManager> _peloraSharedNotificationManager;
    Ref<NotificationManager> _notificationManager;
    Ref<AnalyticsManager> _analyticsManager;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    bool _isNotificationEnabled = false;
    bool _isNotificationAllowed = false;
    bool _willGetNoticed = false;
    bool _noticeMeTapped = false;
    int64_t _eventStartTime = 0;
    int _lastTickTime = std::numeric_limits<int>::min();
};

class EventNoticeController final : public ChildSceneControllerBase<EventNoticeView> {
public:
    std::string SceneName() const override { return "EventNoticeView"; }
    bool SupportsBackButton() const override { return true; }

    /// Ends once the panel shows.
    Task<> ShowNoticeAsync(int64_t eventStartTime, CancellationToken token);
};

} // namespace game
