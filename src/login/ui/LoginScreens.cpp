/*
 * Runs the screens met around login: the choice of account type, the privacy policy, server
 * errors, a forced restart, update notices and the list of recoverable accounts. The screens
 * decide little themselves: a button usually fires a shared event on the bus and then raises the
 * screen's own event, on which its owner acts. In the recovery list, ShowAccount turns a user
 * record into row data, the factory makes the row, and a click on it travels back through the
 * row's event to the list's. An error screen also holds the failed command until the player
 * confirms.
 */
#include "login/ui/LoginScreens.h"

#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/io/Paths.h"
#include "engine/io/Text.h"
#include "engine/render/Sprites.h"
#include "engine/render/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/scene/CanvasExtensions.h"
#include "foundation/EventBus.h"
#include "foundation/localisation/LocalisedText.h"
#include "login/SingleRun.h"
#include "login/persistence/ErrorLogging.h"

#include <ctime>

namespace login {
namespace {

const RegisterComponent<LoginSelectAccountTypeView, LoginGDPRView, LoginServerErrorView,
                        LoginRequireGameRestartView, LoginUpdateRecommendedNotificationView,
                        LoginUpdateRequiredNotificationView, LoginGuestAccountPanel,
                        LoginRecoverAccountListView, LoginRecoverAccountListInstaller>
    REGISTERED;

constexpr char DISK_FULL_KEY[] = "ERROR_TEXT_DISK_FULL";
// Seconds for one fade, down or up; a full pulse takes two of them, 1.5 seconds.
constexpr float PULSE_DURATION = 0.75f;
constexpr float PULSE_LOW = 0.25f;

/// Clicks a button: the shared sound first, then the screen's own event.
template <class Screen>
void WireWithClick(const Ref<Button>& button, Screen* screen, const Ref<EventBus>& bus, Event<>& event) {
    // The bus is copied into the handler but the event is held by reference, so the event has to
    // live as long as the handler does. It belongs to the screen that is given as the handler's
    // owner.
    button->OnClick.Add(screen, [bus, &event] {
        bus->FireEvent(GlobalEventType::ButtonClicked);
        event.Raise();
    });
}

} // namespace

void LoginSelectAccountTypeView::Describe(Fields<LoginSelectAccountTypeView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("IDText", &LoginSelectAccountTypeView::IDText);
    fields.Add("DescriptionText", &LoginSelectAccountTypeView::DescriptionText);
    fields.Add("NewGameButton", &LoginSelectAccountTypeView::NewGameButton);
    fields.Add("LoginButton", &LoginSelectAccountTypeView::LoginButton);
    fields.Add("RecoverButton", &LoginSelectAccountTypeView::RecoverButton);
}

void LoginSelectAccountTypeView::OnCreated() {
    // Announced once, when the view is created, and not again each time its text changes.
    _eventBus->FireEvent(GlobalEventType::LoginUIActive);
    WireWithClick(NewGameButton, this, _eventBus, OnNewGameRequested);
    WireWithClick(LoginButton, this, _eventBus, OnLoginRequested);
    WireWithClick(RecoverButton, this, _eventBus, OnRecoverRequested);
}

// An id of 0 stands for no earlier game: the text is hidden instead of showing a zero, and a later
// call with a real id brings it back.
void LoginSelectAccountTypeView::ShowLastGameID(uint32_t lastUserGameID) {
    IDText->GetNode().SetActive(lastUserGameID != 0);
    if (lastUserGameID != 0)
        IDText->SetKeyAndUpdate("ACCOUNT_USERID", {lastUserGameID});
}

void LoginSelectAccountTypeView::ShowDescription(const std::string& key) {
    DescriptionText->SetKeyAndUpdate(key);
}

void LoginGDPRView::Describe(Fields<LoginGDPRView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("ReadPrivacyPolicy", &LoginGDPRView::ReadPrivacyPolicy);
    fields.Add("AcceptPrivacyPolicy", &LoginGDPRView::AcceptPrivacyPolicy);
    fields.Optional("notOpenedText", &LoginGDPRView::_notOpenedText);
}

void LoginGDPRView::OnCreated() {
    _eventBus->FireEvent(GlobalEventType::LoginUIActive);
    ReadPrivacyPolicy->OnClick.Add(this, &LoginGDPRView::TriggerReadPrivacyPolicy);
    AcceptPrivacyPolicy->OnClick.Add(this, &LoginGDPRView::TriggerAcceptPrivacyPolicy);
}

void LoginGDPRView::TriggerReadPrivacyPolicy() {
    _eventBus->FireEvent(GlobalEventType::ButtonClicked);
    OnReadPrivacyPolicy.Raise();
}

// The text is optional in the scene; without it the message is dropped. The address is put into
// the message so that the player can read where the policy is to be found.
void LoginGDPRView::ShowPolicyNotOpened(const std::string& address) {
    if (!_notOpenedText)
        return;
    _notOpenedText->GetNode().SetActive(true);
    _notOpenedText->SetKeyAndUpdate("GDPR_NOT_OPENED", {address});
}

void LoginGDPRView::TriggerAcceptPrivacyPolicy() {
    _eventBus->FireEvent(GlobalEventType::ButtonClicked);
    OnAcceptPrivacyPolicy.Raise();
}

void LoginServerErrorView::Describe(Fields<LoginServerErrorView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("errorMessageLocalisedText", &LoginServerErrorView::errorMessageLocalisedText);
    fields.Add("ConfirmButton", &LoginServerErrorView::ConfirmButton);
}

void LoginServerErrorView::OnCreated() {
    _eventBus->FireEvent(GlobalEventType::ErrorDialogueActive);
    ConfirmButton->OnClick.Add(this, &LoginServerErrorView::HandleOnConfirmPressed);
}

// Keeps the command for HandleOnConfirmPressed, which hands it to the listener. A second call
// before the confirmation replaces both the command and the message.
void LoginServerErrorView::ShowErrorString(const CommandPtr& command) {
    _serverCommand = command;
    // A save that fails because the disk is full fails on the device and on the local server alike, and
    // the answer cannot say so; the player is told what to mend.
    errorMessageLocalisedText->SetKeyAndUpdate(HasRoomToSave(Paths::Data())
                                                   ? LocalisationHelper::GetLocalisedServerErrorKey(command)
                                                   : DISK_FULL_KEY);
}

void LoginServerErrorView::HandleOnConfirmPressed() {
    if (!_serverCommand)
        return;
    // The member is emptied before the event is raised. A second click then finds nothing and is
    // ignored, and a listener that shows a new error from inside the event does not have its
    // command wiped afterwards.
    const CommandPtr command = std::exchange(_serverCommand, nullptr);
    OnConfirm.Raise(command);
}

void LoginRequireGameRestartView::Describe(Fields<LoginRequireGameRestartView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("errorMessageLocalisedText", &LoginRequireGameRestartView::errorMessageLocalisedText);
    fields.Add("RestartButton", &LoginRequireGameRestartView::RestartButton);
}

void LoginRequireGameRestartView::OnCreated() {
    _eventBus->FireEvent(GlobalEventType::ErrorDialogueActive);
    RestartButton->OnClick.Add(this, [this] { OnConfirmRestart.Raise(); });
}

void LoginRequireGameRestartView::ShowMessage(const std::string& key) {
    errorMessageLocalisedText->SetKeyAndUpdate(key);
}

// Unlike the server error screen, this one does not keep the command: it serves only to choose the
// message, and the restart event carries nothing. This and ShowMessage write the same text, so the
// later call wins.
void LoginRequireGameRestartView::ShowErrorString(const CommandPtr& command) {
    errorMessageLocalisedText->SetKeyAndUpdate(LocalisationHelper::GetLocalisedServerErrorKey(command));
}

void LoginUpdateRecommendedNotificationView::Describe(
    Fields<LoginUpdateRecommendedNotificationView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("SkipButton", &LoginUpdateRecommendedNotificationView::SkipButton);
    fields.Add("ConfirmButton", &LoginUpdateRecommendedNotificationView::ConfirmButton);
}

void LoginUpdateRecommendedNotificationView::OnCreated() {
    SkipButton->OnClick.Add(this, &LoginUpdateRecommendedNotificationView::TriggerSkipUpdate);
    ConfirmButton->OnClick.Add(this, &LoginUpdateRecommendedNotificationView::TriggerConfirmUpdate);
}

void LoginUpdateRequiredNotificationView::Describe(Fields<LoginUpdateRequiredNotificationView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("ConfirmButton", &LoginUpdateRequiredNotificationView::ConfirmButton);
}

// Only a confirm button is wired, so this notice offers no way to skip, unlike the recommended
// one.
void LoginUpdateRequiredNotificationView::OnCreated() {
    ConfirmButton->OnClick.Add(this, &LoginUpdateRequiredNotificationView::TriggerConfirmUpdate);
}

Ref<LoginGuestAccountPanel>
LoginGuestAccountPanel::Factory::Create(const Ref<Node>& parent, const GuestAccountPanelData& account) const {
    // The row gets its account before it is returned, so the caller has only to place it and
    // listen to it.
    const Ref<LoginGuestAccountPanel> row = _template.Instantiate(parent);
    row->Initialise(account);
    return row;
}

void LoginGuestAccountPanel::Describe(Fields<LoginGuestAccountPanel>& fields) {
    fields.Add("nameText", &LoginGuestAccountPanel::_nameText);
    fields.Add("titleText", &LoginGuestAccountPanel::_titleText);
    fields.Add("userIDText", &LoginGuestAccountPanel::_userIDText);
    fields.Add("accountScoreText", &LoginGuestAccountPanel::_accountScoreText);
    fields.Add("createdText", &LoginGuestAccountPanel::_createdText);
    fields.Add("updatedText", &LoginGuestAccountPanel::_updatedText);
    fields.Optional("profileImage", &LoginGuestAccountPanel::_profileImage);
    fields.Optional("profileSpriteAtlas", &LoginGuestAccountPanel::_profileSpriteAtlas);
    fields.Add("recoverButton", &LoginGuestAccountPanel::_recoverButton);
}

void LoginGuestAccountPanel::OnCreated() {
    // The account is read at the moment of the click, so a row that has been given another one
    // reports the latest.
    _recoverButton->OnClick.Add(this, [this] { OnAccountSelected.Raise(_account); });
}

std::string LoginGuestAccountPanel::ConvertUnixToDateTime(uint32_t timestamp) {
    // The moment itself goes into the device's zone; its date alone would be a day early west of UTC.
    const std::time_t moment = timestamp;
    // The result goes into a local structure; std::localtime would share one buffer between all
    // its callers.
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    // Writes the date in the form of the current C locale, without the time of day. The moment
    // 82800 is 23:00 UTC on 1 January 1970; one hour east of UTC it is already midnight, and the
    // "C" locale gives 01/02/70.
    std::strftime(text, sizeof(text), "%x", &local);
    return text;
}

void LoginGuestAccountPanel::SetAccount(const GuestAccountPanelData& account) {
    // Kept whole, since a click on the row passes on the entire record and not just what is shown.
    _account = account;
    // No name, an empty one and a single space all count as a guest; two spaces would count as a
    // name.
    const bool blank = !account.name || account.name->empty() || *account.name == " ";
    if (blank) {
        _nameText->SetKeyAndUpdate("ACCOUNT_GUEST");
        // The title copies the words the name label now shows, so the key has to be set on that
        // label first.
        _titleText->SetText(_nameText->GetCurrentText());
    } else {
        // A name is free text, so it is escaped for both labels; otherwise characters that look
        // like markup would be read as formatting.
        _titleText->SetText(RichText::Escape(*account.name));
        _nameText->SetTextExplicit(RichText::Escape(*account.name));
    }
    _userIDText->SetText(std::to_string(account.userGameID));
    _accountScoreText->SetText(std::to_string(account.level));
    _createdText->SetText(ConvertUnixToDateTime(account.date_created));
    _updatedText->SetText(ConvertUnixToDateTime(account.date_modified));
    SetProfileImage(account.profile_image);
}

void LoginGuestAccountPanel::SetProfileImage(const std::optional<std::string>& spriteName) {
    // A guest without a name may still have a picture; a row without a picture keeps its template's.
    if (!_profileImage || _profileSpriteAtlas.empty() || !spriteName || Text::IsBlank(*spriteName))
        return;
    // A picture that the atlas does not hold also leaves the template's in place.
    if (SpritePtr sprite = Sprites::Find(_profileSpriteAtlas, *spriteName))
        _profileImage->SetSprite(std::move(sprite));
}

void LoginRecoverAccountListView::Describe(Fields<LoginRecoverAccountListView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("ScrollviewContent", &LoginRecoverAccountListView::ScrollviewContent);
    fields.Add("CancelButton", &LoginRecoverAccountListView::CancelButton);
    fields.Add("SearchingLabel", &LoginRecoverAccountListView::SearchingLabel);
    fields.Optional("emptyPicture", &LoginRecoverAccountListView::_emptyPicture);
}

void LoginRecoverAccountListView::OnCreated() {
    CancelButton->OnClick.Add(this, [this] {
        _eventBus->FireEvent(GlobalEventType::ButtonClicked);
        OnCancelRequested.Raise();
    });
    // Keys arrive from the global input and not from this view's own nodes, so HandleKey has to
    // check whether the list is on show.
    Input::OnKey().Add(this, &LoginRecoverAccountListView::HandleKey);
    SetSearchingLabel("");
    // One loop is enough; two would pull the same label's alpha in different directions.
    if (!_pulsing)
        PulseLabel().Forget();
}

// Acts on the press and not on the release, so one stroke cancels once. A hidden or disabled list
// ignores the key. This way out raises the same event as the cancel button, but without the click
// event.
void LoginRecoverAccountListView::HandleKey(KeyChord chord, bool down) {
    if (down && chord == BACK_KEY && IsActiveAndEnabled())
        OnCancelRequested.Raise();
}

// Moves the label's alpha from its present value to the end value, a step each frame. From 1 to
// 0.25 in 0.75 seconds, the alpha after 0.375 seconds is 1 + 0.5 * -0.75 = 0.625. The duration
// must be above zero, as the elapsed time is divided by it. The arguments are taken by value
// because the task outlives the call that starts it.
Task<> LoginRecoverAccountListView::FadeText(Ref<Label> label, float duration, float endAlpha,
                                             std::function<void()> onComplete,
                                             std::function<float(float)> easing) {
    const float start = label->GetColor().a;
    const float difference = endAlpha - start;
    float elapsed = 0;
    while (true) {
        elapsed += Time::Delta();
        // The clamp keeps a long last frame from overshooting, so without easing the fade ends on
        // the end value. An easing function is applied after it and should give 1 for 1 to end
        // there too.
        float fraction = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (easing)
            fraction = easing(fraction);
        extensions::SetAlpha(*label, start + fraction * difference);
        if (elapsed >= duration)
            break;
        // The wait takes the view's destroy token. PulseLabel has no exit of its own and relies on
        // this to be tied to the life of the view.
        co_await NextFrame(DestroyToken());
    }
    if (onComplete)
        onComplete();
}

Task<> LoginRecoverAccountListView::PulseLabel() {
    // Each fade hands over to the next, down and up again, for as long as the list is shown.
    _pulsing = true;
    float target = PULSE_LOW;
    while (true) {
        co_await FadeText(SearchingLabel, PULSE_DURATION, target, {}, {});
        // Comparing floats for equality works here, since the target is only ever one of these two
        // constants and is never computed.
        target = target == PULSE_LOW ? 1.0f : PULSE_LOW;
    }
}

// Any part of the record may be missing. Numbers then fall back to 0 and the account id to empty
// text, while the name stays unset, which makes the row show the guest text. The same game is not
// looked for among the rows, so showing it twice adds two.
void LoginRecoverAccountListView::ShowAccount(const UserData& userData) {
    LoginGuestAccountPanel::GuestAccountPanelData data;
    data.name = userData.user ? userData.user->username : std::nullopt;
    data.accountID = userData.userAccount.account_id.value_or("");
    data.userGameID = userData.userGame ? userData.userGame->id : 0;
    data.date_created = userData.user ? userData.user->created_on : 0;
    data.date_modified = userData.user ? userData.user->updated_on : 0;
    data.level = userData.userGame ? userData.userGame->Level() : 0;
    data.profile_image = userData.user ? userData.user->display_picture : std::nullopt;
    const Ref<LoginGuestAccountPanel> row = _guestAccountPanelFactory->Create(ScrollviewContent, data);
    row->GetNode().SetLocalScale({1, 1});
    row->OnAccountSelected.Add(this, &LoginRecoverAccountListView::SelectExistingAccount);
    // Kept for FindAccountPanelData, and so that SetSearchingLabel can tell whether the list is
    // empty.
    _accountPanels.push_back(row);
    if (_emptyPicture)
        _emptyPicture->SetActive(false);
}

// The picture shows only while there is a text and no row yet. ShowAccount hides it with the first
// row, and later texts do not bring it back while rows are there.
void LoginRecoverAccountListView::SetSearchingLabel(const std::string& text) {
    SearchingLabel->SetText(text);
    if (_emptyPicture)
        _emptyPicture->SetActive(!text.empty() && _accountPanels.empty());
}

// Rows raise only their own event; the click event is fired here, once for the whole list.
void LoginRecoverAccountListView::SelectExistingAccount(
    const LoginGuestAccountPanel::GuestAccountPanelData& account) {
    _eventBus->FireEvent(GlobalEventType::ButtonClicked);
    OnAccountSelected.Raise(account);
}

// Returns a copy of the first match, or nothing. Accounts without a game are listed under 0, so a
// search for 0 finds the first of those.
std::optional<LoginGuestAccountPanel::GuestAccountPanelData>
LoginRecoverAccountListView::FindAccountPanelData(uint32_t userGameID) const {
    for (const Ref<LoginGuestAccountPanel>& row : _accountPanels) {
        if (row && row->Account().userGameID == userGameID)
            return row->Account();
    }
    return std::nullopt;
}

void LoginRecoverAccountListInstaller::Describe(Fields<LoginRecoverAccountListInstaller>& fields) {
    fields.Add("rowTemplate", &LoginRecoverAccountListInstaller::_rowTemplate);
}

// Binds one factory that holds the row template, so the list can make rows without knowing the
// template itself.
void LoginRecoverAccountListInstaller::InstallBindings(Context& context) {
    context.BindInstance(std::make_shared<LoginGuestAccountPanel::Factory>(_rowTemplate));
}

} // namespace login
