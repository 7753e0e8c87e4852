#pragma once

#include "engine/input/Keys.h"
#include "foundation/scenes/UIViewBase.h"
#include "login/Prelude.h"
#include "platform/commands/ServerCommand.h"

namespace engine {
class Button;
class Image;
class TextInput;
} // namespace engine

namespace foundation {
class EventBus;
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace platform {
class ServerCommandFactory;
}

namespace login {

class IAccountProvider;

/// Logs in with an account of the account server: by a link sent to an e-mail address, which also
/// registers a new one, or by a password. It shows one of three panels: log-in, register, or a spinner
/// while a request runs or the confirmation of the link is awaited.
class LoginCorvaneView final : public foundation::UIViewBase {
public:
    static constexpr int EMAIL_CONFIRMATION_POLL_FREQUENCY = 3000;
    static constexpr float HIDE_CLOSE_BUTTON_LENGTH = 15;

    using BackAction = void (LoginCorvaneView::*)(std::optional<std::string>);
    using OnReceivedAppleLoginAuthHandler = Event<std::string, std::string, std::string, std::string>;

    static void Describe(Fields<LoginCorvaneView>& fields);

    /// An empty address opens the log-in panel; an address waits again for its confirmation.
    void ShowView(const std::optional<std::string>& unconfirmedEmail);
    void ShowLoginView(std::optional<std::string> errorMessage);
    void ShowRegisterView(std::optional<std::string> errorMessage);
    void ShowSpinnerView(const std::string& key);
    void UpdateLoginPanelButtonsState();
    void UpdateRegisterPanelButtonState();

    void HandleOnCloseButtonClicked();
    void HandleLoginPanelInputFieldValueChanged();
    void HandleRegisterPanelInputFieldValueChanged();
    void HandleOnSendEmailLoginLinkButtonClicked();
    void HandleOnNextAndLoginButtonClicked();
    void HandleOnLoginPanelRegisterButtonClicked();
    void HandleOnRegisterPanelRegisterButtonClicked();
    void HandleOnSignInWithAppleClicked() {}

    void LoginCorvaneByLink(BackAction backAction);
    void GetEmailConfirmationCode(BackAction backAction);
    void GetAccessTokenByCode(BackAction backAction);
    void GetAccessTokenByPassword(BackAction backAction);
    void HideCloseButton(bool hide);
    void Cleanup();
    bool IgnoreBackButton() const override;

    Event<> OnClosed;
    /// E-mail, token type, access token, refresh token, and the Unix second at which the token expires.
    Event<std::string, std::string, std::string, std::string, int64_t> OnReceivedCorvaneAccessToken;
    OnReceivedAppleLoginAuthHandler OnReceivedAppleLoginAuth;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    bool IsPolling() const;
    Task<> PollAgainLater(CommandPtr command);
    /// The request for an access token, by the code of a confirmed link or by a password. `road` and
    /// `logDetail` make the line logged on success; the close button, hidden on the road by link,
    /// comes back on a refusal there.
    CommandPtr MakeAccessTokenRequest(const std::string& secret, const std::string& redirectUrl,
                                      const std::string& grantType, std::string road, std::string logDetail,
                                      bool refusalShowsCloseButton, BackAction back);
    Task<> ShowCloseButtonLater(CancellationToken token);
    void HandleKey(KeyChord chord, bool down);
    void ResetDescription();
    void FireClick();
    std::string Localised(const std::string& key) const;

    /// The banner names the panel on show: logging in, or making a new account.
    Ref<LocalisedText> _titleText;
    Ref<Node> _loginPanel;
    Ref<LocalisedText> _loginDescriptionAndErrorText;
    Ref<TextInput> _loginEmailInputField;
    Ref<TextInput> _passwordInputField;
    Ref<Button> _emailLoginLinkButton;
    Ref<Button> _nextAndLoginButton;
    Ref<LocalisedText> _nextAndLoginButtonText;
    Ref<Button> _loginPanelRegisterButton;
    Ref<Node> _signInWithAppleButton;
    Ref<Button> _closeButton;
    Ref<Image> _closeButtonImage;

    Ref<Node> _registerPanel;
    Ref<LocalisedText> _registerErrorText;
    Ref<LocalisedText> _registerDescText;
    Ref<TextInput> _registerEmailInputField;
    Ref<Button> _registerPanelRegisterButton;

    Ref<Node> _spinnerPanel;
    Ref<LocalisedText> _spinnerText;

    std::string _emailAddr;
    std::string _password;
    std::string _loginCode;
    std::string _redirectUrl;
    bool _passwordFieldVisible = false;
    Color _loginPanelDescriptionColour = Color::Black();
    std::optional<CancellationSource> _closeButtonCooldown;

    Ref<IAccountProvider> _accountProvider;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<ServerCommandFactory> _serverCommandFactory;
    Ref<EventBus> _eventBus;
};

} // namespace login
