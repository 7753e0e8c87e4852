/*
 * Carries out the login steps from renewing the account token to loading and saving the player's
 * game. A server step builds its command in CreateCommand, and the command later calls back a
 * handler that ends the node with a result for the graph. The steps hand state on through
 * IAccountProvider, whose record RefreshToken and Login update and GetUser fills from the server's
 * answer. An answer may come after its node is gone, so the lambdas given to commands and to the
 * Apple sign-in hold a Ref and test it first.
 */
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "login/LoginCoreView.h"
#include "login/flow/LoginNodes.h"
#include "login/persistence/AccountProvider.h"
#include "platform/IPlatformServer.h"
#include "platform/commands/BasicCommands.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/records/CorvaneData.h"
#include "platform/records/LoginData.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {

const RegisterGraphNode<RefreshToken, Login, VerifyAppleLogin, GetSession, GetLocalTime, GetUser, SaveUser,
                        LoadAssets, IsDeviceConnectedToANetwork>
    REGISTERED;

/// What the server answers to a sign-in that it will not take, however often it is asked.
constexpr Errors REFUSALS[] = {Errors::ERROR_EXTERNAL_LOGIN_FAILED};

} // namespace

CommandPtr RefreshToken::CreateCommand() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const int64_t expiry = provider->TokenExpireTimestamp();
    // An expiry of 0 counts as nothing to renew. The comparison is strict: with an expiry of 1000
    // the token is still used at second 1000 and renewed from 1001.
    if (expiry != 0 && Clock::UnixSeconds() > expiry) {
        return ServerCommandFactory().LoginCorvaneGetOAuthToken(
            provider->GetEmail().value_or(""), provider->RefreshToken().value_or(""), "", "refresh_token",
            NodeCallback(this, &RefreshToken::HandleSuccess),
            NodeCallback(this, &RefreshToken::HandleFailure));
    }
    // When nothing is due, an EmptyCommand takes the place of the request, and its callback ends
    // the node as a success.
    const Ref<RefreshToken> self = this;
    return std::make_shared<EmptyCommand>([self](const CommandPtr&) {
        if (self)
            self->EndActionWithMessage(true, "No token needs to be refreshed");
    });
}

void RefreshToken::HandleSuccess(const CommandPtr& answered) {
    const auto tokens = answered->DataAs<CorvaneLoginGetOAuthTokenData>();
    // A refusal arrives as a success; storing its empty tokens would sign the player in with nothing.
    if (!tokens || !tokens->error.empty() || tokens->access_token.empty()) {
        HandleFailure(answered);
        return;
    }
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    provider->SetAccessToken(tokens->access_token);
    provider->SetRefreshToken(tokens->refresh_token);
    // expires_in is a duration and the record keeps a moment: at clock 1,000,000 with 3600 it
    // stores 1,003,600, which CreateCommand later compares with the clock. These three setters
    // change only the record in memory; the file follows with the next setter that saves, such as
    // SetLocalSaveAccountID in Login.
    provider->SetTokenExpireTimestamp(Clock::UnixSeconds() + tokens->expires_in);
    EndActionWithMessage(true, "Access and refresh tokens were renewed");
}

void RefreshToken::HandleFailure(const CommandPtr&) {
    // This drops the whole account, not just its tokens, so an account has to be selected again
    // afterwards.
    Service<IAccountProvider>()->Invalidate();
    EndActionWithMessage(false, "Corvane token refresh failure - invalidating saved account details");
}

CommandPtr Login::CreateCommand() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    LoginRequest request;
    request.deviceId = provider->GetDeviceID();
    request.userId = provider->GetLocalSaveAccountID();
    request.socialType = provider->GetAccountType();
    request.access_token = provider->AccessToken();
    request.name = provider->GetUserName();
    request.email = provider->GetEmail();
    request.storeUserId = request.deviceId;
    _userGameID = provider->GetLocalSaveUserGameID();
    CommandPtr login = ServerCommandFactory().Login(request, NodeCallback(this, &Login::HandleSuccess),
                                                    NodeCallback(this, &Login::HandleFailure));
    // The server does not take this account from this device: asking again at once would be refused in
    // the same way, for ever.
    login->AddFinalErrors(REFUSALS);
    return login;
}

