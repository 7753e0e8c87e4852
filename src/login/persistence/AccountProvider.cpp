/*
 * Keeps the current account and its game in one record, _record, and mirrors it to a JSON file on
 * the device. Start fills the record from that file, from a guest ID in the key chain, or as a new
 * guest; the SetLocalSave methods change it and write the whole file again. Whether an account is
 * selected is kept apart from the record: SetAccount sets _accountSelected, and Invalidate clears
 * it together with the record and the key chain. Selection, logout and e-mail confirmation are
 * announced through events. The user and the user game are held by pointer and may be null, so
 * EnsureGameDataObject comes before writing through them.
 */
#include "login/persistence/AccountProvider.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/analytics/AnalyticsConstants.h"
#include "foundation/data/IServerGameData.h"
#include "login/KeyChainManager.h"
#include "platform/Constants.h"
#include "platform/Device.h"
#include "platform/ServerConstants.h"
#include "platform/records/LoginData.h"
#include "platform/records/ReturnedUserData.h"

namespace login {

void AccountProvider::Inject(Injector& inject) {
    inject(_gameData, _publicData, _eventBus, _keyChainManager, _preferences, _constants, _device);
}

void AccountProvider::OnCreated() {
    CLog::LogFormat("AccountProvider loading GameData object:{0}", _gameData ? _gameData->ToJson() : "NULL");
}

std::filesystem::path AccountProvider::SavePath() const {
    return _constants->cachedDataPath / _constants->LOCAL_SAVE_FILE_NAME;
}

// Without a game data object the data counts as cleared. GenerateDefaultState sets the flag, and
// LoadUserData takes it away once a user game has arrived from the server.
bool AccountProvider::IsDataCleared() const {
    return !_gameData || _gameData->DataCleared();
}

void AccountProvider::ResetRecord() {
    _record = UserData{};
}

// Fills only what is missing, so it can be called at any point without losing data.
void AccountProvider::EnsureGameDataObject() {
    if (!_record.user)
        _record.user = std::make_shared<User>();
    if (!_record.userGame)
        _record.userGame = std::make_shared<UserGame>();
}

// The result is a copy, but its user and userGame pointers lead to the same objects as _record, so
// a change made through them shows here too.
UserData AccountProvider::GetLocalUserData() {
    EnsureGameDataObject();
    return _record;
}

bool AccountProvider::LocalSaveExists() const {
    return Files::Exists(SavePath());
}

void AccountProvider::SaveLocalSave() {
    Files::Write(SavePath(), WriteJson(_record).Dump());
}

// Tries the account file, then the guest ID in the key chain, and returns false only when neither
// gives an account. The second way restores just the ID and the guest type, and does not write the
// file itself.
bool AccountProvider::LoadLocalSave() {
    EnsureGameDataObject();
    std::optional<std::string> text;
    try {
        text = Files::Read(SavePath());
        if (text) {
            // Read into a local first: if parsing throws halfway, _record is still whole and the
            // key chain can be tried.
            UserData read = ReadJson<UserData>(Json::Parse(*text));
            _record = std::move(read);
            EnsureGameDataObject();
        }
    } catch (const std::exception& error) {
        // A damaged account is no account: the player can recover it from the server.
        CLog::LogWarning(fmt::format("The account file cannot be read, and is set aside: {}", error.what()));
        Files::SetAside(SavePath());
        // GetLostAccount reports this as Damaged, unless the key chain gives an account after all:
        // SetAccount then clears it.
        _accountFileDamaged = true;
        text.reset();
    }
    if (!text) {
        if (!_keyChainManager->HasUserIDStored())
            return false;
        _record.userAccount.account_id = _keyChainManager->GetUserID();
        _record.userAccount.account_type = AccountTypes::GUEST;
    }
    SetAccount();
    return true;
}

void AccountProvider::Start() {
    if (!LoadLocalSave()) {
        CLog::Log("Couldn't find a local save file");
        CreateNewGuestAccount();
    }
    EnsureGameDataObject();
}

// The new guest is saved but not selected: nothing in here calls SetAccount, so GetAccount goes on
// raising OnAccountRequired until that is done.
void AccountProvider::CreateNewGuestAccount() {
    ResetRecord();
    _record.user = std::make_shared<User>();
    _record.userAccount.account_type = AccountTypes::GUEST;
    _record.userAccount.account_id = "0";
    _record.userGame = std::make_shared<UserGame>();
    AnalyticsConstants::IsNewUser = true;
    // This save still carries the placeholder ID "0"; the next call replaces it with a new UUID
    // and, as the account is a guest, stores that in the key chain as well.
    SetLocalSaveUserGameID(0);
    SetLocalSaveAccountID(Crypto::NewUuid(), AccountTypes::GUEST);
    SetGDPRConsent(false);
}

void AccountProvider::LoginCorvanePlatform(const std::string& emailAddr, const std::string& tokenType,
                                           const std::string& accessToken, const std::string& refreshToken,
                                           int64_t tokenExpireTime) {
    // A login starts from an empty record, so the game of the account before it is not carried
    // over; BindCorvanePlatfrom is the way that keeps it.
    ResetRecord();
    _record.user = std::make_shared<User>(User{.email = emailAddr, .emailVerified = true});
    UserAccountStruct& account = _record.userAccount;
    account.token_type = tokenType;
    account.access_token = accessToken;
    account.refresh_token = refreshToken;
    account.token_expire_time = tokenExpireTime;
    account.account_type = AccountTypes::CORVANE_LOGIN;
    _record.userGame = std::make_shared<UserGame>();
    SetLocalSaveUserGameID(0);
    account.account_id = Crypto::NewUuid();
    account.account_type = AccountTypes::CORVANE_LOGIN;
    SaveLocalSave();
    SetGDPRConsent(false);
}

void AccountProvider::BindCorvanePlatfrom(const std::string& accountID, const std::string&,
                                          const std::string& tokenType, const std::string& accessToken,
                                          const std::string& refreshToken, int64_t tokenExpireTime) {
    // Binding changes only the account fields: user and userGame stay, so a guest keeps its game
    // under the new account.
    UserAccountStruct& account = _record.userAccount;
    account.token_type = tokenType;
    account.access_token = accessToken;
    account.refresh_token = refreshToken;
    account.token_expire_time = tokenExpireTime;
    account.account_type = AccountTypes::CORVANE_LOGIN;
    account.account_id = accountID;
    SaveLocalSave();
}

void AccountProvider::LoginAppleAccount(const std::string&, const std::string& accountID,
                                        const std::string& profileName, const std::string& profileEmail) {
    ResetRecord();
    auto user = std::make_shared<User>();
    user->username = profileName.empty() ? "Guest" : profileName;
    if (!profileEmail.empty()) {
        user->email = profileEmail;
        user->emailVerified = true;
    }
    _record.user = std::move(user);
    _record.userGame = std::make_shared<UserGame>();
    SetLocalSaveUserGameID(0);
    _record.userAccount.account_id = accountID;
    _record.userAccount.account_type = AccountTypes::APPLE;
    SaveLocalSave();
    SetGDPRConsent(false);
}

void AccountProvider::BindAppleAccount(const std::string& token, const std::string& accountID,
                                       const std::string& profileName, const std::string& profileEmail) {
    // The record may have no user yet, and the next lines write through that pointer.
    EnsureGameDataObject();
    _record.user->username = profileName;
    _record.user->email = profileEmail;
    _record.user->emailVerified = !profileEmail.empty();
    _record.userAccount.access_token = token;
    _record.userAccount.account_id = accountID;
    _record.userAccount.account_type = AccountTypes::APPLE;
    SaveLocalSave();
}

// False means that OnAccountRequired has been raised, and the caller has to wait for
// OnAccountSelected.
bool AccountProvider::GetAccount() {
    if (_accountSelected)
        return true;
    OnAccountRequired.Raise();
    return false;
}

// The order decides which reason is given: a selected account hides them all, a refusal outranks a
// damaged file, and leftover copies are looked at last. For example, with no account selected, no
// earlier reason and only the BACKUP_SAVE file left, the result is Missing if the record has no
// user ID and None if it has one.
LostAccount AccountProvider::GetLostAccount() const {
    if (_accountSelected)
        return LostAccount::None;
    if (_refusal != LostAccount::None)
        return _refusal;
    if (_accountFileDamaged)
        return LostAccount::Damaged;
    // Signing out and a new game delete the device's copies with the account, so a copy that is left
    // belongs to an account whose file went missing.
    const auto names = Constants::CacheFileNames(_device->uniqueIdentifier);
    const auto kept = [&](CacheKind kind) {
        return Files::Exists(_constants->cachedDataPath / names.at(kind));
    };
    const bool played = kept(CacheKind::USER_DATA) || kept(CacheKind::BACKUP_SAVE);
    return !GetLocalSaveUserID() && played ? LostAccount::Missing : LostAccount::None;
}

// Both loss reasons are cleared before the event is raised, so a listener that asks GetLostAccount
// gets None.
void AccountProvider::SetAccount() {
    _accountSelected = true;
    _accountFileDamaged = false;
    _refusal = LostAccount::None;
    OnAccountSelected.Raise();
}

void AccountProvider::SetAccessToken(std::optional<std::string> token) {
    _record.userAccount.access_token = std::move(token);
}

void AccountProvider::SetRefreshToken(std::optional<std::string> token) {
    _record.userAccount.refresh_token = std::move(token);
}

void AccountProvider::SetTokenExpireTimestamp(int64_t timestamp) {
    _record.userAccount.token_expire_time = timestamp;
}

std::optional<std::string> AccountProvider::GetUserName() const {
    return _record.user ? _record.user->username : std::nullopt;
}

std::optional<std::string> AccountProvider::GetEmail() const {
    return _record.user ? _record.user->email : std::nullopt;
}

// The 0 given without a user game is below the limit of 1 that SaveUser tests, so such a record is
// saved like a new player's.
uint32_t AccountProvider::GetLocalSaveSequence() const {
    return _record.userGame ? _record.userGame->save_seq : 0;
}

uint32_t AccountProvider::GetLocalSaveUserGameID() const {
    return _record.userGame ? _record.userGame->id : 0;
}

uint32_t AccountProvider::GetStartedOn() const {
    return _record.userGame ? _record.userGame->created_on : 0;
}

uint32_t AccountProvider::GetUpdatedOn() const {
    return _record.userGame ? _record.userGame->updated_on : 0;
}

void AccountProvider::Invalidate() {
    CLog::Log("Invalidate accounts. Deleting " + SavePath().string());
    try {
        Files::Remove(SavePath());
    } catch (const std::filesystem::filesystem_error&) {
        // What cannot be deleted is still no account once the record below is cleared and written.
    }
    _existingAccounts.reset();
    _accountSelected = false;
    ResetRecord();
    // Without this, LoadLocalSave would bring the same guest back from the key chain.
    _keyChainManager->ClearUserID();
    // Listeners of the event below find empty objects instead of null pointers.
    EnsureGameDataObject();
    OnLogoutRequested.Raise();
}

void AccountProvider::ForgetRefusedAccount(LostAccount why) {
    CLog::Log("The server refuses this account for good: " + EnumName(why));
    Invalidate();
    // Invalidate does not touch _refusal, so the reason set here lasts until SetAccount clears it
    // or another refusal replaces it.
    _refusal = why;
}

// Only a guest's ID goes to the key chain, because LoadLocalSave takes whatever ID it finds there
// for a guest's.
void AccountProvider::SetLocalSaveAccountID(const std::string& accountID, AccountTypes accountType) {
    _record.userAccount.account_id = accountID;
    _record.userAccount.account_type = accountType;
    if (accountType == AccountTypes::GUEST)
        _keyChainManager->StoreUserID(accountID);
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveSequence(uint32_t count) {
    EnsureGameDataObject();
    _record.userGame->save_seq = count;
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveUserGameID(uint32_t userGameID) {
    EnsureGameDataObject();
    CLog::LogFormat("Setting local UserGameID:{0}", userGameID);
    _record.userGame->id = userGameID;
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveUserID(const std::string& userID) {
    _record.userAccount.user_id = userID;
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveUsername(std::optional<std::string> username) {
    _record.userAccount.username = std::move(username);
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveEmail(std::optional<std::string> email) {
    _record.userAccount.email = std::move(email);
    SaveLocalSave();
}

void AccountProvider::SetLocalSaveDisplayPicture(std::optional<std::string> picture) {
    _record.userAccount.display_picture = std::move(picture);
    SaveLocalSave();
}

// Takes all fields except a publicData object that the record already has. If the record holds
// object A and userGame brings save_seq 7 with object B, the record ends with save_seq 7 and still
// A, so holders of A keep seeing the record's data. Without A, B is taken.
void AccountProvider::TakeUserGame(const UserGame& userGame) {
    EnsureGameDataObject();
    const std::shared_ptr<IServerPublicData> live = _record.userGame->publicData;
    // Copied into the record's own object, which a save that is on its way also holds.
    *_record.userGame = userGame;
    if (live)
        _record.userGame->publicData = live;
}

void AccountProvider::SetLocalSaveUserGame(const UserGame& userGame) {
    TakeUserGame(userGame);
    SaveLocalSave();
}

void AccountProvider::KeepSavedUserGame(const UserGame& userGame, uint32_t sequence) {
    TakeUserGame(userGame);
    // The sequence passed in wins over the one just copied from userGame.
    _record.userGame->save_seq = sequence;
    // The JSON is made here, while the capture is initialised, so the background write works from
    // a finished text and later changes to the record cannot mix into it. A failed write is only
    // logged; the caller does not hear of it.
    Files::WriteInBackground(
        SavePath(), [text = WriteJson(_record).Dump()] { return text; },
        [](const std::exception_ptr& failure) {
            if (failure)
                Log::Exception(failure);
        });
}

bool AccountProvider::GetGDPRConsent() const {
    return _record.userGame && _record.userGame->gdpr_acceptance;
}

void AccountProvider::SetGDPRConsent(bool consent) {
    EnsureGameDataObject();
    _record.userGame->gdpr_acceptance = consent;
    SaveLocalSave();
}

std::string AccountProvider::LoadUserData(const std::shared_ptr<ReturnedData>& answer) {
    const auto data = std::dynamic_pointer_cast<ReturnedUserData>(answer);
    if (!data || !data->userGame) {
        // Without a user game there is nothing to take, and the record stays as it was.
        CLog::LogWarning("LoadUserData didn't receive UserGame+public data");
        return "Get User failed: the answer holds no user game";
    }
    const std::shared_ptr<UserGame>& userGame = data->userGame;
    CLog::Log("LoadUserData got userGame: " + WriteJson(*userGame).Dump());
    CLog::Log("LoadUserData got username: " + data->user->username.value_or(""));
    CLog::Log("with public " + (userGame->publicData ? userGame->publicData->ToJson().Dump() : "NULL"));
    // Takes over the answer's own object, where TakeUserGame copies into the existing one:
    // pointers to the former user game no longer lead into the record.
    _record.userGame = userGame;
    SetLocalSaveUsername(data->user->username);
    SetLocalSaveEmail(data->user->email);
    SetLocalSaveDisplayPicture(data->user->display_picture);
    if (_gameData)
        _gameData->SetDataCleared(false);
    _record.user = data->user;

    // The record already shares this object, so the values stay the same; what counts is the
    // saving, which now includes the user set just above.
    SetLocalSaveUserGameID(userGame->id);
    SetLocalSaveSequence(userGame->save_seq);
    SetGDPRConsent(userGame->gdpr_acceptance);
    return Format(
        "Get User success. Server time: {0}, userGameID: {1}, userID: {2}, user game buckets json: {3}",
        data->time, userGame->id, data->user->id.value_or(""), data->UserGameBucketsJson());
}

std::string AccountRecoveryList::LoadRecoveredAccounts(const std::shared_ptr<ReturnedData>& answer) {
    // An answer of another type leaves the list as it was; a matching one replaces it whole, even
    // when it holds no users.
    if (const auto recovered = std::dynamic_pointer_cast<RecoveredUserData>(answer)) {
        ExistingAccounts = recovered->users;
        for (const UserData& user : recovered->users) {
            CLog::LogFormat("userID:{0}, userGameID:{1}, accountID:{2}",
                            user.user ? user.user->id.value_or("") : "",
                            user.userGame ? user.userGame->id : 0, user.userAccount.account_id.value_or(""));
        }
    }
    return "";
}

std::string AccountProvider::LoadRecoveredAccounts(const std::shared_ptr<ReturnedData>& answer) {
    if (const auto recovered = std::dynamic_pointer_cast<RecoveredUserData>(answer))
        _existingAccounts = recovered->users;
    return "";
}

// A missing file is an exception here, not a fallback as in LoadLocalSave, so the caller has to be
// ready to catch it.
void AccountProvider::LoadGameDataOffline() {
    const std::optional<std::string> text = Files::Read(_constants->cachedDataPath / "WorldInstance.json");
    if (!text)
        throw std::runtime_error("There is no WorldInstance.json to load");
    _gameData->FromJsonOverwrite(*text);
}

void AccountProvider::UpdateGameDataFromJson(const std::string& json) {
    _gameData->FromJsonOverwrite(json);
}

void AccountProvider::GetConfirmationForPendingEmail() {
    const auto email = GetUnconfirmedCorvaneEmail();
    if (!email) {
        CLog::LogWarning("No unconfirmed email exists for current user.");
        return;
    }
    OnCorvaneLoginPendingEmailConfirmation.Raise(*email);
}

void AccountProvider::SetUnconfirmedCorvaneEmail(const std::string& emailAddress) {
    _preferences->SetString(UNCONFIRMED_EMAIL_KEY, emailAddress);
    // Saved at once, so that the address is still there at the next start if the game stops before
    // the link is used.
    _preferences->Save();
}

std::optional<std::string> AccountProvider::GetUnconfirmedCorvaneEmail() const {
    std::string email = _preferences->GetString(UNCONFIRMED_EMAIL_KEY);
    return email.empty() ? std::nullopt : std::optional(std::move(email));
}

void AccountProvider::ResolveUnconfirmedCorvaneEmail(bool confirmed) {
    // Without a stored key no event is raised, so resolving the same address a second time is
    // silent.
    if (!_preferences->HasKey(UNCONFIRMED_EMAIL_KEY))
        return;
    // Deleted before the event is raised, so a listener that asks for the pending address no
    // longer finds this one.
    _preferences->DeleteKey(UNCONFIRMED_EMAIL_KEY);
    _preferences->Save();
    OnEmailConfirmationResolved.Raise(confirmed);
}

std::string AccountProvider::GetDeviceID() const {
    return _device->uniqueIdentifier;
}

void AccountProvider::GenerateDefaultState() {
    if (_gameData) {
        _gameData->GenerateDefaultState();
        _gameData->SetDataCleared(true);
    }
    if (_publicData)
        _publicData->GenerateDefaultState();
}

} // namespace login
