/*
 * Carries out the account, settings, version and consent steps of the login graph. A node takes
 * its services from the blackboard and ends through EndActionWithMessage, either at once when the
 * answer is already known or later, from a handler that it subscribed before asking. Steps that
 * wait for an account or for consent drop their subscriptions again in OnStop. The two server
 * steps only build a command and handle its answer, while ServerCommandNode runs it.
 */
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "login/flow/LoginNodes.h"
#include "login/persistence/ConsentAndVersion.h"
#include "login/persistence/IAccountProvider.h"
#include "platform/commands/BasicCommands.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/records/LoginData.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {

const RegisterGraphNode<GetLocalAccount, GetAccount, SetAccountType, NewGame, RecoverUser,
                        HandlePendingEmailConfirmation, GetSettings, CheckVersion, GetGDPRConsent,
                        GetCMPConsent>
    REGISTERED;

std::string TypeText(AccountTypes type) {
    return Format("{0} ({1})", EnumName(type), static_cast<int>(type));
}

} // namespace

void GetLocalAccount::OnExecute() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const std::optional<std::string> userID = provider->GetLocalSaveUserID();
    const bool present = userID && !userID->empty();
    Service<AnalyticsManager>()->LogEvent("LoginCore_GetLocalUser",
                                          {EventParameter("Success", present ? "true" : "false")});
    if (userID) {
        // The account is set before the node ends, since ending lets the graph go on to steps that
        // ask the provider about it.
        provider->SetAccount();
        EndActionWithMessage(true, "Found a local UserID! " + *userID);
    } else {
        EndActionWithMessage(false, "Couldn't find a local account");
    }
}

// Ends at once if an account is already selected. Otherwise it asks the provider for one and stays
// running until HandleAccountSelected reports the outcome.
void GetAccount::OnExecute() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    if (provider->IsAccountSelected()) {
        const AccountTypes type = provider->GetAccountType();
        EndActionWithMessage(
            true, Format("{0} ({1}) account type already selected", EnumName(type), static_cast<int>(type)));
        return;
    }
    // The handler is in place before GetAccount is called, so a selection made inside that call is
    // not missed. Removing it first keeps a repeated run from being answered twice.
    provider->OnAccountSelected.Remove(this, &GetAccount::HandleAccountSelected);
    provider->OnAccountSelected.Add(this, &GetAccount::HandleAccountSelected);
    provider->GetAccount();
}

void GetAccount::HandleAccountSelected() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    // Unsubscribing comes first, so that a later selection cannot end this node a second time.
    provider->OnAccountSelected.Remove(this, &GetAccount::HandleAccountSelected);
    const AccountTypes type = provider->GetAccountType();
    // The event alone is not taken as success: the provider is asked again, and an event raised
    // with no account selected ends the step in failure.
    if (provider->IsAccountSelected())
        EndActionWithMessage(
            true, Format("{0} ({1}) account type selected", EnumName(type), static_cast<int>(type)));
    else
        EndActionWithMessage(false, "no account selected");
}

// Covers a stop that comes before any selection, when HandleAccountSelected has not yet removed
// the handler. The provider is tested because the lookup may give none at that point.
void GetAccount::OnStop() {
    if (const auto provider = Service<IAccountProvider>())
        provider->OnAccountSelected.Remove(this, &GetAccount::HandleAccountSelected);
}

void SetAccountType::OnExecute() {
    const AccountTypes type = Service<IAccountProvider>()->GetAccountType();
    // Leaves the type on the blackboard under this name, where the rest of the graph can read it.
    GetBlackboard().Set("_accountType", type);
    EndActionWithMessage(true, "Account type " + TypeText(type));
}

void NewGame::OnExecute() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    // An account that is already selected is kept, and a guest is begun only without one. The step
    // reports success either way.
    if (!provider->IsAccountSelected())
        provider->BeginNewGuestAccount();
    EndActionWithMessage(true, "Creating a new guest account.");
}

// The lookup goes by the device's ID, not by a user's. The base class sets the retries on the
// returned command and executes it.
CommandPtr RecoverUser::CreateCommand() {
    return ServerCommandFactory().RecoverUser(Service<IAccountProvider>()->GetDeviceID(),
                                              NodeCallback(this, &RecoverUser::HandleSuccess),
                                              NodeCallback(this, &RecoverUser::HandleFailure));
}

