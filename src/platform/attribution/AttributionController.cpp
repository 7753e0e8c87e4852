/*
 * Stands between the game and the attribution service, and decides when the service starts. One
 * flag, set by the first manual start, keeps later calls from starting it again and holds back
 * consent until then. Ad revenue does not wait for that flag.
 */
#include "platform/attribution/AttributionController.h"

#include "platform/attribution/AttributionSdk.h"

namespace platform {

void AttributionController::Inject(Injector& inject) {
    inject(_sdkComponent);
}

void AttributionController::ManualStart(const std::optional<std::string>& userAccountID) {
    if (!_isInitialised) {
        if (_sdkComponent->StartsByItself()) {
            Log::Error("[Attribution] The service is set to start by itself, which is not supported.");
        } else {
            _sdkComponent->Start();
        }
    }
    if (userAccountID) {
        _sdkComponent->SetCustomUserID(*userAccountID);
        Log::Info("[Attribution] User id set to {}", *userAccountID);
    }
    _isInitialised = true;
}

Task<> AttributionController::ConsentGivenAsync() {
    // Consent may come before the player is known, so the coroutine waits here until `ManualStart`
    // has finished.
    co_await WaitUntil([this] { return _isInitialised; });
    Log::Info("[Attribution] Consent given");
    _sdkComponent->LimitDataSharing(false);
    _sdkComponent->OptInToTracking();
}

void AttributionController::SendAdRevenueEvent(const std::string& adPlatform, double revenue) {
    _sdkComponent->ReportAdRevenue(adPlatform, "USD", revenue);
    Log::Info("[Attribution] Sent ad revenue of {} from {}", revenue, adPlatform);
}

} // namespace platform
