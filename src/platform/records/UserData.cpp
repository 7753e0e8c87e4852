#include "platform/records/UserData.h"

namespace platform {

void UserAccountStruct::Describe(Fields<UserAccountStruct>& fields) {
    fields.Add("user_id", &UserAccountStruct::user_id);
    fields.Add("account_type", &UserAccountStruct::account_type);
    fields.Add("account_id", &UserAccountStruct::account_id);
    fields.Add("username", &UserAccountStruct::username);
    fields.Add("email", &UserAccountStruct::email);
    fields.Add("display_picture", &UserAccountStruct::display_picture);
    fields.Add("token_type", &UserAccountStruct::token_type);
    fields.Add("access_token", &UserAccountStruct::access_token);
    fields.Add("refresh_token", &UserAccountStruct::refresh_token);
    fields.Add("token_expire_time", &UserAccountStruct::token_expire_time);
}

void User::Describe(Fields<User>& fields) {
    fields.Add("created_on", &User::created_on);
    fields.Add("email", &User::email);
    fields.Add("emailVerified", &User::emailVerified);
    fields.Add("id", &User::id);
    fields.Add("maintenance", &User::maintenance);
    fields.Add("updated_on", &User::updated_on);
    fields.Add("username", &User::username);
    fields.Add("display_picture", &User::display_picture);
}

std::vector<std::string> PublicDataHolder::LoadPublicData(std::shared_ptr<IServerPublicData> profile) {
    std::vector<std::string> skipped;
    if (const Json document = PublicJson(); document.IsObject()) {
        profile->FromJsonOverwrite(document, {.skipped = &skipped});
    }
    publicData = std::move(profile);
    return skipped;
}

Json PublicDataHolder::PublicJson() const {
    return publicData ? publicData->ToJson() : _publicJson;
}

void PublicDataHolder::SetPublicJson(Json document) {
    _publicJson = std::move(document);
    publicData.reset();
}

void UserGame::Describe(Fields<UserGame>& fields) {
    fields.Add("created_on", &UserGame::created_on);
    fields.Add("id", &UserGame::id);
    fields.Add("maintenance", &UserGame::maintenance);
    fields.Property<Json>("public", &UserGame::PublicJson, &UserGame::SetPublicJson);
    fields.Add("reset", &UserGame::reset);
    fields.Add("sponsor_parent_id", &UserGame::sponsor_parent_id);
    fields.Add("updated_on", &UserGame::updated_on);
    fields.Add("gdpr_acceptance", &UserGame::gdpr_acceptance);
    fields.Add("save_seq", &UserGame::save_seq);
    fields.Add("attempt_times", &UserGame::attempt_times);
    fields.Property<uint32_t>("Level", &UserGame::Level, nullptr);
    fields.Property<std::string>("Name", &UserGame::Name, nullptr);
}

uint32_t UserGame::Level() const {
    return publicData ? publicData->GetLevel() : 0;
}

std::string UserGame::Name() const {
    return publicData ? publicData->GetName() : "";
}

void UserData::Describe(Fields<UserData>& fields) {
    fields.Add("userAccount", &UserData::userAccount);
    fields.Add("user", &UserData::user);
    fields.Add("userGame", &UserData::userGame);
}

} // namespace platform