void RecoverUser::HandleSuccess(const CommandPtr& answered) {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    // The answer goes into the provider first, and the step is then judged by the list that the
    // provider holds. A command that succeeded but brought no accounts therefore still ends in
    // failure.
    provider->LoadRecoveredAccounts(answered->Data());
    const auto& accounts = provider->ExistingAccounts();
    if (!accounts || accounts->empty())
        EndActionWithMessage(false, "GetRemoteAccounts found no accounts.");
    else
        EndActionWithMessage(true, Format("GetRemoteAccounts found {0} accounts.", accounts->size()));
}

void RecoverUser::HandleFailure(const CommandPtr&) {
    EndActionWithMessage(false, "GetRemoteAccounts node failed because RecoverUser server command failed.");
}

// With no address waiting, the step fails at once. Otherwise it waits for one of two events: a
// selected account, or a confirmation that was turned down.
void HandlePendingEmailConfirmation::OnExecute() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    const std::optional<std::string> email = provider->GetUnconfirmedCorvaneEmail();
    if (!email) {
        EndActionWithMessage(false, "No pending email confirmation was found.");
        return;
    }
    // Kept in the node because Resolve runs later, takes no argument and needs the address for its
    // message.
    _email = *email;
    // Both handlers are in place before the request below, so an answer given inside that call is
    // not missed.
    provider->OnAccountSelected.AddUnique(this, &HandlePendingEmailConfirmation::Resolve);
    provider->OnEmailConfirmationResolved.AddUnique(
        this, &HandlePendingEmailConfirmation::HandleEmailConfirmationResolved);
    provider->GetConfirmationForPendingEmail();
}

void HandlePendingEmailConfirmation::HandleEmailConfirmationResolved(bool confirmed) {
    // A confirmed address is followed by the account that it signs in, which resolves the step.
    if (!confirmed)
        Resolve();
}

void HandlePendingEmailConfirmation::Resolve() {
    const Ref<IAccountProvider> provider = Service<IAccountProvider>();
    // Called directly to drop both subscriptions before the node ends; otherwise the other event
    // could resolve the step again.
    OnStop();
    // Resolve serves both outcomes, so the provider decides which one it was: a selected account
    // means that the address was confirmed.
    if (provider->IsAccountSelected())
        EndActionWithMessage(true, "Email confirmed - " + _email);
    else
        EndActionWithMessage(false, "Email confirmation disgarded");
}

void HandlePendingEmailConfirmation::OnStop() {
    if (const auto provider = Service<IAccountProvider>()) {
        provider->OnAccountSelected.Remove(this, &HandlePendingEmailConfirmation::Resolve);
        provider->OnEmailConfirmationResolved.Remove(
            this, &HandlePendingEmailConfirmation::HandleEmailConfirmationResolved);
    }
}

CommandPtr GetSettings::CreateCommand() {
    CommandPtr made = ServerCommandFactory().GetSettings(NodeCallback(this, &GetSettings::HandleSuccess),
                                                         NodeCallback(this, &GetSettings::HandleFailure));
    // ServerCommandNode::OnExecute creates a command only while it holds none, so executing the
    // node again with a command in hand does not count this progress twice.
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    return made;
}

void GetSettings::HandleSuccess(const CommandPtr& answered) {
    // The cast gives null for a command of another type, and a command that succeeded may still
    // carry no settings; both end as the same failure. The qualified name is needed because this
    // node has the same name as the command.
    const auto settings = std::dynamic_pointer_cast<platform::GetSettings>(answered);
    if (!settings || !settings->Settings()) {
        CLog::Log("Failed to retrieve settings data");
        EndActionWithMessage(false, "Failed to retrieve settings data");
        return;
    }
    Service<PlatformSettingsManager>()->SetData(settings->Settings());
    // Settings served from the device carry the time of an earlier start, which must not set the clock back.
    const int64_t time = answered->ExecutedOnline() ? settings->Settings()->time : Clock::UnixSeconds();
    // For settings stamped 1000, an online answer sets the epoch to 1000, while the same settings
    // served from the device set it to the device's present Unix time.
    Service<TimeManager>()->SetEpoch(time);
    CLog::LogFormat("ServerTime retrieved from platform settings as: {0}", time);
    if (DEBUG)
        LoadFakeSettings();
    // Used only for the log message. An answer without text leaves that part empty and the step
    // still succeeds, as the settings have been stored by now.
    const auto text = answered->DataAs<JsonData>();
    EndActionWithMessage(true, "Retrieved settings data: " + (text ? text->jsonString : std::string()));
}

