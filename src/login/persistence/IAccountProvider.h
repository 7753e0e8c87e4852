#pragma once

#include "login/Prelude.h"
#include "platform/records/UserData.h"

namespace platform {
struct RecoveredUserData;
struct ReturnedData;
} // namespace platform

namespace foundation {
class IServerGameData;
}

namespace login {

/// Why the device has no account to sign in with, although a game was played on it.
enum class LostAccount {
    None,
    /// The account's file could not be read, and was set aside.
    Damaged,
    /// The file names no player, while the device still holds a copy of a game.
    Missing,
    /// The server no longer signs this device in to the guest, as when the device's id was lost.
    Refused,
    /// The server made no new guest, however long the game waited.
    NotStarted,
};

/// Who is signed in on this device, as the login flow and its screens see it.
///
/// The flow asks for an account with `GetAccount`; the screens answer `OnAccountRequired` by making or
/// choosing one and calling `SetAccount`, which raises `OnAccountSelected`.
class IAccountProvider {
public:
    virtual ~IAccountProvider() = default;

    /// For the first screen, which then says what happened and what to do.
    virtual LostAccount GetLostAccount() const { return LostAccount::None; }

    /// The accounts that the server knows for this device; null once the account was invalidated.
    virtual const std::optional<std::vector<UserData>>& ExistingAccounts() const = 0;
    virtual void SetExistingAccounts(std::optional<std::vector<UserData>> accounts) = 0;

    virtual void CreateNewGuestAccount() = 0;
    /// Forgets what the device knew of its accounts, makes a new guest and selects it. The flow's new-game
    /// step and the screen's new-game button both begin a game this way.
    void BeginNewGuestAccount() {
        Invalidate();
        CreateNewGuestAccount();
        SetAccount();
    }
    virtual void LoginCorvanePlatform(const std::string& emailAddr, const std::string& tokenType,
                                      const std::string& accessToken, const std::string& refreshToken,
                                      int64_t tokenExpireTime) = 0;
    virtual void BindCorvanePlatfrom(const std::string& accountID, const std::string& emailAddr,
                                     const std::string& tokenType, const std::string& accessToken,
                                     const std::string& refreshToken, int64_t tokenExpireTime) = 0;
    virtual void LoginAppleAccount(const std::string& token, const std::string& accountID,
                                   const std::string& profileName, const std::string& profileEmail) = 0;
    virtual void BindAppleAccount(const std::string& token, const std::string& accountID,
                                  const std::string& profileName, const std::string& profileEmail) = 0;

    /// True when an account is selected; otherwise raises `OnAccountRequired`, every time.
    virtual bool GetAccount() = 0;
    virtual AccountTypes GetAccountType() const = 0;

    // The three token setters change the record in memory; the next write of any field stores them.
    virtual std::optional<std::string> AccessToken() const = 0;
    virtual void SetAccessToken(std::optional<std::string> token) = 0;
    virtual std::optional<std::string> RefreshToken() const = 0;
    virtual void SetRefreshToken(std::optional<std::string> token) = 0;
    /// Unix seconds; 0 when no expiry is stored.
    virtual int64_t TokenExpireTimestamp() const = 0;
    virtual void SetTokenExpireTimestamp(int64_t timestamp) = 0;

    /// From the user record; nothing when there is none.
    virtual std::optional<std::string> GetUserName() const = 0;
    virtual std::optional<std::string> GetEmail() const = 0;
    virtual std::optional<std::string> GetLocalSaveAccountID() const = 0;
    virtual uint32_t GetLocalSaveSequence() const = 0;
    virtual uint32_t GetLocalSaveUserGameID() const = 0;
    /// Nothing until a login has named the user.
    virtual std::optional<std::string> GetLocalSaveUserID() const = 0;
    virtual uint32_t GetStartedOn() const = 0;
    virtual uint32_t GetUpdatedOn() const = 0;

    /// Forgets the account: deletes the account file and selects nothing.
    virtual void Invalidate() = 0;
    /// Forgets an account that the server refused for good, so that the first screen says why
    /// (`Refused` or `NotStarted`) and the player chooses another way in.
    virtual void ForgetRefusedAccount(LostAccount why) = 0;
    virtual bool IsAccountSelected() const = 0;
    /// Whether an account was found, which is then selected.
    virtual bool LoadLocalSave() = 0;
    virtual void SetAccount() = 0;
    virtual void SetLocalSaveAccountID(const std::string& accountID, AccountTypes accountType) = 0;
    virtual void SetLocalSaveSequence(uint32_t count) = 0;
    virtual void SetLocalSaveUserGameID(uint32_t userGameID) = 0;
    virtual void SetLocalSaveUserID(const std::string& userID) = 0;
    virtual void Start() = 0;

    /// Takes a user answer into the record, and gives the text that the flow logs.
    virtual std::string LoadUserData(const std::shared_ptr<ReturnedData>& answer) = 0;
    virtual std::string LoadRecoveredAccounts(const std::shared_ptr<ReturnedData>& answer) = 0;
    virtual void LoadGameDataOffline() = 0;
    virtual std::shared_ptr<IServerGameData> GetGameDataGeneric() const = 0;
    virtual UserData GetLocalUserDataGeneric() = 0;

    virtual void GetConfirmationForPendingEmail() = 0;
    virtual void SetUnconfirmedCorvaneEmail(const std::string& emailAddress) = 0;
    /// Nothing when none is stored, or it is empty.
    virtual std::optional<std::string> GetUnconfirmedCorvaneEmail() const = 0;
    virtual void ResolveUnconfirmedCorvaneEmail(bool confirmed) = 0;
    virtual std::string GetDeviceID() const = 0;
    virtual void GenerateDefaultState() = 0;

    /// With the e-mail address that waits for its confirmation.
    Event<std::string> OnCorvaneLoginPendingEmailConfirmation;
    Event<bool> OnEmailConfirmationResolved;
    Event<> OnAccountSelected;
    Event<> OnAccountRequired;
};

/// The consent flag of the signed-in account, which travels with its user game.
class IAccountGDPRProvider {
public:
    virtual ~IAccountGDPRProvider() = default;

    virtual bool GetGDPRConsent() const = 0;
    virtual void SetGDPRConsent(bool consent) = 0;
};

} // namespace login
