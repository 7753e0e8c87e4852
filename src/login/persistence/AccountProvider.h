#pragma once

#include "login/persistence/IAccountProvider.h"
#include "platform/commands/ILocalAccount.h"

namespace engine {
class Preferences;
}

namespace foundation {
class EventBus;
}

namespace platform {
class IServerPublicData;
struct Device;
struct ServerConstants;
} // namespace platform

namespace login {

class KeyChainManager;

/// The accounts that the server found for this device, as a list of its own. The provider keeps its own.
struct AccountRecoveryList {
    std::string LoadRecoveredAccounts(const std::shared_ptr<ReturnedData>& answer);

    std::optional<std::vector<UserData>> ExistingAccounts;
};

/// The one field of an older local record. Nothing reads or writes it.
struct LocalSaveData {
    std::string UserID;
};

/// The device's memory of who is signed in: one account record, kept as a JSON file in the data folder
/// and written whole, through a temporary file, whenever a stored field changes. It also holds the live
/// game and public data, which the login fills and the save loop sends.
///
/// The file holds the account server's tokens, so it is for the owner only. One that cannot be read is
/// set aside, and the device then counts as having no account.
class AccountProvider : public Object,
                        public IAccountProvider,
                        public IAccountGDPRProvider,
                        public ILocalAccount {
public:
    static constexpr char UNCONFIRMED_EMAIL_KEY[] = "CORVANE_EMAIL_UNCONFIRMED";

    const std::optional<std::vector<UserData>>& ExistingAccounts() const override {
        return _existingAccounts;
    }
    void SetExistingAccounts(std::optional<std::vector<UserData>> accounts) override {
        _existingAccounts = std::move(accounts);
    }

    LostAccount GetLostAccount() const override;
    void CreateNewGuestAccount() override;
    void LoginCorvanePlatform(const std::string& emailAddr, const std::string& tokenType,
                              const std::string& accessToken, const std::string& refreshToken,
                              int64_t tokenExpireTime) override;
    void BindCorvanePlatfrom(const std::string& accountID, const std::string& emailAddr,
                             const std::string& tokenType, const std::string& accessToken,
                             const std::string& refreshToken, int64_t tokenExpireTime) override;
    void LoginAppleAccount(const std::string& token, const std::string& accountID,
                           const std::string& profileName, const std::string& profileEmail) override;
    void BindAppleAccount(const std::string& token, const std::string& accountID,
                          const std::string& profileName, const std::string& profileEmail) override;

    bool GetAccount() override;
    AccountTypes GetAccountType() const override { return _record.userAccount.account_type; }

    std::optional<std::string> AccessToken() const override { return _record.userAccount.access_token; }
    void SetAccessToken(std::optional<std::string> token) override;
    std::optional<std::string> RefreshToken() const override { return _record.userAccount.refresh_token; }
    void SetRefreshToken(std::optional<std::string> token) override;
    int64_t TokenExpireTimestamp() const override { return _record.userAccount.token_expire_time; }
    void SetTokenExpireTimestamp(int64_t timestamp) override;

    std::optional<std::string> GetUserName() const override;
    std::optional<std::string> GetEmail() const override;
    std::optional<std::string> GetLocalSaveAccountID() const override {
        return _record.userAccount.account_id;
    }
    uint32_t GetLocalSaveSequence() const override;
    uint32_t GetLocalSaveUserGameID() const override;
    std::optional<std::string> GetLocalSaveUserID() const override { return _record.userAccount.user_id; }
    uint32_t GetStartedOn() const override;
    uint32_t GetUpdatedOn() const override;

    void Invalidate() override;
    void ForgetRefusedAccount(LostAccount why) override;
    bool IsAccountSelected() const override { return _accountSelected; }
    bool LoadLocalSave() override;
    void SetAccount() override;
    void SetLocalSaveAccountID(const std::string& accountID, AccountTypes accountType) override;
    void SetLocalSaveSequence(uint32_t count) override;
    void SetLocalSaveUserGameID(uint32_t userGameID) override;
    void SetLocalSaveUserID(const std::string& userID) override;
    void Start() override;

    std::string LoadUserData(const std::shared_ptr<ReturnedData>& answer) override;
    std::string LoadRecoveredAccounts(const std::shared_ptr<ReturnedData>& answer) override;
    void LoadGameDataOffline() override;
    std::shared_ptr<IServerGameData> GetGameDataGeneric() const override { return _gameData; }
    UserData GetLocalUserDataGeneric() override { return GetLocalUserData(); }

    void GetConfirmationForPendingEmail() override;
    void SetUnconfirmedCorvaneEmail(const std::string& emailAddress) override;
    std::optional<std::string> GetUnconfirmedCorvaneEmail() const override;
    void ResolveUnconfirmedCorvaneEmail(bool confirmed) override;
    std::string GetDeviceID() const override;
    void GenerateDefaultState() override;

    bool GetGDPRConsent() const override;
    void SetGDPRConsent(bool consent) override;

    /// A copy whose `user` and `userGame` are the record's own, never null.
    UserData GetLocalUserData() override;
    const std::shared_ptr<IServerGameData>& GetGameData() const { return _gameData; }
    const std::shared_ptr<IServerPublicData>& GetPublicData() const { return _publicData; }
    std::filesystem::path SavePath() const;
    /// True also when there is no game data to speak of.
    bool IsDataCleared() const;

    std::optional<std::string> GetLocalSaveUsername() const { return _record.userAccount.username; }
    std::optional<std::string> GetLocalSaveEmail() const { return _record.userAccount.email; }
    std::optional<std::string> GetLocalSaveDisplayPicture() const {
        return _record.userAccount.display_picture;
    }
    void SetLocalSaveUsername(std::optional<std::string> username);
    void SetLocalSaveEmail(std::optional<std::string> email);
    void SetLocalSaveDisplayPicture(std::optional<std::string> picture);
    /// Takes the user game's fields. The public data stays the one live object, so that a level reached
    /// while a save was on its way is not rolled back by that save's answer.
    void SetLocalSaveUserGame(const UserGame& userGame);
    /// What a save's answer changes: the user game, as `SetLocalSaveUserGame` takes it, and then the
    /// sequence. The file is written once, in the background, so that the answer does not hold up a
    /// frame; a failure to write it is logged as an exception, as a failure of the others is thrown.
    void KeepSavedUserGame(const UserGame& userGame, uint32_t sequence);

    bool LocalSaveExists() const;
    void SaveLocalSave();
    void LoadOrCreateLocalSave() { Start(); }
    void EnsureGameDataObject();
    void UpdateGameDataFromJson(const std::string& json);
    void DeleteCachedSaveFiles() { OnLogoutRequested.Raise(); }

    /// The game's own rules; the base knows none.
    virtual bool GetIsSaveDataUnusualAndProbablyBroken() { return false; }
    virtual bool IsGameProgressStarted() { return true; }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    const std::shared_ptr<Device>& GetDevice() const { return _device; }

private:
    void ResetRecord();
    void TakeUserGame(const UserGame& userGame);

    std::shared_ptr<IServerGameData> _gameData;
    std::shared_ptr<IServerPublicData> _publicData;
    Ref<EventBus> _eventBus;
    Ref<KeyChainManager> _keyChainManager;
    Ref<Preferences> _preferences;
    std::shared_ptr<ServerConstants> _constants;
    std::shared_ptr<Device> _device;

    UserData _record;
    std::optional<std::vector<UserData>> _existingAccounts = std::vector<UserData>{};
    bool _accountSelected = false;
    /// Set when the file was set aside, until an account is chosen.
    bool _accountFileDamaged = false;
    LostAccount _refusal = LostAccount::None;
};

} // namespace login
