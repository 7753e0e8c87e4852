#pragma once

#include "game/data/save/PeloraPublicData.h"

namespace foundation {
struct BuildConfiguration;
class TimeManager;
} // namespace foundation

namespace platform {
struct Device;
}

namespace game {

/// Notes in the public profile which build each of the player's devices last ran.
class DeviceVersionRecorder final : public Object {
public:
    void StampDeviceGameVersion();
    /// Adds an entry for a device that has none.
    DeviceGameVersion& GetDeviceGameVersion(const std::string& deviceId);

protected:
    void Inject(Injector& inject) override {
        inject(_publicData, _buildConfiguration, _timeManager, _device);
    }

private:
    std::shared_ptr<PeloraPublicData> _publicData;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<TimeManager> _timeManager;
    std::shared_ptr<Device> _device;
};

} // namespace game
