/*
 * Answers whether the game is online through the injected server client, and runs a loop that has
 * that client check again and again.
 */
#include "foundation/assets/ConnectivityChecker.h"

namespace foundation {

void ConnectivityChecker::Inject(Injector& inject) {
    inject(_platformServer);
}

void ConnectivityChecker::OnCreated() {
    Log::Info("Building ConnectivityChecker");
}

bool ConnectivityChecker::IsOnline() const {
    return _platformServer->IsDeviceConnectedToANetwork() && _platformServer->IsOnline();
}

void ConnectivityChecker::StartConnectionCheckingLoop() {
    // The interval is copied into the loop, so a later SetCheckFrequency takes effect at the next
    // start.
    KeepChecking(_checkFrequency, _loop.Renew(DestroyToken())).Forget();
}

Task<> ConnectivityChecker::KeepChecking(float interval, CancellationToken token) {
    while (true) {
        _platformServer->CheckConnectionStatus();
        co_await Delay(interval, token);
    }
}

} // namespace foundation
