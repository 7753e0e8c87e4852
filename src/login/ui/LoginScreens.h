#pragma once

#include "engine/input/Keys.h"
#include "engine/scene/Factory.h"
#include "foundation/scenes/UIViewBase.h"
#include "login/Prelude.h"
#include "platform/commands/ServerCommand.h"
#include "platform/records/UserData.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class EventBus;
class LocalisedText;
} // namespace foundation

namespace login {

// The screens of the login. Each lives alone in a scene named after its class, says what the player
// chose through its events, and never calls the login flow itself. Buttons that play the click sound
// fire `ButtonClicked` on the bus before their own event.

/// New game, log in, or recover an earlier guest.
class LoginSelectAccountTypeView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginSelectAccountTypeView>& fields);

    /// 0 hides the line.
    void ShowLastGameID(uint32_t lastUserGameID);
    /// In place of the usual words under the title.
    void ShowDescription(const std::string& key);
    void TriggerNewGameRequest() { OnNewGameRequested.Raise(); }
    void TriggerLoginRequest() { OnLoginRequested.Raise(); }
    void TriggerRecoverRequest() { OnRecoverRequested.Raise(); }

    Event<> OnNewGameRequested;
    Event<> OnLoginRequested;
    Event<> OnRecoverRequested;

protected:
    void Inject(Injector& inject) override { inject(_eventBus); }
    void OnCreated() override;

private:
    Ref<LocalisedText> IDText;
    Ref<LocalisedText> DescriptionText;
    Ref<Button> NewGameButton;
    Ref<Button> LoginButton;
    Ref<Button> RecoverButton;
    Ref<EventBus> _eventBus;
};

/// The data-protection terms: read them, or accept them.
class LoginGDPRView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginGDPRView>& fields);

    virtual void TriggerReadPrivacyPolicy();
    virtual void TriggerAcceptPrivacyPolicy();
    /// Says that no browser took the policy's page, and gives its address to type in elsewhere.
    void ShowPolicyNotOpened(const std::string& address);

    Event<> OnReadPrivacyPolicy;
    Event<> OnAcceptPrivacyPolicy;

protected:
    void Inject(Injector& inject) override { inject(_eventBus); }
    void OnCreated() override;

private:
    Ref<Button> ReadPrivacyPolicy;
    Ref<Button> AcceptPrivacyPolicy;
    Ref<LocalisedText> _notOpenedText;
    Ref<EventBus> _eventBus;
};

/// A server command needs the player's go-ahead to try again, or to restart.
class LoginServerErrorView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginServerErrorView>& fields);

    void ShowErrorString(const CommandPtr& command);
    /// Raises `OnConfirm` once for the command that it holds.
    void HandleOnConfirmPressed();

    Event<CommandPtr> OnConfirm;

protected:
    void Inject(Injector& inject) override { inject(_eventBus); }
    void OnCreated() override;

private:
    Ref<EventBus> _eventBus;
    Ref<LocalisedText> errorMessageLocalisedText;
    Ref<Button> ConfirmButton;
    CommandPtr _serverCommand;
};

/// Something went wrong that only a new attempt from the start mends.
class LoginRequireGameRestartView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginRequireGameRestartView>& fields);

    void ShowMessage(const std::string& key);
    void ShowErrorString(const CommandPtr& command);

    Event<> OnConfirmRestart;

protected:
    void Inject(Injector& inject) override { inject(_eventBus); }
    void OnCreated() override;

private:
    Ref<EventBus> _eventBus;
    Ref<LocalisedText> errorMessageLocalisedText;
    Ref<Button> RestartButton;
};

class LoginUpdateRecommendedNotificationView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginUpdateRecommendedNotificationView>& fields);

    void TriggerSkipUpdate() { OnSkipUpdate.Raise(); }
    void TriggerConfirmUpdate() { OnConfirmUpdate.Raise(); }

    Event<> OnSkipUpdate;
    Event<> OnConfirmUpdate;

protected:
    void OnCreated() override;

private:
    Ref<Button> SkipButton;
    Ref<Button> ConfirmButton;
};