void GetSettings::Describe(Fields<GetSettings>& fields) {
    fields.Include<ServerCommandNode>();
    fields.Optional("DEBUG", &GetSettings::DEBUG);
}

// Runs after the server's settings and the epoch have been set. It replaces the settings but
// leaves the epoch as the real answer gave it.
void GetSettings::LoadFakeSettings() {
    // For trying out settings that no server serves, such as a calendar of tomorrow's events.
    const auto file = Content::Find("config", FAKE_SETTINGS, ".json");
    // Without the file, the settings stored just before stay in force.
    if (!file)
        return;
    // A new object is filled, so values from the server's answer are not carried over into the
    // fake settings.
    auto settings = std::make_shared<PlatformSettingsData>();
    FillFromJson(Json::Parse(Content::ReadText(*file)), *settings);
    Service<PlatformSettingsManager>()->SetData(settings);
}

void GetSettings::HandleFailure(const CommandPtr&) {
    CLog::Log("Failed to retrieve settings data");
    EndActionWithMessage(false, "Failed to retrieve settings data");
}

void CheckVersion::OnExecute() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    const Ref<ServerVersionChecker> checker = Service<ServerVersionChecker>();
    checker->OnUpdateNotificationGiven.AddUnique(this, &CheckVersion::HandleNotificationGiven);
    checker->PrintVersions();
    // Both kinds of update wait here for the notice to be given; HandleNotificationGiven tells
    // them apart.
    if (checker->IsUpdateRecommended() || checker->IsUpdateRequired())
        checker->NotifyUpdate();
    else
        EndActionWithMessage(true, "App up-to-date.");
}

void CheckVersion::HandleNotificationGiven() {
    const Ref<ServerVersionChecker> checker = Service<ServerVersionChecker>();
    // After the notice, a merely recommended update lets the step succeed, while a required one
    // makes it fail.
    EndActionWithMessage(!checker->IsUpdateRequired(), "App update notification given.");
}

void GetGDPRConsent::OnExecute() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    const Ref<GDPRConsentManager> consent = Service<GDPRConsentManager>();
    if (consent->IsConsentGiven()) {
        EndActionWithMessage(true, "Consent already provided for this account");
        return;
    }
    // Subscribed before the question is put, so consent given inside GetConsent still reaches the
    // handler.
    consent->OnGDPRConsentNewlyGiven.AddUnique(this, &GetGDPRConsent::HandleConsentNewlyGiven);
    consent->GetConsent();
}

void GetGDPRConsent::HandleConsentNewlyGiven() {
    const Ref<GDPRConsentManager> consent = Service<GDPRConsentManager>();
    // Removed before the node ends, so one answer ends the step once.
    consent->OnGDPRConsentNewlyGiven.Remove(this, &GetGDPRConsent::HandleConsentNewlyGiven);
    // Read into a local so that the event below follows the same answer that the node reported. A
    // refusal ends the step in failure and fires nothing.
    const bool given = consent->IsConsentGiven();
    EndActionWithMessage(given, "");
    if (given)
        Service<EventBus>()->FireEvent(GlobalEventType::GDPRConsentGiven);
}

// Needed when the graph stops the step while the question is still open, since the handler would
// otherwise stay subscribed.
void GetGDPRConsent::OnStop() {
    if (const auto consent = Service<GDPRConsentManager>())
        consent->OnGDPRConsentNewlyGiven.Remove(this, &GetGDPRConsent::HandleConsentNewlyGiven);
}

void GetCMPConsent::OnExecute() {
    Service<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress);
    EndActionWithMessage(true, "Consent already provided for this account");
}

} // namespace login
