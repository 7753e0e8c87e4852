/*
 * Collects an address and headers, then sends them with a body through the HTTP client. The three
 * public ways of sending differ only in method, body and content type, and meet in `Send`. Sending
 * changes nothing in the handler, so it can be used again.
 */
#include "platform/client/RequestHandler.h"

#include "platform/client/Masking.h"

namespace platform {

RequestHandler::RequestHandler(Ref<IHttpClient> client, std::string uri)
    : _client(std::move(client)), _uri(std::move(uri)) {}

void RequestHandler::SetHeader(const std::string& key, const std::string& value) {
    // `emplace` leaves an existing value alone and reports it. `NewHttpClient` is there from the
    // start, so it must be unset before it can be set.
    if (!_headers.emplace(key, value).second) {
        throw std::invalid_argument(fmt::format("The request already has the header {}", key));
    }
}

void RequestHandler::UnsetHeader(const std::string& key) {
    _headers.erase(key);
}

void RequestHandler::PerformGet(IHttpClient::Callback callback) const {
    Send("GET", {}, nullptr, std::move(callback));
}

void RequestHandler::PostJson(std::string payload, IHttpClient::Callback callback) const {
    Send("POST", std::move(payload), "application/json", std::move(callback));
}

void RequestHandler::PostForm(const FormFields& fields, IHttpClient::Callback callback) const {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Fields a = "1" and b = "x&y" give "a=1&b=x%26y". Only values are encoded, so names must
        // need no encoding.
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", name, Http::UrlEncode(value));
    }
    Log::Info("PostContent:{}", MaskCredentials(body));
    Send("POST", std::move(body), "application/x-www-form-urlencoded", std::move(callback));
}

void RequestHandler::Send(std::string method, std::string body, const char* contentType,
                          IHttpClient::Callback callback) const {
    // Added to a copy and by assignment, so the platform and content type replace headers of the
    // same name.
    auto headers = _headers;
    headers["X-Client-Platform"] = _platform;
    if (contentType) {
        headers["Content-Type"] = contentType;
    }
    _client->Send(
        {.method = std::move(method),
         .url = _uri,
         .headers = {headers.begin(), headers.end()},
         .body = std::move(body)},
        callback ? std::move(callback) : [](const HttpResponse&) {});
}

} // namespace platform
