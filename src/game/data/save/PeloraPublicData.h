#pragma once

#include "foundation/constants/GildryConstants.h"
#include "game/Prelude.h"
#include "platform/records/IServerPublicData.h"

namespace game {

/// The build that one device last played with, and when.
struct DeviceGameVersion {
    static void Describe(Fields<DeviceGameVersion>& fields);

    std::string deviceId;
    int gameBuild = 0;
    int64_t timeStamp = 0;
};

struct ActiveAccounts {
    static void Describe(Fields<ActiveAccounts>& fields);

    bool gameCenter = false;
    bool facebook = false;
};

/// The public part of the player's record on the server: their level, and the version of their save.
class PeloraPublicData final : public ServerPublicData<PeloraPublicData> {
public:
    static void Describe(Fields<PeloraPublicData>& fields);

    uint32_t GetLevel() const override { return static_cast<uint32_t>(level); }
    std::string GetName() const override { return {}; }
    int64_t GetLastGameStartTime() const override { return lastGameStartTime; }
    /// The current version as a number, or 0 when it is not one.
    float GetSaveVersion() const override;
    /// Keeps `saveVersion`.
    void GenerateDefaultState() override;

    int level = 0;
    int xpThisLevel = 0;
    int xpOverflow = 0;
    std::string saveVersion = GildryConstants::SCHEMA_VERSION;
    /// At most one for each device.
    std::vector<DeviceGameVersion> deviceGameVersions;

    // Only carried.
    int64_t lastGameStartTime = 0;
    std::optional<std::string> currentEventID;
    int eventClaimLevel = 0;
    int eventFishReleased = 0;
    int miniEventLevel = 0;
    int socialLevel = 0;
    int xpThisEventLevel = 0;
    int xpThisMiniEventLevel = 0;
    int xpThisSocialLevel = 0;
    int eventLevel = 0;
    int rank = 0;
    int score = 0;
    std::optional<ActiveAccounts> activeAccounts;

private:
    void DropRepeatedDevices();
};

} // namespace game
