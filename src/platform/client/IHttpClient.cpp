/*
 * Starts each request as a coroutine that nobody awaits, bound to the client's destroy token, and
 * passes the response to the callback.
 */
#include "platform/client/IHttpClient.h"

namespace platform {

void DesktopHttpClient::Send(HttpRequest request, Callback callback) {
    Run(std::move(request), std::move(callback)).Forget();
}

Task<> DesktopHttpClient::Run(HttpRequest request, Callback callback) {
    const HttpResponse response = co_await Http::Send(std::move(request), DestroyToken());
    callback(response);
}

} // namespace platform
