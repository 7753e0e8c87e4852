/*
 * Turns login events into screens and the player's answers back into service calls. The account
 * provider, command listener, login core, consent manager, version checker and content manager
 * each raise an event; its handler loads a scene, keeps the view in a member and subscribes to the
 * view's own events. The player's choice then usually unloads the view and calls the service that
 * was waiting for it. Handlers are coroutines, so other events can arrive while a scene loads or
 * unloads; `_loadingView`, `_serverErrorShown` and the cleared view members are what later calls
 * check. Views are unloaded through `Unload`, which keeps member and scene in step.
 */
#include "login/ui/LoginUIController.h"

#include "engine/io/Links.h"
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/scenes/ISceneLoader.h"
#include "login/LoginCore.h"
#include "login/flow/DownloadedContent.h"
#include "login/persistence/ConsentAndVersion.h"
#include "login/persistence/IAccountProvider.h"
#include "login/ui/LoginCorvaneView.h"
#include "platform/IPlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommandListener.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {

// Nothing refers to this object: constructing it during static initialisation is its whole effect.
const RegisterComponent<LoginUIController> REGISTERED;

// The same constant must be used to load and to unload a scene. The compiler can't check these
// strings against the class names, so a renamed class or scene needs its string changed by hand.
constexpr char SELECT_ACCOUNT_TYPE[] = "LoginSelectAccountTypeView";
constexpr char RECOVER_ACCOUNT_LIST[] = "LoginRecoverAccountListView";
constexpr char CORVANE[] = "LoginCorvaneView";
constexpr char SERVER_ERROR[] = "LoginServerErrorView";
constexpr char REQUIRE_RESTART[] = "LoginRequireGameRestartView";
constexpr char GDPR[] = "LoginGDPRView";
constexpr char UPDATE_RECOMMENDED[] = "LoginUpdateRecommendedNotificationView";
constexpr char UPDATE_REQUIRED[] = "LoginUpdateRequiredNotificationView";

} // namespace

// The limit on rows in the recover list can be set from data under this name, and may be left out
// there.
void LoginUIController::Describe(Fields<LoginUIController>& fields) {
    fields.Optional("maxAccountsShown", &LoginUIController::MAX_ACCOUNTS_SHOWN);
}

void LoginUIController::Inject(Injector& inject) {
    inject(_loginCore, _sceneLoader, _accountProvider, _serverCommandListener, _gdprConsentManager,
           _versionChecker, _eventBus, _analyticsManager, _localisationProvider, _platformSettingsManager,
           _dlcManager, _serverConstants, _platformServer);
}

// Injection must have happened by now, as the services are used without a null check. A
// subscription added here needs its counterpart in `OnDestroy`, or the service would keep a
// handler on a destroyed controller.
void LoginUIController::OnCreated() {
    CLog::Log("LoginUIController Setup");
    _accountProvider->OnCorvaneLoginPendingEmailConfirmation.Add(
        this, &LoginUIController::HandleOnNewUserHasCorvaneEmailPendingConfirmation);
    _accountProvider->OnAccountRequired.Add(this, &LoginUIController::HandleOnAccountRequired);
    _serverCommandListener->OnRequiresNoisyRetry.Add(this, &LoginUIController::HandleOnRequiresNoisyRetry);
    _loginCore->OnRestartWithoutLogoutRequired.Add(this,
                                                   &LoginUIController::HandleOnRestartWithoutLogoutRequired);
    _gdprConsentManager->OnGDPRConsentRequired.Add(this, &LoginUIController::HandleOnGDPRConsentRequired);
    _versionChecker->OnUpdateRecommended.Add(this, &LoginUIController::HandleOnUpdateRecommended);
    _versionChecker->OnUpdateRequired.Add(this, &LoginUIController::HandleOnUpdateRequired);
    _dlcManager->OnDLCError.Add(this, &LoginUIController::HandleOnDLCError);
}

