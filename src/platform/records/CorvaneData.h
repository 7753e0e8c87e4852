#pragma once

#include "platform/records/ReturnedData.h"

namespace platform {

/// The answer to a request for a login link. A refusal is a success with an `error`.
struct CorvaneLoginData final : PopulatedData<CorvaneLoginData> {
    static void Describe(Fields<CorvaneLoginData>& fields);

    void ProcessResponse(const HttpResponse& response) override;

    std::string client_id;
    std::string player_id;
    bool email_sent = false;
    std::string error;
    std::string msg;
};

/// The answer to a poll for the authorisation code.
struct CorvaneLoginGetCodeData final : PopulatedData<CorvaneLoginGetCodeData> {
    static void Describe(Fields<CorvaneLoginGetCodeData>& fields);

    void ProcessResponse(const HttpResponse& response) override;

    std::string client_id;
    std::string player_id;
    /// Absent until the player has opened the link.
    std::optional<std::string> code;
    std::string redirect_uri;
};

/// The answer to a request for tokens. Wrong credentials come as a success with an `error`.
struct CorvaneLoginGetOAuthTokenData final : PopulatedData<CorvaneLoginGetOAuthTokenData> {
    static void Describe(Fields<CorvaneLoginGetOAuthTokenData>& fields);

    void ProcessResponse(const HttpResponse& response) override;

    std::string access_token;
    std::string token_type;
    std::string refresh_token;
    /// Seconds.
    int expires_in = 0;
    std::string error;
    std::string error_description;
};

/// The profile of an account of the account server.
struct CorvaneBindData final : PopulatedData<CorvaneBindData> {
    static void Describe(Fields<CorvaneBindData>& fields);

    void ProcessResponse(const HttpResponse& response) override;

    std::string account_id;
    std::string language;
};

} // namespace platform
