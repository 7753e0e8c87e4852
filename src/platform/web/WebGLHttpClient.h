#pragma once

#include "platform/client/IHttpClient.h"

namespace platform {

/// What a browser offers for making requests.
class IWebRequestFacility {
public:
    virtual ~IWebRequestFacility() = default;

    /// Throws when the request cannot be started. Cancelling abandons it.
    virtual Task<HttpResponse> SendWebRequest(HttpRequest request, CancellationToken token) = 0;
};

/// The desktop's stand-in for a browser: the engine's own HTTP.
class DesktopWebRequestFacility final : public Object, public IWebRequestFacility {
public:
    Task<HttpResponse> SendWebRequest(HttpRequest request, CancellationToken token) override;
};

/// Where the requests of all web clients run, so that they can be stopped together.
class WebRequestDispatcher final : public Object {
public:
    /// Stands until the next `StopAll`.
    CancellationToken Token() const { return _requests.Token(); }
    void StopAll() { _requests.Renew(); }

private:
    CancellationSource _requests;
};

struct WebResponse : HttpResponse {
    /// In characters for a GET, and in bytes for a POST.
    size_t contentLength = 0;
    /// Set when the request could not be started.
    std::exception_ptr exception;
};

/// The HTTP client of a build that runs in a browser. It knows a GET, and a POST of text.
class WebGLHttpClient final : public Object, public IHttpClient {
public:
    /// May be empty.
    using ResponseCallback = std::function<void(const WebResponse&)>;

    /// Takes the platform client's requests to `GetString` and `Post`. Any other method throws
    /// `std::logic_error`, and never calls back.
    void Send(HttpRequest request, Callback callback) override;

    /// An answer with an error status has no body.
    void GetString(const std::string& uri, ResponseCallback callback);
    /// Sent as JSON. An answer with an error status keeps its body.
    void Post(const std::string& uri, std::string postContent, ResponseCallback callback);
    /// Stops the requests of every web client. Their callbacks never run.
    void Abort();

    /// Standard headers, which are added to every request.
    OrderedMap<std::string, std::string> headers;
    /// Added after those.
    OrderedMap<std::string, std::string> customHeaders;
    /// Kept for callers that set it. A browser decides for itself when to give up.
    int timeout = 0;

protected:
    void Inject(Injector& inject) override;

private:
    void Start(HttpRequest request, ResponseCallback callback);
    void AddHeaders(HttpRequest& request) const;
    Task<> RunGetString(Task<HttpResponse> sent, ResponseCallback callback);
    Task<> RunPostString(Task<HttpResponse> sent, ResponseCallback callback);

    Ref<IWebRequestFacility> _facility;
    Ref<WebRequestDispatcher> _dispatcher;
};

} // namespace platform
