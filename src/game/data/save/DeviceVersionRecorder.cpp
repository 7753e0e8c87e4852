/*
 * Finds or creates the entry of a device by its id, and overwrites its build and time at each
 * stamp.
 */
#include "game/data/save/DeviceVersionRecorder.h"

#include "foundation/TimeManager.h"
#include "foundation/config/BuildConfiguration.h"
#include "platform/Device.h"

namespace game {

void DeviceVersionRecorder::StampDeviceGameVersion() {
    // Must be a reference, so that the writes below reach the stored entry and not a copy.
    DeviceGameVersion& entry = GetDeviceGameVersion(_device->uniqueIdentifier);
    entry.gameBuild = _buildConfiguration->BuildNumber();
    entry.timeStamp = _timeManager->GetCurrentUncheatedTimestamp();
}

DeviceGameVersion& DeviceVersionRecorder::GetDeviceGameVersion(const std::string& deviceId) {
    auto& entries = _publicData->deviceGameVersions;
    const auto known = std::ranges::find(entries, deviceId, &DeviceGameVersion::deviceId);
    return known != entries.end() ? *known : entries.emplace_back(DeviceGameVersion{.deviceId = deviceId});
}

} // namespace game
