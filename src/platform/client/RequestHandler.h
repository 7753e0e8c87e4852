#pragma once

#include "platform/client/IHttpClient.h"
#include "platform/records/ReturnedData.h"

namespace platform {

/// One request to the platform or the account server, with the headers that they expect.
class RequestHandler {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    RequestHandler(Ref<IHttpClient> client, std::string uri);

    /// Names the client's platform as other than "android".
    void OverridePlatform(std::string platform) { _platform = std::move(platform); }
    void SetServerUri(std::string uri) { _uri = std::move(uri); }
    /// Throws `std::invalid_argument` when the request has that header already.
    void SetHeader(const std::string& key, const std::string& value);
    void UnsetHeader(const std::string& key);

    void PerformGet(IHttpClient::Callback callback) const;
    void PostJson(std::string payload, IHttpClient::Callback callback) const;
    void PostForm(const FormFields& fields, IHttpClient::Callback callback) const;

private:
    void Send(std::string method, std::string body, const char* contentType,
              IHttpClient::Callback callback) const;

    Ref<IHttpClient> _client;
    std::string _uri;
    std::string _platform = "android";
    std::map<std::string, std::string> _headers{{"NewHttpClient", "true"}};
};

/// Calls a callback that may be empty.
template <class Record>
void HandOver(const AnswerCallback<Record>& callback, std::shared_ptr<Record> record) {
    if (callback) {
        callback(std::move(record));
    }
}

/// Reads a response into a new record, and hands that over.
template <class Record>
IHttpClient::Callback ReadAnswer(AnswerCallback<Record> callback) {
    return [callback = std::move(callback)](const HttpResponse& response) {
        auto record = std::make_shared<Record>();
        record->ProcessResponse(response);
        HandOver(callback, std::move(record));
    };
}

} // namespace platform
