#pragma once

#include "foundation/Prelude.h"
#include "foundation/assets/IConnectionStatus.h"

namespace foundation {

/// Tells whether the game is online, and can keep that knowledge fresh.
class ConnectivityChecker final : public Object {
public:
    bool IsOnline() const;
    /// Checks now and then at the present frequency, in place of any earlier loop.
    void StartConnectionCheckingLoop();

    /// Seconds between two checks.
    float CheckFrequency() const { return _checkFrequency; }
    void SetCheckFrequency(float seconds) { _checkFrequency = seconds; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> KeepChecking(float interval, CancellationToken token);

    Ref<IConnectionStatus> _platformServer;
    CancellationSource _loop;
    float _checkFrequency = 5;
};

} // namespace foundation
