#pragma once

#include "login/flow/BaseNode.h"

namespace login {

// The steps of the login flow, in content/graphs/LoginFlow.xml. The graph decides their order and
// what follows a failure; each step only does its one thing.

/// Selects the account of the device's account file, when it names a user.
class GetLocalAccount final : public BaseNode {
public:
    std::string Info() const override { return "Load Local Account Info"; }

private:
    void OnExecute() override;
};

/// Waits for the player to choose or make an account, unless one is selected.
class GetAccount final : public BaseNode {
public:
    std::string Info() const override { return "Choose Account"; }

private:
    void OnExecute() override;
    void OnStop() override;
    void HandleAccountSelected();
};

/// Writes the account's type into the variable "_accountType", for the graph's branches.
class SetAccountType final : public BaseNode {
public:
    std::string Info() const override { return "Set _accountType"; }

private:
    void OnExecute() override;
};

/// Makes a new guest, unless an account is selected. For runs without a player.
class NewGame final : public BaseNode {
public:
    std::string Info() const override { return "Create Guest Account"; }

private:
    void OnExecute() override;
};

/// Asks the server which accounts have played on this device, for the recover list.
class RecoverUser final : public ServerCommandNode {
public:
    std::string Info() const override { return "Get Remote Accounts Info"; }

private:
    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
};

/// Settles an e-mail login whose link was sent before the game last stopped.
class HandlePendingEmailConfirmation final : public BaseNode {
public:
    std::string Info() const override { return "Handle Corvane Login Pending Email Confirmation"; }

private:
    void OnExecute() override;
    void OnStop() override;
    void Resolve();
    void HandleEmailConfirmationResolved(bool confirmed);

    std::string _email;
};

/// Fetches the platform settings. Offline, the cached ones come with the device's own time.
class GetSettings final : public ServerCommandNode {
public:
    /// Stands for "Assets/Thornbay/Data/Testing/FakePlatformSettingText.json": a file of content/config.
    static constexpr char FAKE_SETTINGS[] = "FakePlatformSettingText";

    static void Describe(Fields<GetSettings>& fields);
    std::string Info() const override { return "Get Platform Settings"; }

private:
    void LoadFakeSettings();
    /// Replaces the settings with those of `FAKE_SETTINGS`, when that file exists.
    bool DEBUG = false;

    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
};

/// Tells the player of a newer version. A required one holds the flow here.
class CheckVersion final : public BaseNode {
private:
    void OnExecute() override;
    void HandleNotificationGiven();
};

/// Waits for consent, unless the account has given it.
class GetGDPRConsent final : public BaseNode {
public:
    std::string Info() const override { return "Get GDPR Consent"; }

private:
    void OnExecute() override;
    void OnStop() override;
    void HandleConsentNewlyGiven();
};

class GetCMPConsent final : public BaseNode {
public:
    std::string Info() const override { return "Get CMP Consent"; }

private:
    void OnExecute() override;
};

/// Renews the account server's token once it has expired.
class RefreshToken final : public ServerCommandNode {
public:
    std::string Info() const override { return "Refresh Corvane Login Token"; }

private:
    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
};

/// Signs the selected account in to the platform server.
class Login final : public ServerCommandNode {
public:
    /// A new guest whom the server does not take is asked for again this often, after waits that double
    /// from the first: the server may be taking no new players for a while.
    static constexpr int NEW_GUEST_RETRIES = 4;
    static constexpr float FIRST_NEW_GUEST_RETRY_DELAY = 5;

    std::string Info() const override { return "Login Corvane Game Server"; }

private:
    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
    Task<> RetryLater(CommandPtr refused);

    uint32_t _userGameID = 0;
    int _newGuestRetries = 0;
};

/// Asks the platform sign-in whether its user is still authorised. It never answers here.
class VerifyAppleLogin final : public BaseNode {
public:
    std::string Info() const override { return "Verify Apple Login Credentials"; }

private:
    void OnExecute() override;
};

/// Sets the game's clock from the server's, or from the device's when the server does not answer.
class GetSession final : public ServerCommandNode {
private:
    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
};

/// Does nothing, and never ends.
class GetLocalTime final : public BaseNode {
private:
    void OnExecute() override {}
};

/// Loads the player's game into the live objects.
class GetUser final : public ServerCommandNode {
public:
    std::string Info() const override { return "Load Remote User Data"; }

private:
    CommandPtr CreateCommand() override;
    void HandleSuccess(const CommandPtr& command);
    void HandleFailure(const CommandPtr& command);
};

/// Saves the loaded game once, which makes a new player's user game on the server.
class SaveUser final : public ServerCommandNode {
public:
    std::string Info() const override { return "Save User Data"; }

private:
    void OnExecute() override;
    CommandPtr CreateCommand() override;
    void HandleFailure(const CommandPtr& command);
};

/// Runs the optional asset loader.
class LoadAssets final : public BaseNode {
public:
    std::string Info() const override { return "Load DLC Assets"; }

private:
    void OnExecute() override;
    void OnUpdate() override;
    Task<> LoadAllAssets(CancellationToken token);

    bool _assetsLoaded = false;
};

/// Brings the downloaded content up to date: the manifest, then every file that is missing or differs.
class GetDLC final : public BaseNode {
private:
    void OnExecute() override;
    void CheckManifest(const std::string& endPoint);
    void CountFile(bool success, size_t total);

    std::optional<std::string> _dlcEndPoint;
    size_t _successes = 0;
    size_t _failures = 0;
    /// Rises with each run, so that a late answer to an earlier run is not counted.
    int _run = 0;
};

/// Shows the content error and fails once the player has seen it, so that the download runs again.
class ShowDLCError final : public BaseNode {
public:
    std::string Info() const override { return "Show DLC Error"; }

private:
    void OnExecute() override;
    void OnStop() override;
    void HandleErrorProcessed();
};

/// Whether the device has a network at all. Offline, the steps that only the server can answer are
/// passed over, since they would wait on an error screen for ever.
class IsDeviceConnectedToANetwork final : public ConditionNode {
private:
    bool Check() const override;
};

} // namespace login
