#pragma once

#include "game/progression/CountingIconData.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Image;
class Label;
template <class T>
class Factory;
} // namespace engine

namespace foundation {
class IAudioController;
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

class BuffManager;
class CountdownWidget;
class EventNoticeController;
class HCCharacterManager;
class HurryWithAdButtonHud;
class LTOIconItem;
class LTOManager;
class ShopMenuController;
class ShopPackManager;

/// One timed icon of the column: a picture, with its countdown, label, text across it and badge as its
/// record asks.
class CountingIconItem final : public Component {
public:
    static void Describe(Fields<CountingIconItem>& fields);

    /// Shows the record in place of the one before. The badge is asked here, and not again until the next.
    void ShowIcon(CountingIconData iconData);
    void OnIconClicked();
    const CountingIconData& IconData() const { return _iconData; }

private:
    void Inject(Injector& inject) override { inject(_audioController); }
    void OnCreated() override;

    Ref<Image> _iconImage;
    Ref<CountdownWidget> _countdownWidget;
    Ref<Label> _iconDesc;
    Ref<Label> _centerText;
    Ref<Node> _attentionBadge;
    Ref<Button> _button;
    Ref<IAudioController> _audioController;
    CountingIconData _iconData;
};

/// The column of timed icons. Icons are kept by their records' identifiers, so that a refresh moves them
/// rather than making them anew; the hurry-with-an-advert button always comes last.
class CountingIconGrid final : public Component {
public:
    static void Describe(Fields<CountingIconGrid>&) {}

    /// Clears what the scene left under the column, except the starter offer's icon, and makes the button.
    Task<> StartUp(CancellationToken token);
    void CleanUp() {}
    /// The starter offer's icon, first in the column.
    Ref<LTOIconItem> AddLTOIconItemToGrid();
    void RefreshIcons(const std::vector<CountingIconData>& icons);

    const OrderedMap<std::string, Ref<CountingIconItem>>& Icons() const { return _iconItemDict; }
    const Ref<HurryWithAdButtonHud>& HurryWithAdButton() const { return _hurryWithAdButtonHud; }

private:
    void Inject(Injector& inject) override;

    Ref<Factory<CountingIconItem>> _iconItemFactory;
    Ref<Factory<LTOIconItem>> _ltoIconItemFactory;
    Ref<Factory<HurryWithAdButtonHud>> _hurryWithAdButtonHudFactory;
    OrderedMap<std::string, Ref<CountingIconItem>> _iconItemDict;
    Ref<HurryWithAdButtonHud> _hurryWithAdButtonHud;
    Ref<LTOIconItem> _starterPackIcon;
};

/// The notice of the next player event: hidden until one is due, then the time until it starts.
class EventNoticeIcon final : public Component {
public:
    static void Describe(Fields<EventNoticeIcon>& fields);

    static constexpr float TICK_INTERVAL_SEC = 1.0f;

    void StartUp();
    void CleanUp() {}
    /// -1 when no event is coming; the icon shows only while the time lies ahead.
    void UpdateNextEventStartTimestamp(int64_t nextEventStartTimestamp);
    void OnTap();
    const std::string& Text() const { return _text; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    void Tick();

    Ref<Label> _tickText;
    Ref<Button> _button;
    Ref<TimeManager> _timeManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IAudioController> _audioController;
    Ref<EventNoticeController> _eventNoticeController;
    int64_t _nextEventStartTimestamp = -1;
    std::string _leftTimeString;
    std::string _text;
    // So that the first frame in view writes the text.
    double _lastTickTime = -TICK_INTERVAL_SEC;
};

/// The column of timed icons on the HUD: the starter offer, the offers, the buffs, the hired otter and the
/// hurry button, with the notice of the next event. It stays over the shop and hides under other menus.
class CountingIconView final : public ChildSceneView {
public:
    static void Describe(Fields<CountingIconView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;

    void RefreshBuffIcons(const std::vector<CountingIconData>& icons);
    void UpdateNextEventStartTimestamp(int64_t timestamp);
    /// The starter offer's time left; below 0 its last chance.
    void SetCountdownText(int64_t timeRemaining);

    bool StarterPackActiveThisSession() const;
    void SetStarterPackActiveThisSession(bool active);

    /// Whether the column shows, which it does not under most menus.
    bool IsColumnShown() const { return _content->IsActive(); }
    const Ref<CountingIconGrid>& Grid() const { return _buffIconGrid; }
    const Ref<EventNoticeIcon>& EventNotice() const { return _eventNoticeIcon; }
    const Ref<LTOIconItem>& StarterPackIcon() const { return _starterPackLTOIconItem; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Unsubscribe();
    void HandleChildSceneLoaded(const Ref<ISceneController>& controller);
    void HandleChildSceneUnloaded(const Ref<ISceneController>& controller);
    void ShowColumn(bool show);
    /// Each time the column comes into view: the starter offer's icon, and its countdown.
    void OnColumnShown();
    /// Counts the starter offer down, once a second of real time, for as long as the column shows.
    Task<> StarterPackCountdown(CancellationToken token);
    void ShowStarterPackIcon(bool show);

    /// What hides under menus. The view's own node stays active, so that the scene can always find it.
    Ref<Node> _content;
    Ref<EventNoticeIcon> _eventNoticeIcon;
    Ref<CountingIconGrid> _buffIconGrid;
    Ref<SceneNavigationController> _sceneNavigationController;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<ShopPackManager> _shopPackManager;
    Ref<ShopMenuController> _shopMenuController;
    int _controllerCount = 0;
    std::optional<CancellationSource> _shownSource;
    Ref<LTOIconItem> _starterPackLTOIconItem;
    std::vector<std::string> _shortTimeTexts;
};

/// Loads the column with the HUD, and redraws it whenever a buff, an offer or the hired otter changes.
class CountingIconViewController final : public ChildSceneControllerBase<CountingIconView> {
public:
    std::string SceneName() const override { return "CountingIconView"; }
    bool ShouldHideMenu() const override { return false; }
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override;
    Task<> LoadView(CancellationToken token) override;

    /// Called by the pond's event notice with the start of the next event, or -1 when there is none.
    void UpdateNextEventStartTimestamp(int64_t nextEventStartTimestamp);
    void RefreshIcons();

private:
    void Inject(Injector& inject) override;

    Ref<BuffManager> _buffManager;
    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<LTOManager> _ltoManager;
    int64_t _nextEventActiveTimestamp = -1;
};

} // namespace game
