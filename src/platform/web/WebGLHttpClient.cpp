/*
 * Sends GET and POST requests through a web request facility and hands each answer to a callback.
 * `Send`, `GetString` and `Post` all lead to `Start`, which completes the headers, starts the
 * request and leaves a coroutine, `RunGetString` or `RunPostString`, to await the answer. The
 * dispatcher's token goes with each request, which is how `Abort` on one client reaches the
 * requests of others that share the dispatcher.
 */
#include "platform/web/WebGLHttpClient.h"

#include "platform/client/Masking.h"

namespace platform {

namespace {

constexpr int FIRST_ERROR_STATUS = 400;

// Removes each header of that name before adding the new one, so a name occurs once and the latest
// value wins.
void SetHeader(HttpRequest& request, const std::string& name, const std::string& value) {
    std::erase_if(request.headers, [&](const auto& header) { return SameName(header.first, name); });
    request.headers.emplace_back(name, value);
}

std::string LoggableValue(const std::string& name, const std::string& value) {
    return SameName(name, "Authorization") ? "***" : value;
}

// Status 0 stands for a request that got no HTTP answer, which keeps it apart from an answer with
// an error status.
bool IsNetworkError(const HttpResponse& response) {
    return response.status == 0;
}

bool IsHttpError(const HttpResponse& response) {
    return response.status >= FIRST_ERROR_STATUS;
}

// Replaces the error text only for a status of 400 or more, so 404 gives "HTTP status 404". A
// network error keeps the text it came with.
WebResponse WithReason(HttpResponse response) {
    if (IsHttpError(response)) {
        response.error = fmt::format("HTTP status {}", response.status);
    }
    return {std::move(response)};
}

size_t CountCharacters(const std::string& utf8) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are skipped. "é" is
    // C3 A9: C3 counts, A9 does not, which makes one character.
    return std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xc0) != 0x80; });
}

} // namespace

Task<HttpResponse> DesktopWebRequestFacility::SendWebRequest(HttpRequest request, CancellationToken token) {
    return Http::Send(std::move(request), token);
}

void WebGLHttpClient::Inject(Injector& inject) {
    inject(_facility, _dispatcher);
}

void WebGLHttpClient::Send(HttpRequest request, Callback callback) {
    // The comparison is exact, so "get" in small letters throws too. This happens before anything
    // is logged or sent.
    if (request.method != "GET" && request.method != "POST") {
        throw std::logic_error(fmt::format("{} is not implemented in a web build", request.method));
    }
    Start(std::move(request), std::move(callback));
}

void WebGLHttpClient::GetString(const std::string& uri, ResponseCallback callback) {
    Start({.url = uri}, std::move(callback));
}

void WebGLHttpClient::Post(const std::string& uri, std::string postContent, ResponseCallback callback) {
    Start({.method = "POST", .url = uri, .body = std::move(postContent)}, std::move(callback));
}

void WebGLHttpClient::Abort() {
    _dispatcher->StopAll();
}

void WebGLHttpClient::Start(HttpRequest request, ResponseCallback callback) {
    if (!callback) {
        // With a callback that does nothing in place of an empty one, the code below and both
        // coroutines can call it unchecked.
        callback = [](const WebResponse&) {};
    }
    // Read now, because the request has been moved away by the time the coroutine is chosen.
    const bool isPost = request.method == "POST";
    if (isPost) {
        Log::Info("WebGLHttpClient Post String :{}\n{}", request.url, MaskCredentials(request.body));
    }
    AddHeaders(request);
    if (!isPost) {
        Log::Info("RunGetString.SendWebRequest()");
    }
    // The callback is copied into the coroutine, not moved, since the handler below still needs
    // it. When starting fails, the callback runs before `Start` returns, with `exception` set.
    try {
        const auto sent =
            _facility->SendWebRequest(std::move(request), _dispatcher->Token() | DestroyToken());
        (isPost ? RunPostString(sent, callback) : RunGetString(sent, callback)).Forget();
    } catch (const std::exception& error) {
        Log::Info("WebGLHttpClient.RaiseErrorResponse {}", error.what());
        callback({.exception = std::current_exception()});
    }
}

// Of two headers of one name the later wins, and the request's own come last.
void WebGLHttpClient::AddHeaders(HttpRequest& request) const {
    // The request's own headers are set aside so that they can be applied last, over the defaults
    // and both header maps.
    const auto ownHeaders = std::exchange(request.headers, {});
    if (request.method == "POST") {
        // Defaults go in first, so that a later "accept" of "text/plain", say, replaces the JSON
        // one.
        request.headers = {{"Content-Type", "application/json"}, {"accept", "application/json"}};
    }
    for (const auto& [name, value] : headers) {
        // This header is left out of the log only; it is still set on the request.
        if (!SameName(name, "If-Modified-Since")) {
            Log::Info("Adding Header ({}:{})", name, LoggableValue(name, value));
        }
        SetHeader(request, name, value);
    }
    const auto addCustom = [&](const auto& header) {
        Log::Info("Adding Custom Header ({}:{})", header.first, LoggableValue(header.first, header.second));
        SetHeader(request, header.first, header.second);
    };
    std::for_each(customHeaders.begin(), customHeaders.end(), addCustom);
    std::ranges::for_each(ownHeaders, addCustom);
}

Task<> WebGLHttpClient::RunGetString(Task<HttpResponse> sent, ResponseCallback callback) {
    WebResponse response = WithReason(co_await sent);
    if (IsNetworkError(response) || IsHttpError(response)) {
        Log::Info("RunGetString Result = {}", IsNetworkError(response) ? "Network Error" : "Http Error");
        // Cleared before the count below, so a failed GET reports a length of 0.
        response.body.clear();
    } else {
        Log::Info("RunGetString Result = {}", response.status);
    }
    response.contentLength = CountCharacters(response.body);
    callback(response);
}

Task<> WebGLHttpClient::RunPostString(Task<HttpResponse> sent, ResponseCallback callback) {
    WebResponse response = WithReason(co_await sent);
    if (IsNetworkError(response) || IsHttpError(response)) {
        Log::Info("WebGLHttpClient.IsNetworkError:{}, IsHttpError:{}, Error:{}", IsNetworkError(response),
                  IsHttpError(response), response.error);
    }
    // The body is kept even on an error, and its length is in bytes: "é" counts 2 here and 1 in
    // `RunGetString`.
    response.contentLength = response.body.size();
    callback(response);
}

} // namespace platform