void LoginUIController::OnDestroy() {
    CLog::Log("LoginUIController Destroy");
    // Unlike in `OnCreated`, each service is checked first, so that teardown also works when a
    // reference is empty. `RemoveAll(this)` drops this controller's handlers from one event, hence
    // a call for each event.
    if (_accountProvider) {
        _accountProvider->OnCorvaneLoginPendingEmailConfirmation.RemoveAll(this);
        _accountProvider->OnAccountRequired.RemoveAll(this);
    }
    if (_serverCommandListener)
        _serverCommandListener->OnRequiresNoisyRetry.RemoveAll(this);
    if (_loginCore)
        _loginCore->OnRestartWithoutLogoutRequired.RemoveAll(this);
    if (_gdprConsentManager)
        _gdprConsentManager->OnGDPRConsentRequired.RemoveAll(this);
    if (_versionChecker) {
        _versionChecker->OnUpdateRecommended.RemoveAll(this);
        _versionChecker->OnUpdateRequired.RemoveAll(this);
    }
    if (_dlcManager)
        _dlcManager->OnDLCError.RemoveAll(this);
}

// A method of its own, without parameters, so that a view's event can be bound to it directly.
void LoginUIController::LoadingSpinnerOn() {
    _eventBus->FireEvent(GlobalEventType::LoadingSpinnerOn);
}

void LoginUIController::LoadingSpinnerOff() {
    _eventBus->FireEvent(GlobalEventType::LoadingSpinnerOff);
}

// Never returns null: a scene without the wanted component ends in an exception that names both.
// Callers therefore dereference the result at once. The name is taken by value, so the coroutine
// owns it across the suspension.
template <class View>
Task<Ref<View>> LoginUIController::Load(std::string sceneName) {
    const Ref<View> view = co_await _sceneLoader->LoadUISceneAsync<View>(sceneName, true);
    if (!view)
        throw std::runtime_error("The scene " + sceneName + " holds no " + TypeName<View>());
    co_return view;
}

// Takes the member itself, not its value, so that it can empty it. The exchange happens before the
// wait: a second call during the unloading finds null and does nothing, and no other handler sees
// a view that is on its way out. The local reference holds the view until the loader is done.
template <class View>
Task<> LoginUIController::Unload(std::string sceneName, Ref<View> LoginUIController::* view) {
    if (const Ref<View> shown = std::exchange(this->*view, nullptr))
        co_await _sceneLoader->UnloadUIAsync(sceneName, shown);
}

// Unloads one after another; members that are empty are passed over, so it can be called whatever
// is on display. The two update notices are not among them and stay up. A new screen that should
// give way to others needs a line here.
Task<> LoginUIController::UnloadCurrentUIs() {
    co_await Unload(SELECT_ACCOUNT_TYPE, &LoginUIController::_selectAccountTypeView);
    co_await Unload(RECOVER_ACCOUNT_LIST, &LoginUIController::_recoverAccountListView);
    co_await Unload(CORVANE, &LoginUIController::_loginCorvaneView);
    co_await Unload(SERVER_ERROR, &LoginUIController::_serverErrorView);
    co_await Unload(REQUIRE_RESTART, &LoginUIController::_requireGameRestartView);
    co_await Unload(GDPR, &LoginUIController::_GDPRView);
}

