/*
 * Runs the screen on which a player signs in to Corvane with an e-mail address, showing one of
 * three panels at a time: login, register or spinner. By link, `LoginCorvaneByLink` asks for an
 * e-mail, `GetEmailConfirmationCode` polls until it is confirmed, and `GetAccessTokenByCode`
 * trades the code for a token. By password, `GetAccessTokenByPassword` asks for the token
 * directly. Both ways end in `MakeAccessTokenRequest`, which raises
 * `OnReceivedCorvaneAccessToken`. Each step carries a `BackAction`, the panel to return to with an
 * error text when it fails.
 */
#include "login/ui/LoginCorvaneView.h"

#include "engine/input/Input.h"
#include "engine/io/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/RegexUtility.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "login/persistence/IAccountProvider.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/records/CorvaneData.h"

namespace login {
namespace {

// No code reads this object; it is here for what its construction does at start-up.
const RegisterComponent<LoginCorvaneView> REGISTERED;

constexpr Color ERROR_RED{1, 0, 0, 1};

// Case matters: "Invalid address" mentions "Invalid", but "invalid address" does not.
bool Mentions(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

} // namespace

// A part listed as optional may be null, so `_titleText` and `_signInWithAppleButton` are tested
// before use. The parts that are added are used without a test, and moving one to optional would
// need tests wherever it is used.
void LoginCorvaneView::Describe(Fields<LoginCorvaneView>& fields) {
    fields.Include<UIViewBase>();
    fields.Optional("titleText", &LoginCorvaneView::_titleText);
    fields.Add("loginPanel", &LoginCorvaneView::_loginPanel);
    fields.Add("loginDescriptionAndErrorText", &LoginCorvaneView::_loginDescriptionAndErrorText);
    fields.Add("loginEmailInputField", &LoginCorvaneView::_loginEmailInputField);
    fields.Add("passwordInputField", &LoginCorvaneView::_passwordInputField);
    fields.Add("emailLoginLinkButton", &LoginCorvaneView::_emailLoginLinkButton);
    fields.Add("nextAndLoginButton", &LoginCorvaneView::_nextAndLoginButton);
    fields.Add("nextAndLoginButtonText", &LoginCorvaneView::_nextAndLoginButtonText);
    fields.Add("loginPanelRegisterButton", &LoginCorvaneView::_loginPanelRegisterButton);
    fields.Optional("signInWithAppleButton", &LoginCorvaneView::_signInWithAppleButton);
    fields.Add("closeButton", &LoginCorvaneView::_closeButton);
    fields.Add("closeButtonImage", &LoginCorvaneView::_closeButtonImage);
    fields.Add("registerPanel", &LoginCorvaneView::_registerPanel);
    fields.Add("registerErrorText", &LoginCorvaneView::_registerErrorText);
    fields.Optional("registerDescText", &LoginCorvaneView::_registerDescText);
    fields.Add("registerEmailInputField", &LoginCorvaneView::_registerEmailInputField);
    fields.Add("registerPanelRegisterButton", &LoginCorvaneView::_registerPanelRegisterButton);
    fields.Add("spinnerPanel", &LoginCorvaneView::_spinnerPanel);
    fields.Add("spinnerText", &LoginCorvaneView::_spinnerText);
}

void LoginCorvaneView::Inject(Injector& inject) {
    inject(_accountProvider, _localisationProvider, _serverCommandFactory, _eventBus);
}

void LoginCorvaneView::OnCreated() {
    if (_signInWithAppleButton)
        _signInWithAppleButton->SetActive(false);
    // Taken before any error has turned the text red, because `ResetDescription` restores this
    // colour.
    _loginPanelDescriptionColour = _loginDescriptionAndErrorText->GetColour();
    _closeButton->OnClick.Add(this, &LoginCorvaneView::HandleOnCloseButtonClicked);
    _loginEmailInputField->OnValueChanged.Add(this,
                                              &LoginCorvaneView::HandleLoginPanelInputFieldValueChanged);
    _passwordInputField->OnValueChanged.Add(this, &LoginCorvaneView::HandleLoginPanelInputFieldValueChanged);
    _registerEmailInputField->OnValueChanged.Add(
        this, &LoginCorvaneView::HandleRegisterPanelInputFieldValueChanged);
    _emailLoginLinkButton->OnClick.Add(this, &LoginCorvaneView::HandleOnSendEmailLoginLinkButtonClicked);
    _nextAndLoginButton->OnClick.Add(this, &LoginCorvaneView::HandleOnNextAndLoginButtonClicked);
    _loginPanelRegisterButton->OnClick.Add(this, &LoginCorvaneView::HandleOnLoginPanelRegisterButtonClicked);
    _registerPanelRegisterButton->OnClick.Add(this,
                                              &LoginCorvaneView::HandleOnRegisterPanelRegisterButtonClicked);
    Input::OnKey().Add(this, &LoginCorvaneView::HandleKey);
}

// Keys arrive here even while the screen is hidden, so it must test that it is showing. The back
// key then does just what the close button does, click event included.
void LoginCorvaneView::HandleKey(KeyChord chord, bool down) {
    if (down && chord == BACK_KEY && IsActiveAndEnabled() && !IgnoreBackButton())
        HandleOnCloseButtonClicked();
}

// Ties the back key to `HideCloseButton`: while a request keeps the button disabled, the key must
// not close the screen either.
bool LoginCorvaneView::IgnoreBackButton() const {
    return !_closeButton->IsInteractable();
}

std::string LoginCorvaneView::Localised(const std::string& key) const {
    return _localisationProvider->GetString(key);
}

void LoginCorvaneView::FireClick() {
    _eventBus->FireEvent(GlobalEventType::ButtonClicked);
}

// An address that still waits for its confirmation skips the login panel and goes straight back to
// polling, so a player who left to read the e-mail need not type it again. A failure from there
// leads to the login panel.
void LoginCorvaneView::ShowView(const std::optional<std::string>& unconfirmedEmail) {
    if (!unconfirmedEmail || unconfirmedEmail->empty()) {
        ShowLoginView(std::nullopt);
        return;
    }
    _emailAddr = *unconfirmedEmail;
    GetEmailConfirmationCode(&LoginCorvaneView::ShowLoginView);
}

void LoginCorvaneView::ResetDescription() {
    _loginDescriptionAndErrorText->SetKeyAndUpdate("CORVANE_LOGIN_EXISTING_DESC");
    _loginDescriptionAndErrorText->SetColour(_loginPanelDescriptionColour);
}

// Without a message the usual description and its colour come back, which also clears an earlier
// error. The password field is only ever hidden here: once `_passwordFieldVisible` is set, the
// next button has already shown it, and a failed login returns to the password step.
void LoginCorvaneView::ShowLoginView(std::optional<std::string> errorMessage) {
    if (_titleText)
        _titleText->SetKeyAndUpdate("CORVANE_LOGIN_TITLE");
    _loginPanel->SetActive(true);
    _registerPanel->SetActive(false);
    _spinnerPanel->SetActive(false);
    if (errorMessage) {
        _loginDescriptionAndErrorText->SetTextExplicit(*errorMessage);
        _loginDescriptionAndErrorText->SetColour(ERROR_RED);
    } else {
        ResetDescription();
    }
    UpdateLoginPanelButtonsState();
    if (_passwordFieldVisible) {
        _nextAndLoginButtonText->SetKeyAndUpdate("LOGIN");
    } else {
        _passwordInputField->GetNode().SetActive(false);
        _nextAndLoginButtonText->SetKeyAndUpdate("NEXT");
    }
}

// The error text has its own node here, unlike on the login panel, where description and error
// share one text. It is hidden when there is no message.
void LoginCorvaneView::ShowRegisterView(std::optional<std::string> errorMessage) {
    if (_titleText)
        _titleText->SetKeyAndUpdate("CORVANE_REGISTER_TITLE");
    _registerPanel->SetActive(true);
    _loginPanel->SetActive(false);
    _spinnerPanel->SetActive(false);
    _registerErrorText->GetNode().SetActive(errorMessage.has_value());
    if (errorMessage) {
        _registerErrorText->SetTextExplicit(*errorMessage);
        _registerErrorText->SetColour(ERROR_RED);
    }
    UpdateRegisterPanelButtonState();
}

// The spinner is more than decoration, since `IsPolling` reads whether its panel is active.
// Showing either of the other panels therefore ends the polling for a confirmation.
void LoginCorvaneView::ShowSpinnerView(const std::string& key) {
    _spinnerPanel->SetActive(true);
    _loginPanel->SetActive(false);
    _registerPanel->SetActive(false);
    _spinnerText->SetKeyAndUpdate(key);
}

// The link needs only a valid address. The next button needs the same at first, and a password too
// once that field shows: with a valid address it can be pressed, then stays disabled until
// something is typed as the password. Spaces around the address do not make it invalid, as it is
// trimmed here and again when used.
void LoginCorvaneView::UpdateLoginPanelButtonsState() {
    const bool valid = RegexUtility::IsValidEmailString(Text::Trim(_loginEmailInputField->Text()));
    _emailLoginLinkButton->SetInteractable(valid);
    _nextAndLoginButton->SetInteractable(valid &&
                                         (!_passwordFieldVisible || !_passwordInputField->Text().empty()));
}

void LoginCorvaneView::UpdateRegisterPanelButtonState() {
    _registerPanelRegisterButton->SetInteractable(
        RegexUtility::IsValidEmailString(Text::Trim(_registerEmailInputField->Text())));
}

// Typing in either field also takes away the last error, which no longer fits what is entered.
void LoginCorvaneView::HandleLoginPanelInputFieldValueChanged() {
    UpdateLoginPanelButtonsState();
    ResetDescription();
}

void LoginCorvaneView::HandleRegisterPanelInputFieldValueChanged() {
    UpdateRegisterPanelButtonState();
    _registerErrorText->GetNode().SetActive(false);
}

void LoginCorvaneView::HandleOnSendEmailLoginLinkButtonClicked() {
    FireClick();
    // The later steps read `_emailAddr` and not the field, so it must be set before the request is
    // made.
    _emailAddr = Text::Trim(_loginEmailInputField->Text());
    LoginCorvaneByLink(&LoginCorvaneView::ShowLoginView);
}

void LoginCorvaneView::HandleOnRegisterPanelRegisterButtonClicked() {
    FireClick();
    _emailAddr = Text::Trim(_registerEmailInputField->Text());
    LoginCorvaneByLink(&LoginCorvaneView::ShowRegisterView);
}

void LoginCorvaneView::HandleOnLoginPanelRegisterButtonClicked() {
    FireClick();
    ShowRegisterView(std::nullopt);
}

// One button serves two steps. The first press only shows the password field and renames the
// button; the second sends the login. The flag is tested before it is set, or the first press
// would already send an empty password.
void LoginCorvaneView::HandleOnNextAndLoginButtonClicked() {
    FireClick();
    _passwordInputField->GetNode().SetActive(true);
    _nextAndLoginButtonText->SetKeyAndUpdate("LOGIN");
    if (_passwordFieldVisible) {
        _emailAddr = Text::Trim(_loginEmailInputField->Text());
        _password = Text::Trim(_passwordInputField->Text());
        GetAccessTokenByPassword(&LoginCorvaneView::ShowLoginView);
    }
    _passwordFieldVisible = true;
    UpdateLoginPanelButtonsState();
}

// Asks the server to send the e-mail with the link. The command is only built at first; the close
// button, the spinner and the stored address are all set before it runs, so that the callbacks
// find the screen in its waiting state.
void LoginCorvaneView::LoginCorvaneByLink(BackAction back) {
    const Ref<LoginCorvaneView> self = this;
    const CommandPtr command = _serverCommandFactory->LoginCorvane(
        _emailAddr,
        [self, back](const CommandPtr& answered) {
            if (!self)
                return;
            const auto answer = answered->DataAs<CorvaneLoginData>();
            if (answer && answer->error.empty()) {
                CLog::Log("LoginCorvaneView LoginCorvaneByLink with email " + self->_emailAddr + " SUCCESS");
                // The close button is not brought back here. It returns when its cooldown runs
                // out, while the polling goes on.
                self->GetEmailConfirmationCode(back);
                return;
            }
            std::string text = answer ? answer->msg : "";
            // The server's own words are shown unless there is no answer or the address was
            // rejected. An error of "validation_error" gives the localised text, while an error of
            // "busy" with the message "Try later" shows "Try later".
            if (!answer || Mentions(answer->msg, "Invalid") || Mentions(answer->error, "validation"))
                text = self->Localised("CORVANE_LOGIN_INVALID_EMAIL_DESC");
            (self.Lock().get()->*back)(text);
            self->HideCloseButton(false);
        },
        [self, back](const CommandPtr&) {
            if (!self)
                return;
            (self.Lock().get()->*back)(std::nullopt);
            self->HideCloseButton(false);
        });
    HideCloseButton(true);
    ShowSpinnerView("CORVANE_LOGIN_WAIT");
    _accountProvider->SetUnconfirmedCorvaneEmail(_emailAddr);
    command->Execute();
}

// Decides whether an answer or another poll still matters. Closing the screen, hiding it or
// leaving the spinner all make it false, and the polling then stops without an explicit cancel.
bool LoginCorvaneView::IsPolling() const {
    return !IsDestroyed() && IsActiveAndEnabled() && _spinnerPanel->IsActiveInHierarchy();
}

// Runs one command again and again until the server gives a code. An answer that comes after the
// player has left the spinner is dropped, and no further poll follows it.
void LoginCorvaneView::GetEmailConfirmationCode(BackAction back) {
    const Ref<LoginCorvaneView> self = this;
    const CommandPtr command = _serverCommandFactory->LoginCorvaneGetCode(
        _emailAddr,
        [self, back](const CommandPtr& answered) {
            if (!self || !self->IsPolling())
                return;
            const auto answer = answered->DataAs<CorvaneLoginGetCodeData>();
            // An answer without a code is no failure: the player has not confirmed yet, so the
            // same command is sent again after a pause.
            if (!answer || !answer->code) {
                self->PollAgainLater(answered).Forget();
                return;
            }
            // Settled before the token is requested, since the address is confirmed whatever
            // becomes of that request.
            self->_accountProvider->ResolveUnconfirmedCorvaneEmail(true);
            CLog::Log("LoginCorvaneView GetEmailConfirmationCode with email " + self->_emailAddr +
                      " SUCCESS");
            self->_loginCode = *answer->code;
            self->_redirectUrl = answer->redirect_uri;
            self->GetAccessTokenByCode(back);
        },
        [self, back](const CommandPtr&) {
            if (!self || !self->IsPolling())
                return;
            self->_accountProvider->ResolveUnconfirmedCorvaneEmail(false);
            (self.Lock().get()->*back)(std::nullopt);
            self->HideCloseButton(false);
        });
    ShowSpinnerView("CORVANE_LOGIN_CHECK_EMAIL");
    command->Execute();
}

// The frequency is a pause in milliseconds: 2500 would give 2.5 seconds, and the float divisor
// keeps the fraction. The state is tested again after the pause, because the player may have left
// the spinner meanwhile.
Task<> LoginCorvaneView::PollAgainLater(CommandPtr command) {
    // The command is held here, not by its own callback, so that it ends with the screen.
    co_await DelayUnscaled(EMAIL_CONFIRMATION_POLL_FREQUENCY / 1000.0f, DestroyToken());
    if (IsPolling())
        command->Execute();
}

// Asks for the close button to return on a refusal, as the link request that led here may have
// hidden it.
void LoginCorvaneView::GetAccessTokenByCode(BackAction back) {
    const CommandPtr command =
        MakeAccessTokenRequest(_loginCode, _redirectUrl, "authorization_code", "GetAccessTokenByCode",
                               " redirect url " + _redirectUrl, true, back);
    ShowSpinnerView("CORVANE_LOGIN_EMAIL_CONFIRMED");
    command->Execute();
}

void LoginCorvaneView::GetAccessTokenByPassword(BackAction back) {
    const CommandPtr command =
        MakeAccessTokenRequest(_password, "", "password", "GetAccessTokenByPassword", "", false, back);
    // Cleared only after the command has been built with it, and before the request is sent, so
    // that the screen keeps the password no longer than needed. A new try reads it from the field
    // again.
    _password.clear();
    ShowSpinnerView("CORVANE_LOGIN_CONNECTING_DESC");
    command->Execute();
}

// Builds the token request for both ways of signing in without running it, so that the caller can
// show its own spinner text first. A token counts only when the answer has no error and the token
// is not empty; everything else returns to the panel in `back`.
CommandPtr LoginCorvaneView::MakeAccessTokenRequest(const std::string& secret, const std::string& redirectUrl,
                                                    const std::string& grantType, std::string road,
                                                    std::string logDetail, bool refusalShowsCloseButton,
                                                    BackAction back) {
    const Ref<LoginCorvaneView> self = this;
    return _serverCommandFactory->LoginCorvaneGetOAuthToken(
        _emailAddr, secret, redirectUrl, grantType,
        [self, back, road, logDetail, refusalShowsCloseButton](const CommandPtr& answered) {
            if (!self)
                return;
            const auto answer = answered->DataAs<CorvaneLoginGetOAuthTokenData>();
            if (answer && answer->error.empty() && !answer->access_token.empty()) {
                // The secret, a code or a password, never goes into the log.
                CLog::Log("LoginCorvaneView " + road + " with email " + self->_emailAddr + logDetail +
                          " SUCCESS");
                // Turns a lifetime into a point in time by the device's clock: 3600 seconds
                // received at 1700000000 expire at 1700003600.
                const int64_t expiry = Clock::UnixSeconds() + answer->expires_in;
                // Comes before the event, so that a listener which closes or reopens the screen
                // finds it reset and its work is not undone afterwards.
                self->Cleanup();
                self->OnReceivedCorvaneAccessToken.Raise(self->_emailAddr, answer->token_type,
                                                         answer->access_token, answer->refresh_token, expiry);
                return;
            }
            const std::string description = answer ? answer->error_description : "";
            // A description with either word is replaced by the localised text about a wrong
            // address or password. Others, such as "Account locked", are shown as the server sent
            // them.
            const bool refused = Mentions(description, "Invalid") || Mentions(description, "Missing");
            (self.Lock().get()->*back)(refused ? self->Localised("CORVANE_LOGIN_INVALID_EMAIL_OR_PASSWORD")
                                               : description);
            if (refusalShowsCloseButton)
                self->HideCloseButton(false);
        },
        [self, back](const CommandPtr&) {
            if (!self)
                return;
            // The request itself failed, so there is no text to show: the player gets the panel
            // back with its usual description and may try again or close.
            self->HideCloseButton(false);
            (self.Lock().get()->*back)(std::nullopt);
        });
}

void LoginCorvaneView::HideCloseButton(bool hide) {
    // An older cooldown is cancelled first, or it would bring the button back during a newer
    // request. If the length were 10 seconds, hiding at 0 and again at 5 would show the button at
    // 15 and not at 10.
    if (_closeButtonCooldown)
        _closeButtonCooldown->Cancel();
    if (hide) {
        _closeButtonCooldown.emplace();
        ShowCloseButtonLater(_closeButtonCooldown->Token()).Forget();
    } else {
        _closeButtonCooldown.reset();
    }
    _closeButton->SetInteractable(!hide);
    _closeButtonImage->SetEnabled(!hide);
}

// Gives the button back even if no answer ever comes, so that the player is not stuck on the
// spinner. An earlier answer calls `HideCloseButton`, which cancels this wait.
Task<> LoginCorvaneView::ShowCloseButtonLater(CancellationToken token) {
    co_await DelayUnscaled(HIDE_CLOSE_BUTTON_LENGTH, token);
    _closeButton->SetInteractable(true);
    _closeButtonImage->SetEnabled(true);
    _closeButtonCooldown.reset();
}

// The screen does not hide itself; it resets its state and leaves the rest to the listeners of
// `OnClosed`.
void LoginCorvaneView::HandleOnCloseButtonClicked() {
    FireClick();
    Cleanup();
    OnClosed.Raise();
}

// Runs on closing and on success alike, so that the next opening starts at the address step with
// no old error. It also stops a running cooldown and settles a waiting address as unconfirmed.
void LoginCorvaneView::Cleanup() {
    HideCloseButton(false);
    ResetDescription();
    _registerErrorText->GetNode().SetActive(false);
    _passwordFieldVisible = false;
    _passwordInputField->GetNode().SetActive(false);
    _accountProvider->ResolveUnconfirmedCorvaneEmail(false);
}

} // namespace login
