#pragma once

#include "platform/Prelude.h"

namespace platform {

class IAttributionSdk;

/// The game's one way to the attribution service.
class AttributionController final : public Object {
public:
    /// Starts the service the first time, and tells it who is playing every time.
    void ManualStart(const std::optional<std::string>& userAccountID);
    /// Passes the player's consent on, once the service has been started.
    Task<> ConsentGivenAsync();
    /// `revenue` is in US dollars.
    void SendAdRevenueEvent(const std::string& adPlatform, double revenue);

protected:
    void Inject(Injector& inject) override;

private:
    Ref<IAttributionSdk> _sdkComponent;
    bool _isInitialised = false;
};

} // namespace platform