// Besides the provider's event, this answers cancelling the recover list and closing the login
// view, so it is the way back to the start from both.
Task<> LoginUIController::HandleOnAccountRequired() {
    // The request can come again while the first is still waiting for its scene. The second then
    // returns here, since it would otherwise load the same screen twice.
    if (_loadingView == SELECT_ACCOUNT_TYPE)
        co_return;
    _loadingView = SELECT_ACCOUNT_TYPE;
    // Clears the mark on every way out, including an exception from `Load`; a mark left behind
    // would turn away all later requests.
    const ScopeExit loaded([this] { _loadingView.clear(); });
    co_await UnloadCurrentUIs();
    _selectAccountTypeView = co_await Load<LoginSelectAccountTypeView>(SELECT_ACCOUNT_TYPE);
    LoadingSpinnerOff();
    _analyticsManager->LogEvent("EnterLoginScene");
    LoginSelectAccountTypeView& view = *_selectAccountTypeView;
    view.OnNewGameRequested.Add(this, &LoginUIController::LoadingSpinnerOn);
    view.OnNewGameRequested.Add(this, &LoginUIController::HandleOnNewGameRequested);
    view.OnLoginRequested.Add(this, &LoginUIController::HandleLoginRequested);
    view.OnRecoverRequested.Add(this, &LoginUIController::HandleOnRecoverGuestRequested);
    view.ShowLastGameID(_accountProvider->GetLocalSaveUserGameID());
    // A player whose account was lost, or refused, sees this screen as if new, and is told how to find
    // the pond again or to begin another.
    static const std::map<LostAccount, std::string> DESCRIPTIONS{
        {LostAccount::Damaged, "LOGIN_ACCOUNT_DAMAGED"},
        {LostAccount::Missing, "LOGIN_ACCOUNT_MISSING"},
        {LostAccount::Refused, "LOGIN_ACCOUNT_REFUSED"},
        {LostAccount::NotStarted, "LOGIN_NEW_GAME_REFUSED"},
    };
    // A state that is not in the map leaves the view's usual words in place.
    if (const auto description = DESCRIPTIONS.find(_accountProvider->GetLostAccount());
        description != DESCRIPTIONS.end())
        view.ShowDescription(description->second);
}

// The screens go before the account is begun, so that a screen which the new account calls for,
// such as the consent terms, is not swept away by this unloading.
Task<> LoginUIController::HandleOnNewGameRequested() {
    co_await UnloadCurrentUIs();
    _accountProvider->BeginNewGuestAccount();
}

Task<> LoginUIController::HandleOnRecoverGuestRequested() {
    co_await UnloadCurrentUIs();
    _recoverAccountListView = co_await Load<LoginRecoverAccountListView>(RECOVER_ACCOUNT_LIST);
    _analyticsManager->LogEvent("EnterLoginRecoverAccount");
    LoginRecoverAccountListView& view = *_recoverAccountListView;
    view.OnAccountSelected.Add(this, &LoginUIController::HandleOnRecoverAccountSelected);
    view.OnCancelRequested.Add(this, &LoginUIController::HandleOnAccountRequired);

    // No list at all is treated like an empty one: no rows, and the text that says there are no
    // accounts.
    std::vector<UserData> accounts = _accountProvider->ExistingAccounts().value_or(std::vector<UserData>{});
    // Sorts oldest first and then reverses, so the newest leads and the limit below cuts off the
    // oldest. An account without user data counts as 0 and ends up last: dates 10, none, 30 sort
    // to none, 10, 30 and are shown as 30, 10, none. With a limit of 2, the one without data is
    // dropped.
    std::ranges::stable_sort(
        accounts, {}, [](const UserData& account) { return account.user ? account.user->updated_on : 0; });
    std::ranges::reverse(accounts);
    for (size_t index = 0; index < accounts.size() && index < static_cast<size_t>(MAX_ACCOUNTS_SHOWN);
         ++index)
        view.ShowAccount(accounts[index]);
    view.SetSearchingLabel(accounts.empty() ? _localisationProvider->GetString("ACCOUNT_RECOVERY_NOACCOUNTS")
                                            : "");
}

// The account comes by value because its row belongs to the list that is unloaded first; a
// reference into the row could dangle after the wait. Both IDs are set before `SetAccount`, which
// takes no arguments and so has to find them in the provider.
Task<>
LoginUIController::HandleOnRecoverAccountSelected(LoginGuestAccountPanel::GuestAccountPanelData account) {
    co_await UnloadCurrentUIs();
    _accountProvider->SetLocalSaveAccountID(account.accountID, AccountTypes::GUEST);
    _accountProvider->SetLocalSaveUserGameID(account.userGameID);
    _accountProvider->SetAccount();
}

// Shared by both ways into the login: without an address when the player asked to log in, with one
// when the provider reports an email that still awaits confirmation.
Task<> LoginUIController::ShowLoginView(std::optional<std::string> unconfirmedEmailAddress) {
    co_await UnloadCurrentUIs();
    _loginCorvaneView = co_await Load<LoginCorvaneView>(CORVANE);
    _analyticsManager->LogEvent("EnterLoginCorvaneAccount");
    LoginCorvaneView& view = *_loginCorvaneView;
    view.OnClosed.Add(this, &LoginUIController::HandleOnAccountRequired);
    view.OnReceivedCorvaneAccessToken.Add(this, &LoginUIController::HandleOnGetAccessToken);
    view.OnReceivedAppleLoginAuth.Add(this, &LoginUIController::HandleOnReceivedAppleLoginAuth);
    view.ShowView(unconfirmedEmailAddress);
}

