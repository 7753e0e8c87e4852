#include "platform/records/CorvaneData.h"

#include "engine/io/Http.h"
#include "platform/client/Masking.h"

namespace platform {

namespace {

void LogBody(std::string_view name, const HttpResponse& response) {
    Log::Info("{} response:{}", name, MaskCredentials(response.body));
}

void LogStatusAndBody(std::string_view name, const HttpResponse& response) {
    Log::Info("{} response:{}", name, response.status);
    if (response.IsSuccess()) {
        LogBody(name, response);
    }
}

} // namespace

void CorvaneLoginData::Describe(Fields<CorvaneLoginData>& fields) {
    fields.Add("client_id", &CorvaneLoginData::client_id);
    fields.Add("player_id", &CorvaneLoginData::player_id);
    fields.Add("email_sent", &CorvaneLoginData::email_sent);
    fields.Add("error", &CorvaneLoginData::error);
    fields.Add("msg", &CorvaneLoginData::msg);
}

void CorvaneLoginData::ProcessResponse(const HttpResponse& response) {
    LogStatusAndBody("CorvaneLogin", response);
    ReturnedData::ProcessResponse(response);
}

void CorvaneLoginGetCodeData::Describe(Fields<CorvaneLoginGetCodeData>& fields) {
    fields.Add("client_id", &CorvaneLoginGetCodeData::client_id);
    fields.Add("player_id", &CorvaneLoginGetCodeData::player_id);
    fields.Add("code", &CorvaneLoginGetCodeData::code);
    fields.Add("redirect_uri", &CorvaneLoginGetCodeData::redirect_uri);
}

void CorvaneLoginGetCodeData::ProcessResponse(const HttpResponse& response) {
    if (response.IsSuccess()) {
        LogBody("CorvaneLoginGetCodeData", response);
    }
    ReturnedData::ProcessResponse(response);
}

void CorvaneLoginGetOAuthTokenData::Describe(Fields<CorvaneLoginGetOAuthTokenData>& fields) {
    fields.Add("access_token", &CorvaneLoginGetOAuthTokenData::access_token);
    fields.Add("token_type", &CorvaneLoginGetOAuthTokenData::token_type);
    fields.Add("refresh_token", &CorvaneLoginGetOAuthTokenData::refresh_token);
    fields.Add("expires_in", &CorvaneLoginGetOAuthTokenData::expires_in);
    fields.Add("error", &CorvaneLoginGetOAuthTokenData::error);
    fields.Add("error_description", &CorvaneLoginGetOAuthTokenData::error_description);
}

void CorvaneLoginGetOAuthTokenData::ProcessResponse(const HttpResponse& response) {
    TakeStatus(response);
    if (!isSuccessStatusCode && response.body.empty()) {
        Log::Info("CorvaneLoginGetOAuthTokenData response:NULL");
        return;
    }
    LogBody("CorvaneLoginGetOAuthTokenData", response);
    ReadBody(response.body);

    // Wrong credentials are for the player to mend, so the command must not retry them.
    if (error == "invalid_request") {
        statusCode = 200;
        isSuccessStatusCode = true;
    }
}

void CorvaneBindData::Describe(Fields<CorvaneBindData>& fields) {
    fields.Add("account_id", &CorvaneBindData::account_id);
    fields.Add("language", &CorvaneBindData::language);
}

void CorvaneBindData::ProcessResponse(const HttpResponse& response) {
    LogStatusAndBody("CorvaneBind", response);
    ReturnedData::ProcessResponse(response);
}

} // namespace platform
