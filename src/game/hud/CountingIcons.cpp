/*
 * Shows the HUD's column of timed icons and the notice of the next event. The controller listens
 * to the managers, gathers their records into one list and passes it to the view, whose grid
 * matches its icons to the records by identifier. The starter offer's icon takes another path: the
 * view makes it and runs its countdown whenever the column comes into view, cancelling the
 * previous run first. The view counts the loaded scenes that hide the menu, and shows or hides its
 * content node by that count.
 */
#include "game/hud/CountingIcons.h"

#include "engine/scene/Factory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/TimeManager.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/events/EventPanels.h"
#include "game/hud/CountdownWidget.h"
#include "game/progression/BuffManager.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/LTOManager.h"
#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPopups.h"

#include <set>

namespace game {
namespace {

/// Makes the column's three kinds of thing under the column itself.
class CountingIconInstaller final : public Installer {
public:
    static void Describe(Fields<CountingIconInstaller>& fields) {
        fields.Add("grid", &CountingIconInstaller::_grid);
        fields.Add("icon", &CountingIconInstaller::_icon);
        fields.Add("offerIcon", &CountingIconInstaller::_offerIcon);
        fields.Add("hurryWithAdButton", &CountingIconInstaller::_hurryWithAdButton);
    }

    // Each factory is bound with its template and the same grid node. CountingIconGrid asks for
    // these three factories by type, so a kind of icon added there needs a binding here.
    void InstallBindings(Context& context) override {
        context.Bind<Factory<CountingIconItem>>(_icon, _grid);
        context.Bind<Factory<LTOIconItem>>(_offerIcon, _grid);
        context.Bind<Factory<HurryWithAdButtonHud>>(_hurryWithAdButton, _grid);
    }

private:
    Ref<Node> _grid;
    Template<CountingIconItem> _icon;
    Template<LTOIconItem> _offerIcon;
    Template<HurryWithAdButtonHud> _hurryWithAdButton;
};

const RegisterComponent<CountingIconItem, CountingIconGrid, EventNoticeIcon, CountingIconView,
                        CountingIconInstaller>
    REGISTERED;

constexpr char ICON_CLICKED[] = "SFX/sfx_com_icon_clicked";
/// The starter offer's stamp once the pack is bought, and once its window has run out and been shown out.
constexpr int64_t STARTER_PACK_BOUGHT = 1;
// StarterPackCountdown compares the pack's timestamp with these two values, so they must not be
// changed apart from whatever else writes or reads that timestamp.
constexpr int64_t STARTER_PACK_ENDED = 2;

// Strips blanks from the end and leaves those inside: "2h 5m " becomes "2h 5m". A text of nothing
// but blanks becomes empty.
std::string TrimmedEnd(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

// One icon.

void CountingIconItem::Describe(Fields<CountingIconItem>& fields) {
    fields.Add("icon", &CountingIconItem::_iconImage);
    fields.Add("countdown", &CountingIconItem::_countdownWidget);
    fields.Add("desc", &CountingIconItem::_iconDesc);
    fields.Add("centerText", &CountingIconItem::_centerText);
    fields.Add("badge", &CountingIconItem::_attentionBadge);
    fields.Add("button", &CountingIconItem::_button);
}

void CountingIconItem::OnCreated() {
    _button->OnClick.Add(this, &CountingIconItem::OnIconClicked);
}

void CountingIconItem::ShowIcon(CountingIconData iconData) {
    _iconData = std::move(iconData);
    _iconImage->SetSprite(_iconData.IconSprite);
    // The countdown's whole node is switched, so an icon without a time shows no leftover from the
    // record before. The widget is told not to drop its function when disabled, so its time can go
    // on after the column has been hidden and shown again.
    Node& countdown = _countdownWidget->GetNode();
    if (_iconData.CountdownFunc) {
        countdown.SetActive(true);
        // The record is copied into the action: a refresh from inside it replaces this one's.
        _countdownWidget->Init(
            _iconData.CountdownFunc,
            [data = _iconData] {
                if (data.OnTimeupAction)
                    data.OnTimeupAction(data);
            },
            false, CountingTypes::Translated, 2);
    } else {
        countdown.SetActive(false);
    }
    // A label with an empty text is hidden instead of being written, so its old text may remain on
    // the hidden node.
    const auto show = [](const Ref<Label>& label, const std::string& text) {
        label->GetNode().SetActive(!text.empty());
        if (!text.empty())
            label->SetText(text);
    };
    // `_iconData` is read again from here on. If the time had already run out, `Init` has called
    // the action by now, and a record shown from inside it is the one used.
    show(_iconDesc, _iconData.Desc);
    show(_centerText, _iconData.CenterText);
    // A record without an attention function shows no badge.
    _attentionBadge->SetActive(_iconData.AttentionFunc && _iconData.AttentionFunc());
}

void CountingIconItem::OnIconClicked() {
    _audioController->PlayAudioEvent(ICON_CLICKED);
    // A copy: what the tap does may show a new record here.
    if (const CountingIconData data = _iconData; data.OnTappedAction)
        data.OnTappedAction(data);
}

// The column.

void CountingIconGrid::Inject(Injector& inject) {
    inject(_iconItemFactory, _ltoIconItemFactory, _hurryWithAdButtonHudFactory);
}

Task<> CountingIconGrid::StartUp(CancellationToken) {
    // The starter offer's icon may have been made already, when the view was first enabled; it stays.
    for (const Ref<Node>& child : GetNode().Children())
        if (!_starterPackIcon || child != Ref<Node>(&_starterPackIcon->GetNode()))
            child->Destroy();
    // The icons named here were children of the column and have just been destroyed. Kept entries
    // would make RefreshIcons reuse them.
    _iconItemDict.clear();
    _hurryWithAdButtonHud = _hurryWithAdButtonHudFactory->Create();
    _hurryWithAdButtonHud->GetNode().SetAsLastSibling();
    co_return;
}

Ref<LTOIconItem> CountingIconGrid::AddLTOIconItemToGrid() {
    // Every call makes another icon, so the caller must ask just once; OnColumnShown checks its
    // own reference first. The reference kept here is what lets StartUp spare the icon.
    _starterPackIcon = _ltoIconItemFactory->Create();
    _starterPackIcon->GetNode().SetAsFirstSibling();
    return _starterPackIcon;
}

void CountingIconGrid::RefreshIcons(const std::vector<CountingIconData>& icons) {
    // Gathers the identifiers of this refresh, so that icons whose record is gone can be found
    // afterwards.
    std::set<std::string> shown;
    for (const CountingIconData& data : icons) {
        shown.insert(data.ID);
        // Two records with the same identifier share one icon, and the later one decides its
        // content and place.
        Ref<CountingIconItem> item = _iconItemDict.ValueOr(data.ID);
        if (!item) {
            item = _iconItemFactory->Create();
            _iconItemDict[data.ID] = item;
        }
        // Moving each icon to the end in turn leaves them in the order of the list. With the
        // starter offer S, icons A and B and the button H, a refresh with B and C gives S A H B C;
        // then A is destroyed and H moved, which leaves S B C H.
        item->GetNode().SetAsLastSibling();
        item->ShowIcon(data);
    }
    // The loop runs over a copy, because entries are erased from the real map inside it. `id`
    // belongs to the copy and stays valid through the erase.
    for (const auto& [id, item] : OrderedMap(_iconItemDict)) {
        if (!shown.contains(id)) {
            if (item)
                item->GetNode().Destroy();
            _iconItemDict.erase(id);
        }
    }
    // The button does not exist until StartUp has run, and a refresh may come before that.
    if (_hurryWithAdButtonHud)
        _hurryWithAdButtonHud->GetNode().SetAsLastSibling();
}

// The notice of the next event.

void EventNoticeIcon::Describe(Fields<EventNoticeIcon>& fields) {
    fields.Add("text", &EventNoticeIcon::_tickText);
    fields.Add("button", &EventNoticeIcon::_button);
}

void EventNoticeIcon::Inject(Injector& inject) {
    inject(_timeManager, _localisationProvider, _audioController);
    inject.Optional(_eventNoticeController);
}

void EventNoticeIcon::OnCreated() {
    _button->OnClick.Add(this, &EventNoticeIcon::OnTap);
}

void EventNoticeIcon::StartUp() {
    // Hidden until a timestamp arrives that lies ahead.
    GetNode().SetActive(false);
}

void EventNoticeIcon::UpdateNextEventStartTimestamp(int64_t nextEventStartTimestamp) {
    _nextEventStartTimestamp = nextEventStartTimestamp;
    // Whether the notice shows is decided here and not in Tick. When the time passes while it is
    // on show, it stays with the text Tick gives it until the next call. A timestamp of -1 hides
    // it.
    GetNode().SetActive(_timeManager->GetCurrentTimestamp() < nextEventStartTimestamp);
}

void EventNoticeIcon::Update() {
    const double now = Time::SinceStartup();
    if (now < _lastTickTime + TICK_INTERVAL_SEC)
        return;
    _lastTickTime = now;
    Tick();
}

void EventNoticeIcon::Tick() {
    const int64_t left = _nextEventStartTimestamp - _timeManager->GetCurrentTimestamp();
    // The moment of the start itself counts as reached, so at 0 seconds left the text is already
    // the one without a time.
    if (left <= 0) {
        _text = _localisationProvider->GetString("COMING_SOON");
        _tickText->SetText(_text);
        return;
    }
    const std::string time =
        _localisationProvider->TimeSpanToLocalisedMediumString(TimeSpan::FromSeconds(left), false, false);
    // An unchanged time ends the tick here, before the sentence is looked up and the label
    // written.
    if (time == _leftTimeString)
        return;
    _leftTimeString = time;
    // The tags go round the time alone, so the rest of the sentence keeps the label's own colour.
    _text = _localisationProvider->GetString("EVENT_SOON_HUD_PARAM", {"<color=#79FF00>" + time + "</color>"});
    _tickText->SetText(_text);
}

void EventNoticeIcon::OnTap() {
    _audioController->PlayAudioEvent(ICON_CLICKED);
    // The notice controller is an optional dependency; without it a tap still makes its sound and
    // opens nothing.
    if (_eventNoticeController)
        _eventNoticeController->ShowNoticeAsync(_nextEventStartTimestamp, {}).Forget();
}

// The view.

void CountingIconView::Describe(Fields<CountingIconView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("content", &CountingIconView::_content);
    fields.Add("eventNotice", &CountingIconView::_eventNoticeIcon);
    fields.Add("grid", &CountingIconView::_buffIconGrid);
}

void CountingIconView::Inject(Injector& inject) {
    inject(_sceneNavigationController, _localisationProvider, _shopPackManager);
    inject.Optional(_shopMenuController);
}

void CountingIconView::OnCreated() {
    ChildSceneView::OnCreated();
    // Brings each unit word to exactly one blank at its end, whether it came with none or several,
    // so that units written one after another stay apart. SetCountdownText takes off the last one.
    for (const std::string& word : _localisationProvider->GetShortTimeSpanStrings())
        _shortTimeTexts.push_back(TrimmedEnd(word) + " ");
    _sceneNavigationController->OnChildSceneLoaded.Add(this, &CountingIconView::HandleChildSceneLoaded);
    _sceneNavigationController->OnChildSceneUnloaded.Add(this, &CountingIconView::HandleChildSceneUnloaded);
    // Scenes loaded before this view raise no event for it, so they are passed through the same
    // handler. Without this the count would start too low, and their unloading would take it below
    // 0.
    for (const Ref<ISceneController>& controller : _sceneNavigationController->GetAllActiveChildControllers())
        HandleChildSceneLoaded(controller);
}

void CountingIconView::OnDestroy() {
    Unsubscribe();
}

// Called from both CleanupSelf and OnDestroy, so the handlers are removed whichever of the two is
// reached.
void CountingIconView::Unsubscribe() {
    _sceneNavigationController->OnChildSceneLoaded.RemoveAll(this);
    _sceneNavigationController->OnChildSceneUnloaded.RemoveAll(this);
}

void CountingIconView::HandleChildSceneLoaded(const Ref<ISceneController>& controller) {
    // The unload handler has the same test, so that a load and its unload cancel out: one menu
    // takes the count from 0 to 1 and back to 0. A controller whose answer changed in between
    // would upset the count.
    if (!controller || !controller->ShouldHideMenu())
        return;
    ++_controllerCount;
    // The offers are bought in the shop, so the column stays over it, unless more covers the shop.
    const bool isShop = _shopMenuController && controller == _shopMenuController;
    // The count has just been raised, so with loads and unloads in balance it is at least 1 here,
    // and it is being the shop that keeps the column on show.
    ShowColumn(isShop || _controllerCount < 1);
}

void CountingIconView::HandleChildSceneUnloaded(const Ref<ISceneController>& controller) {
    if (!controller || !controller->ShouldHideMenu())
        return;
    --_controllerCount;
    ShowColumn(_controllerCount < 1);
}

void CountingIconView::ShowColumn(bool show) {
    // No change means no call to OnColumnShown, so a running countdown is not started over.
    if (show == _content->IsActive())
        return;
    _content->SetActive(show);
    // Switching the content does not enable or disable the view itself, so OnEnable and OnDisable
    // do not run and their work is done here. If the view is inactive, OnEnable will do it later.
    if (show && IsActiveAndEnabled())
        OnColumnShown();
    else if (!show && _shownSource)
        _shownSource->Cancel();
}

Task<bool> CountingIconView::Startup(CancellationToken token) {
    co_await _buffIconGrid->StartUp(token);
    _eventNoticeIcon->StartUp();
    // Reports failure if the token was cancelled by the time the grid was ready.
    co_return !token.IsCancelled();
}

Task<> CountingIconView::CleanupSelf() {
    Unsubscribe();
    _buffIconGrid->CleanUp();
    _eventNoticeIcon->CleanUp();
    return {};
}

void CountingIconView::RefreshBuffIcons(const std::vector<CountingIconData>& icons) {
    _buffIconGrid->RefreshIcons(icons);
}

void CountingIconView::UpdateNextEventStartTimestamp(int64_t timestamp) {
    _eventNoticeIcon->UpdateNextEventStartTimestamp(timestamp);
}

bool CountingIconView::StarterPackActiveThisSession() const {
    return _shopPackManager->StarterPackActiveThisSession;
}

void CountingIconView::SetStarterPackActiveThisSession(bool active) {
    _shopPackManager->StarterPackActiveThisSession = active;
}

void CountingIconView::OnEnable() {
    // While a menu hides the column, enabling the view starts nothing; ShowColumn does so when the
    // content returns.
    if (_content->IsActive())
        OnColumnShown();
}

void CountingIconView::OnDisable() {
    if (_shownSource)
        _shownSource->Cancel();
}

void CountingIconView::OnColumnShown() {
    // Made on the first showing and reused afterwards. This can come before Startup, which is why
    // the grid leaves this icon alone when it clears its children.
    if (!_starterPackLTOIconItem)
        _starterPackLTOIconItem = _buffIconGrid->AddLTOIconItemToGrid();
    const bool enable = _shopPackManager->CheckShouldShowStarterPack();
    ShowStarterPackIcon(enable);
    // The previous countdown is cancelled before its source is replaced, or two of them would
    // write to the same icon. The new source is linked to the view's destruction, so the countdown
    // cannot outlast the view.
    if (_shownSource)
        _shownSource->Cancel();
    _shownSource.emplace(CancellationSource::Linked({DestroyToken()}));
    if (enable)
        StarterPackCountdown(_shownSource->Token()).Forget();
}

void CountingIconView::ShowStarterPackIcon(bool show) {
    if (!_starterPackLTOIconItem)
        return;
    _starterPackLTOIconItem->GetNode().SetActive(show);
    // The badge is set whether the icon shows or not, and it stays on until the pack counts as
    // viewed.
    _starterPackLTOIconItem->SetAttentionBadge(!_shopPackManager->StarterPackViewed());
}

Task<> CountingIconView::StarterPackCountdown(CancellationToken token) {
    // A missing time counts as 0, not as a negative one, so it is written as a time and not as the
    // last chance. Both values are asked for afresh at each use, since the pack may be bought
    // during a wait.
    const auto timeLeft = [this] { return _shopPackManager->GetStarterPackTimeRemaining().value_or(0); };
    const auto stamp = [this] { return _shopPackManager->GetStarterPackTimestamp(); };

    // A window that ran out in an earlier session shows nothing; one that runs out now keeps its last
    // chance on show until the game starts again.
    int64_t left = timeLeft();
    SetCountdownText(left);
    // Hidden if the pack is bought, or if the time is up, the ended stamp is set and the session
    // flag is not. With the flag set, an ended offer still shows.
    ShowStarterPackIcon(stamp() != STARTER_PACK_BOUGHT &&
                        !(left < 1 && stamp() == STARTER_PACK_ENDED && !StarterPackActiveThisSession()));
    co_await DelayUnscaled(1, token);

    // The stamp and the flag are read again after the wait, while `left` is still the value from
    // before it.
    const bool endedBefore = left < 1 && stamp() == STARTER_PACK_ENDED && !StarterPackActiveThisSession();
    if (!endedBefore && stamp() != STARTER_PACK_BOUGHT) {
        // Must come before the flag is set, as the flag would block the stamp. With -5 seconds
        // left, no ended stamp and no flag, the stamp becomes 2 and the flag true: the offer stays
        // on show now, and a later run that finds the flag unset hides it.
        if (left < 1 && !StarterPackActiveThisSession())
            _shopPackManager->StartSetStarterPackTimestamp(STARTER_PACK_ENDED);
        SetStarterPackActiveThisSession(true);
        // Running out of time does not end the loop; buying the pack does, within about a second,
        // at the next check.
        while (stamp() != STARTER_PACK_BOUGHT) {
            SetCountdownText(timeLeft());
            co_await DelayUnscaled(1, token);
        }
    }
    // Reached when the pack is bought or its offer had ended before. The icon is hidden, not
    // destroyed, so OnColumnShown can use it again.
    SetCountdownText(0);
    if (_starterPackLTOIconItem)
        _starterPackLTOIconItem->GetNode().SetActive(false);
}

void CountingIconView::SetCountdownText(int64_t timeRemaining) {
    if (!_starterPackLTOIconItem)
        return;
    // -1 gives the last-chance text, while 0 is still written as a time.
    const std::string text = timeRemaining < 0 ? _localisationProvider->GetString("LAST_CHANCE")
                                               : TrimmedEnd(extensions::ToDaysHoursHrsMinsSecsLocalised(
                                                     TimeSpan::FromSeconds(timeRemaining), _shortTimeTexts));
    _starterPackLTOIconItem->SetCountdownText(text);
}

// The controller.

void CountingIconViewController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_buffManager, _hcCharacterManager, _ltoManager);
}

Task<bool> CountingIconViewController::StartController(CancellationToken) {
    // No back button and no close: the column is part of the HUD.
    _buffManager->OnBuffChanged.Add(this, &CountingIconViewController::RefreshIcons);
    _ltoManager->OnLTOChanged.Add(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnDiscountPackViewed.Add(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterHire.Add(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterLastDay.Add(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterTimeOut.Add(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterLeave.Add(this, &CountingIconViewController::RefreshIcons);
    co_return true;
}

Task<> CountingIconViewController::StopController() {
    _buffManager->OnBuffChanged.Remove(this, &CountingIconViewController::RefreshIcons);
    _ltoManager->OnLTOChanged.Remove(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnDiscountPackViewed.Remove(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterHire.Remove(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterLastDay.Remove(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterTimeOut.Remove(this, &CountingIconViewController::RefreshIcons);
    _hcCharacterManager->OnHCCharacterLeave.Remove(this, &CountingIconViewController::RefreshIcons);
    co_return;
}

Task<> CountingIconViewController::LoadView(CancellationToken token) {
    co_await ChildSceneControllerBase<CountingIconView>::LoadView(token);
    // Events that came before the view existed were ignored by RefreshIcons, so the first full
    // picture is drawn here.
    RefreshIcons();
}

void CountingIconViewController::UpdateNextEventStartTimestamp(int64_t nextEventStartTimestamp) {
    // Kept even without a view; RefreshIcons passes it on once there is one.
    _nextEventActiveTimestamp = nextEventStartTimestamp;
    if (const Ref<CountingIconView> view = View())
        view->UpdateNextEventStartTimestamp(nextEventStartTimestamp);
}

void CountingIconViewController::RefreshIcons() {
    const Ref<CountingIconView> view = View();
    if (!view)
        return;
    // The order of gathering is the order in the column: offers, then buffs, then the character's
    // icons. Identifiers must differ across the three sources, since the grid keeps one icon for
    // each.
    std::vector<CountingIconData> icons = _ltoManager->GetLTOIconData();
    std::ranges::move(_buffManager->GetBuffIconData(), std::back_inserter(icons));
    std::ranges::move(_hcCharacterManager->GetHCCharacterIconData(), std::back_inserter(icons));
    view->RefreshBuffIcons(icons);
    // Hands a timestamp that arrived before the view to the notice. It also makes the notice
    // compare it with the clock again, so a refresh hides one whose time has passed.
    view->UpdateNextEventStartTimestamp(_nextEventActiveTimestamp);
}

} // namespace game
