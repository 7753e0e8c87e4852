#pragma once

#include "engine/task/Task.h"

#include <functional>

namespace engine {

struct HttpRequest {
    /// "GET" or "POST".
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    float timeoutSeconds = 15;
};

struct HttpResponse {
    bool IsSuccess() const { return status >= 200 && status < 300; }

    /// 0 when no whole answer came; `error` then says why, and there is no body.
    int status = 0;
    std::string body;
    std::string error;
};

/// HTTP and HTTPS on the frame loop. Requests to one server are made one after another, so that it
/// receives them in the order in which they were sent.
namespace Http {

/// Ends in a later frame. A failure is a response like any other; cancelling abandons the request.
Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

/// Makes a text safe as a value in a query or a form.
std::string UrlEncode(std::string_view text);

/// A desktop takes its network for granted. Switched off, every new request fails.
void SetNetworkAvailable(bool available);
bool IsNetworkAvailable();

/// How every request is answered while a server is made to fail, in the server's place: for the driver
/// and for tests that play a server gone wrong.
enum class ServerFault {
    None,
    /// 500, with a line of text.
    Error,
    /// 200, with a body that is not JSON.
    Garbage,
    /// The connection breaks in the middle of the answer.
    CutShort,
    /// No answer ever comes; the request times out.
    Silent,
};
void SetServerFault(ServerFault fault);

/// Blocks until every open request has its answer for the next frame, or until `giveUp` holds.
/// For the driver and for tests, whose frames take no real time.
void WaitForOpenRequests(const std::function<bool()>& giveUp = {});

} // namespace Http
} // namespace engine
