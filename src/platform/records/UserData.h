#pragma once

#include "platform/Constants.h"
#include "platform/records/IServerPublicData.h"

namespace platform {

/// One of the accounts that a user can log in with.
struct UserAccountStruct {
    static void Describe(Fields<UserAccountStruct>& fields);

    std::optional<std::string> user_id;
    /// 0, which is no type, until there is an account.
    AccountTypes account_type{};
    std::optional<std::string> account_id;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::optional<std::string> display_picture;
    std::optional<std::string> token_type;
    std::optional<std::string> access_token;
    std::optional<std::string> refresh_token;
    int64_t token_expire_time = 0;
};

/// A person, as the platform knows them.
struct User {
    static void Describe(Fields<User>& fields);

    uint32_t created_on = 0;
    std::optional<std::string> email;
    bool emailVerified = false;
    std::optional<std::string> id;
    bool maintenance = false;
    uint32_t updated_on = 0;
    std::optional<std::string> username;
    std::optional<std::string> display_picture;
};

/// A record with a "public" member. Only the game knows that member's type, so reading keeps it as
/// JSON until `LoadPublicData` is given an object to fill.
struct PublicDataHolder {
    /// Fills `profile` from what was read, passing over members that do not fit, and makes it `publicData`.
    /// Returns what was wrong with those members.
    std::vector<std::string> LoadPublicData(std::shared_ptr<IServerPublicData> profile);

    /// `publicData` as it is now or, while there is none, what was read.
    Json PublicJson() const;
    void SetPublicJson(Json document);

    std::shared_ptr<IServerPublicData> publicData;

private:
    Json _publicJson;
};

/// A user's game on the server.
struct UserGame : PublicDataHolder {
    static void Describe(Fields<UserGame>& fields);

    uint32_t Level() const;
    std::string Name() const;

    uint32_t created_on = 0;
    /// 0 until the server has made the game.
    uint32_t id = 0;
    bool maintenance = false;
    bool reset = false;
    std::optional<std::string> sponsor_parent_id;
    uint32_t updated_on = 0;
    bool gdpr_acceptance = false;
    /// Rises with every attempt to save. Of two copies of a game, the higher is the newer.
    uint32_t save_seq = 0;
    int attempt_times = 0;
};

/// An account with its user and game. A copy shares those two records, and saving relies on it.
struct UserData {
    static void Describe(Fields<UserData>& fields);

    UserAccountStruct userAccount;
    std::shared_ptr<User> user;
    std::shared_ptr<UserGame> userGame;
};

} // namespace platform