void Login::HandleSuccess(const CommandPtr& answered) {
    Service<AnalyticsManager>()->LogEvent("LoginCore_LoginSuccess");
    const auto answer = answered->DataAs<LoginData>();
    if (!answer) {
        EndActionWithMessage(false, "The login answer could not be read");
        return;
    }
    // Two tokens are in play: the request carried the account's own from the record, while this
    // one, from the answer, goes to IPlatformServer and leaves the record's untouched.
    Service<IPlatformServer>()->SetAccessToken(answer->access_token);
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const UserAccountStruct& account = answer->userAccount;
    // The server's account ID and type replace the local ones and are saved at once, for a guest
    // in the key chain too. The user ID stored next is what HandleFailure looks for to recognise a
    // guest that has signed in before.
    provider->SetLocalSaveAccountID(account.account_id.value_or(""), account.account_type);
    provider->SetLocalSaveUserID(account.user_id.value_or(""));
    EndActionWithMessage(true,
                         Format("Account id: {0}, UserGameID:{1}, account user id: {2}",
                                account.account_id.value_or(""), _userGameID, account.user_id.value_or("")) +
                             ", account type: " + std::to_string(static_cast<int>(account.account_type)));
}

void Login::HandleFailure(const CommandPtr& answered) {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const bool refused = std::ranges::any_of(REFUSALS, [&](Errors code) { return answered->HasError(code); });
    // A guest that has never signed in is new to the server, which may take new guests again later. A
    // guest that has is refused because this device is not one it played on, which waiting never changes.
    const bool newGuest =
        provider->GetAccountType() == AccountTypes::GUEST && !provider->GetLocalSaveUserID();
    // A new guest is asked for again while the count is 0 to 3; the fifth refusal falls through
    // and the account is forgotten as NotStarted. The failure event is logged only on giving up,
    // so retries do not add to it.
    if (refused && newGuest && _newGuestRetries < NEW_GUEST_RETRIES) {
        RetryLater(answered).Forget();
        return;
    }
    Service<AnalyticsManager>()->LogEvent("LoginCore_LoginFailed");
    // Any other failure says nothing final about the account, so it stays selected and only this
    // step fails.
    if (!refused) {
        EndActionWithMessage(false, "");
        return;
    }
    provider->ForgetRefusedAccount(newGuest ? LostAccount::NotStarted : LostAccount::Refused);
    EndActionWithMessage(false, "The server refused the account; the player is asked for another");
}

// The command is taken by value because the coroutine needs it after the wait, when the reference
// that HandleFailure was given may have ended.
Task<> Login::RetryLater(CommandPtr refused) {
    // The old count is the exponent and is then raised, which gives waits of 5, 10, 20 and 40
    // seconds, 75 in all.
    const float delay = FIRST_NEW_GUEST_RETRY_DELAY * static_cast<float>(1 << _newGuestRetries++);
    CLog::Log(Format("The server made no new guest; asking again in {0} seconds", delay));
    co_await Delay(delay, ViewToken());
    // The node may have been stopped meanwhile, and its command interrupted.
    if (command == refused)
        refused->Execute();
}

void VerifyAppleLogin::OnExecute() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const Ref<VerifyAppleLogin> self = this;
    Service<SignInWithApple>()->GetCredentialState(
        provider->GetLocalSaveAccountID().value_or(""),
        [self](CredentialState) {
            if (self)
                self->EndActionWithMessage(true, "Apple user authorized.");
        },
        [self](const std::string& error) {
            if (!self)
                return;
            self->Service<IAccountProvider>()->Invalidate();
            self->EndActionWithMessage(false, error + " - invalidating saved account details.");
        });
}

CommandPtr GetSession::CreateCommand() {
    return ServerCommandFactory().GetSession(NodeCallback(this, &GetSession::HandleSuccess),
                                             NodeCallback(this, &GetSession::HandleFailure));
}

void GetSession::HandleSuccess(const CommandPtr& answered) {
    const auto session = answered->DataAs<SessionData>();
    // An answer that was not executed online is no source of server time, even when it can be
    // read, so the device clock is used instead.
    if (!session || !answered->ExecutedOnline()) {
        HandleFailure(answered);
        return;
    }
    Service<TimeManager>()->SetEpoch(session->time);
    EndActionWithMessage(true, Format("Server time is: {0}", session->time));
}