/// There is no way on but a newer build.
class LoginUpdateRequiredNotificationView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginUpdateRequiredNotificationView>& fields);

    void TriggerConfirmUpdate() { OnConfirmUpdate.Raise(); }

    Event<> OnConfirmUpdate;

protected:
    void OnCreated() override;

private:
    Ref<Button> ConfirmButton;
};

/// One row of the recover list: an earlier guest of this device.
class LoginGuestAccountPanel final : public Component {
public:
    struct GuestAccountPanelData {
        std::optional<std::string> name;
        std::string accountID;
        uint32_t userGameID = 0;
        uint32_t date_created = 0;
        uint32_t date_modified = 0;
        uint32_t level = 0;
        std::optional<std::string> profile_image;
    };

    /// Makes rows from the template that the list's scene names.
    class Factory final : public Object {
    public:
        explicit Factory(Template<LoginGuestAccountPanel> rowTemplate) : _template(std::move(rowTemplate)) {}
        Ref<LoginGuestAccountPanel> Create(const Ref<Node>& parent,
                                           const GuestAccountPanelData& account) const;

    private:
        Template<LoginGuestAccountPanel> _template;
    };

    static void Describe(Fields<LoginGuestAccountPanel>& fields);

    void Initialise(const GuestAccountPanelData& account) { SetAccount(account); }
    void SetAccount(const GuestAccountPanelData& account);
    void SetProfileImage(const std::optional<std::string>& spriteName);
    /// The date of the moment in the device's time zone.
    static std::string ConvertUnixToDateTime(uint32_t timestamp);
    const GuestAccountPanelData& Account() const { return _account; }

    Event<GuestAccountPanelData> OnAccountSelected;

protected:
    void OnCreated() override;

private:
    Ref<LocalisedText> _nameText;
    Ref<Label> _titleText;
    Ref<Label> _userIDText;
    Ref<Label> _accountScoreText;
    Ref<Label> _createdText;
    Ref<Label> _updatedText;
    Ref<Image> _profileImage;
    /// The atlas whose sprites the pictures name; empty for none.
    std::string _profileSpriteAtlas;
    Ref<Button> _recoverButton;
    GuestAccountPanelData _account;
};

/// The earlier guests of this device, newest first.
class LoginRecoverAccountListView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginRecoverAccountListView>& fields);

    void ShowAccount(const UserData& userData);
    void SetSearchingLabel(const std::string& text);
    void SelectExistingAccount(const LoginGuestAccountPanel::GuestAccountPanelData& account);
    std::optional<LoginGuestAccountPanel::GuestAccountPanelData>
    FindAccountPanelData(uint32_t userGameID) const;
    size_t RowCount() const { return _accountPanels.size(); }

    Event<LoginGuestAccountPanel::GuestAccountPanelData> OnAccountSelected;
    Event<> OnCancelRequested;

protected:
    void Inject(Injector& inject) override { inject(_guestAccountPanelFactory, _eventBus); }
    void OnCreated() override;

private:
    Task<> PulseLabel();
    /// Fades the label's alpha to `endAlpha`, a step each frame, and then calls `onComplete`.
    Task<> FadeText(Ref<Label> label, float duration, float endAlpha, std::function<void()> onComplete,
                    std::function<float(float)> easing);
    void HandleKey(KeyChord chord, bool down);

    Ref<Node> ScrollviewContent;
    Ref<Button> CancelButton;
    Ref<Label> SearchingLabel;
    /// Shown with the searching text while no pond is listed, so that an empty list is not a bare box.
    Ref<Node> _emptyPicture;
    std::vector<Ref<LoginGuestAccountPanel>> _accountPanels;
    Ref<LoginGuestAccountPanel::Factory> _guestAccountPanelFactory;
    Ref<EventBus> _eventBus;
    bool _pulsing = false;
};

/// Binds the recover list's row factory over the scene's template.
class LoginRecoverAccountListInstaller final : public Installer {
public:
    static void Describe(Fields<LoginRecoverAccountListInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<LoginGuestAccountPanel> _rowTemplate;
};

} // namespace login
