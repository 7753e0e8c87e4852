#pragma once

#include "engine/io/Http.h"
#include "platform/Prelude.h"

namespace platform {

/// Carries requests. What lies behind it differs between a desktop and a browser.
class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;

    /// The callback runs once, in a later frame, unless the client has been destroyed by then.
    virtual void Send(HttpRequest request, Callback callback) = 0;
};

/// Sends through the engine's own HTTP.
class DesktopHttpClient final : public Object, public IHttpClient {
public:
    void Send(HttpRequest request, Callback callback) override;

private:
    Task<> Run(HttpRequest request, Callback callback);
};

} // namespace platform
