#include "platform/records/LoginData.h"

namespace platform {

void LoginRequest::Describe(Fields<LoginRequest>& fields) {
    fields.Add("userId", &LoginRequest::userId);
    fields.Add("storeUserId", &LoginRequest::storeUserId);
    fields.Add("socialType", &LoginRequest::socialType);
    fields.Add("access_token", &LoginRequest::access_token);
    fields.Add("name", &LoginRequest::name);
    fields.Add("email", &LoginRequest::email);
}

void LoginData::Describe(Fields<LoginData>& fields) {
    fields.Add("errors", &LoginData::errors);
    fields.Add("userAccount", &LoginData::userAccount);
    fields.Add("access_token", &LoginData::access_token);
}

void SessionData::Describe(Fields<SessionData>& fields) {
    fields.Add("time", &SessionData::time);
    fields.Add("version", &SessionData::version);
}

void RecoveredUserData::Describe(Fields<RecoveredUserData>& fields) {
    fields.Add("users", &RecoveredUserData::users);
}

void GetAccountsData::Describe(Fields<GetAccountsData>& fields) {
    fields.Add("userAccount", &GetAccountsData::userAccounts);
}

std::set<AccountTypes> GetAccountsData::GetAccountTypes() const {
    std::set<AccountTypes> types;
    for (const UserAccountStruct& account : userAccounts) {
        types.insert(account.account_type);
    }
    return types;
}

bool GetAccountsData::ContainsAccountType(AccountTypes accountType) const {
    return GetAccountTypes().contains(accountType);
}

} // namespace platform