Task<> LoginUIController::HandleLoginRequested() {
    co_await ShowLoginView(std::nullopt);
}

Task<> LoginUIController::HandleOnNewUserHasCorvaneEmailPendingConfirmation(std::string email) {
    co_await ShowLoginView(email);
}

// The three provider calls run with no suspension between them, so no other handler can slip in
// between dropping the old state and setting the new account. Only the unloading waits.
Task<> LoginUIController::HandleOnGetAccessToken(std::string emailAddr, std::string tokenType,
                                                 std::string accessToken, std::string refreshToken,
                                                 int64_t tokenExpireTime) {
    _accountProvider->Invalidate();
    _accountProvider->LoginCorvanePlatform(emailAddr, tokenType, accessToken, refreshToken, tokenExpireTime);
    _accountProvider->SetAccount();
    co_await UnloadCurrentUIs();
}

Task<> LoginUIController::HandleOnReceivedAppleLoginAuth(std::string token, std::string accountID,
                                                         std::string profileName, std::string email) {
    _accountProvider->Invalidate();
    _accountProvider->LoginAppleAccount(token, accountID, profileName, email);
    _accountProvider->SetAccount();
    co_await UnloadCurrentUIs();
}

// Loads over whatever is on display, without unloading it. The spinner goes off only once the view
// exists, and comes back on when the player accepts. `AddUnique` keeps a handler from being bound
// twice should the loader hand back a view that already has it.
Task<> LoginUIController::HandleOnGDPRConsentRequired() {
    CLog::Log("HandleOnGDPRConsentRequired");
    _GDPRView = co_await Load<LoginGDPRView>(GDPR);
    _analyticsManager->LogEvent("EnterLoginNewAccount");
    LoadingSpinnerOff();
    LoginGDPRView& view = *_GDPRView;
    view.OnReadPrivacyPolicy.AddUnique(this, &LoginUIController::HandleReadPrivacyPolicy);
    view.OnAcceptPrivacyPolicy.AddUnique(this, &LoginUIController::HandleAcceptPrivacyPolicy);
    view.OnAcceptPrivacyPolicy.AddUnique(this, &LoginUIController::LoadingSpinnerOn);
}

void LoginUIController::HandleReadPrivacyPolicy() {
    // The page is tried first; only if that fails, and the view is still there, is the address
    // shown on it.
    if (!Links::Open(_serverConstants->PRIVACY_POLICY_LINK) && _GDPRView)
        _GDPRView->ShowPolicyNotOpened(_serverConstants->PRIVACY_POLICY_LINK);
}

// Consent is given last, after the terms are gone, so that whatever follows from it starts with a
// clear display.
Task<> LoginUIController::HandleAcceptPrivacyPolicy() {
    _analyticsManager->LogEvent("AcceptedGDPR");
    co_await UnloadCurrentUIs();
    _gdprConsentManager->GiveConsent(true);
}

Task<> LoginUIController::HandleOnUpdateRecommended() {
    CLog::Log("HandleOnUpdateRecommended");
    _updateRecommendedNotificationView =
        co_await Load<LoginUpdateRecommendedNotificationView>(UPDATE_RECOMMENDED);
    LoginUpdateRecommendedNotificationView& view = *_updateRecommendedNotificationView;
    // Removing before adding leaves exactly one subscription, even on a view that was bound
    // before; with two, one press would run the handler twice.
    view.OnSkipUpdate.Remove(this, &LoginUIController::HandleSkipUpdate);
    view.OnSkipUpdate.Add(this, &LoginUIController::HandleSkipUpdate);
    view.OnConfirmUpdate.Remove(this, &LoginUIController::HandleConfirmUpdate);
    view.OnConfirmUpdate.Add(this, &LoginUIController::HandleConfirmUpdate);
}

