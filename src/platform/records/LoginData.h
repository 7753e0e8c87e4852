#pragma once

#include "platform/records/ReturnedData.h"
#include "platform/records/UserData.h"

namespace platform {

/// Who is logging in, and from where.
struct LoginRequest {
    /// Writes the body of the call; the device id travels as a header.
    static void Describe(Fields<LoginRequest>& fields);

    std::string deviceId;
    /// The account's id, not the user's.
    std::optional<std::string> userId;
    std::optional<std::string> storeUserId;
    AccountTypes socialType = AccountTypes::GUEST;
    /// The token of the account's own provider.
    std::optional<std::string> access_token;
    std::optional<std::string> name;
    std::optional<std::string> email;
};

/// The answer to a login.
struct LoginData final : PopulatedData<LoginData> {
    static void Describe(Fields<LoginData>& fields);

    UserAccountStruct userAccount;
    /// The platform's token, which the caller hands to `IPlatformServer::SetAccessToken`.
    std::optional<std::string> access_token;
};

struct SessionData final : PopulatedData<SessionData> {
    static void Describe(Fields<SessionData>& fields);

    uint32_t time = 0;
    int version = 0;
};

/// The users that have played on a device.
struct RecoveredUserData final : PopulatedData<RecoveredUserData> {
    static void Describe(Fields<RecoveredUserData>& fields);

    std::vector<UserData> users;
};

/// The accounts that are linked to the player's user.
struct GetAccountsData final : PopulatedData<GetAccountsData> {
    static void Describe(Fields<GetAccountsData>& fields);

    std::set<AccountTypes> GetAccountTypes() const;
    bool ContainsAccountType(AccountTypes accountType) const;

    std::vector<UserAccountStruct> userAccounts;
};

} // namespace platform