void GetSession::HandleFailure(const CommandPtr&) {
    const int64_t now = Clock::UnixSeconds();
    // The epoch is set even though the step fails, so the game has a clock whichever way the graph
    // goes on.
    Service<TimeManager>()->SetEpoch(now);
    EndActionWithMessage(false, Format("Server time failed, device time is: {0}", now));
}

CommandPtr GetUser::CreateCommand() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    return ServerCommandFactory().GetUser(NodeCallback(this, &GetUser::HandleSuccess),
                                          NodeCallback(this, &GetUser::HandleFailure));
}

void GetUser::HandleSuccess(const CommandPtr& answered) {
    Service<AnalyticsManager>()->LogEvent("LoginCore_GetUserSuccess");
    // LoadUserData runs first, as the argument, so its changes to the record are made by the time
    // the node ends; the text it returns is only the message.
    EndActionWithMessage(true, Service<IAccountProvider>()->LoadUserData(answered->Data()));
}

void GetUser::HandleFailure(const CommandPtr&) {
    Service<AnalyticsManager>()->LogEvent("LoginCore_GetUserFailed");
    EndActionWithMessage(false, "");
}

void SaveUser::OnExecute() {
    // Each save raises the sequence. Saving here at every start would make a player who has not yet
    // played look like one whose save was wiped, so a game that exists is only saved once played.
    const auto provider = Service<IAccountProvider>().As<AccountProvider>();
    // A record whose sequence is still 0 goes on to the save below, which is how a new player's
    // game gets its first one. The save also goes ahead when provider is null.
    if (provider && provider->GetLocalSaveSequence() >= 1 && !provider->IsGameProgressStarted()) {
        EndActionWithMessage(true, "Nothing to save before the game has begun");
        return;
    }
    ServerCommandNode::OnExecute();
}

CommandPtr SaveUser::CreateCommand() {
    // The bus is captured because its second event is fired after EndActionWithMessage, without
    // going back to the node. A save that succeeds moves the loading progress twice, one that
    // fails only once.
    const Ref<EventBus> eventBus = Service<EventBus>();
    eventBus->FireEvent(GlobalEventType::IncrementLoadingProgress);
    const Ref<SaveUser> self = this;
    return ServerCommandFactory().SaveUserInAccountProvider(
        Service<PlatformSettingsManager>()->ServerVersion(),
        [self, eventBus](const CommandPtr&, uint32_t userGameID) {
            if (!self)
                return;
            self->Service<AnalyticsManager>()->LogEvent("LoginCore_SaveUserSuccess");
            CLog::LogFormat("Got saved userid: {0}", userGameID);
            self->EndActionWithMessage(true, Format("Returned account with id: {0}", userGameID));
            if (eventBus)
                eventBus->FireEvent(GlobalEventType::IncrementLoadingProgress);
        },
        NodeCallback(this, &SaveUser::HandleFailure));
}

void SaveUser::HandleFailure(const CommandPtr&) {
    Service<AnalyticsManager>()->LogEvent("LoginCore_SaveUserFailed");
    EndActionWithMessage(false, "Something went wrong...");
}

void LoadAssets::OnExecute() {
    if (GetBlackboard().HasService<IDLCAssetLoader>() && Service<IDLCAssetLoader>()) {
        LoadAllAssets(ViewToken()).Forget();
        return;
    }
    EndActionWithMessage(
        true, "<color=red>No assets to load - did you forget to inject an IDLCAssetLoader?</color>");
}

Task<> LoadAssets::LoadAllAssets(CancellationToken token) {
    co_await Service<IDLCAssetLoader>()->LoadAllAssetsAsync(token);
    // Only raises a flag; OnUpdate finds it on a later update and ends the node there, not from
    // within the coroutine.
    _assetsLoaded = true;
}

void LoadAssets::OnUpdate() {
    if (_assetsLoaded) {
        EndActionWithMessage(true, "Assets loaded");
        _assetsLoaded = false;
    }
}

bool IsDeviceConnectedToANetwork::Check() const {
    return GetBlackboard().Service<IPlatformServer>()->IsDeviceConnectedToANetwork();
}

} // namespace login