Task<> LoginUIController::HandleOnUpdateRequired() {
    CLog::Log("HandleOnUpdateRequired");
    _updateRequiredNotificationView = co_await Load<LoginUpdateRequiredNotificationView>(UPDATE_REQUIRED);
    _updateRequiredNotificationView->OnConfirmUpdate.Remove(this, &LoginUIController::HandleConfirmUpdate);
    _updateRequiredNotificationView->OnConfirmUpdate.Add(this, &LoginUIController::HandleConfirmUpdate);
}

// Serves both notices and unloads neither, so the notice is still there when the player comes back
// from the store.
void LoginUIController::HandleConfirmUpdate() {
    Links::Open(_platformSettingsManager->StoreURL());
}

// The checker hears of it only after the notice has gone.
Task<> LoginUIController::HandleSkipUpdate() {
    co_await Unload(UPDATE_RECOMMENDED, &LoginUIController::_updateRecommendedNotificationView);
    _versionChecker->UpdateNotificationGiven();
}

Task<> LoginUIController::HandleOnRequiresNoisyRetry(CommandPtr command) {
    CLog::Log("HandleOnRequiresNoisyRetry");
    // A server that fails every quiet attempt is, for the sign-in, as good as no network: a player who has
    // played on this computer plays on with its copy, as without one, until the server answers again. The
    // command is tried again once the answer that made it wait has been dealt with.
    if (command && command->ExecutedOnline() && _platformServer->PlayOnWithoutServer()) {
        co_await NextFrame(DestroyToken());
        _serverCommandListener->RetryWaiting();
        co_return;
    }
    co_await ShowServerError(command);
}

// Uses the same screen as a failed command. What the confirm button leads to is decided when it is
// pressed, from the listener's state.
Task<> LoginUIController::HandleOnRestartWithoutLogoutRequired(CommandPtr command) {
    CLog::Log("HandleOnRestartWithoutLogoutRequired");
    co_await ShowServerError(command);
}

Task<> LoginUIController::ShowServerError(CommandPtr command) {
    // One screen serves every command that waits: the listener keeps them, and a restart that was
    // asked for meanwhile wins over trying again.
    if (std::exchange(_serverErrorShown, true))
        co_return;
    _serverErrorView = co_await Load<LoginServerErrorView>(SERVER_ERROR);
    _serverErrorView->ShowErrorString(command);
    _serverErrorView->OnConfirm.Add(this, &LoginUIController::HandleConfirmServerError);
}

// The command from the event is ignored, as the listener holds all that wait. A second press
// during the unloading finds the member empty and stops.
Task<> LoginUIController::HandleConfirmServerError(CommandPtr) {
    if (!_serverErrorView)
        co_return;
    co_await Unload(SERVER_ERROR, &LoginUIController::_serverErrorView);
    // Must come before the retry: if that fails again at once, `ShowServerError` would otherwise
    // take the screen for still shown and display nothing.
    _serverErrorShown = false;
    if (_serverCommandListener->PendingRestart())
        _eventBus->FireEvent(GlobalEventType::RestartWithoutLogout);
    else
        _serverCommandListener->RetryWaiting();
}

Task<> LoginUIController::HandleOnDLCError() {
    _requireGameRestartView = co_await Load<LoginRequireGameRestartView>(REQUIRE_RESTART);
    // The content did arrive when only keeping it failed: the player is told to make room, not to try
    // the network again.
    _requireGameRestartView->ShowMessage(_dlcManager->FailedToKeepAFile() ? "ERROR_TEXT_CONTENT_NOT_KEPT"
                                                                          : "ERROR_TEXT_31");
    _requireGameRestartView->OnConfirmRestart.AddUnique(this, &LoginUIController::HandleConfirmDLCError);
}

// The view is unloaded before the error is marked as resolved, so that a new error raised in
// response gets a screen of its own instead of losing it to this unloading.
Task<> LoginUIController::HandleConfirmDLCError() {
    co_await Unload(REQUIRE_RESTART, &LoginUIController::_requireGameRestartView);
    _dlcManager->MarkDLCErrorResolved();
}

} // namespace login
