/*
 * Describes the player's public record for reading and writing, and keeps two rules about its
 * contents. After each read, repeated device entries are dropped, so code that uses the list sees
 * a device once. Resetting to the default state replaces every member but carries the save version
 * across.
 */
#include "game/data/save/PeloraPublicData.h"

#include "engine/io/Text.h"

namespace game {

void DeviceGameVersion::Describe(Fields<DeviceGameVersion>& fields) {
    fields.Add("DeviceId", &DeviceGameVersion::deviceId);
    fields.Add("GameBuild", &DeviceGameVersion::gameBuild);
    fields.Add("TimeStamp", &DeviceGameVersion::timeStamp);
}

void ActiveAccounts::Describe(Fields<ActiveAccounts>& fields) {
    fields.Add("gameCenter", &ActiveAccounts::gameCenter);
    fields.Add("facebook", &ActiveAccounts::facebook);
}

void PeloraPublicData::Describe(Fields<PeloraPublicData>& fields) {
    fields.Add("level", &PeloraPublicData::level);
    fields.Add("xpThisLevel", &PeloraPublicData::xpThisLevel);
    fields.Add("xpOverflow", &PeloraPublicData::xpOverflow);
    fields.Add("saveVersion", &PeloraPublicData::saveVersion);
    fields.Add("DeviceGameVersions", &PeloraPublicData::deviceGameVersions);
    fields.Add("lastGameStartTime", &PeloraPublicData::lastGameStartTime);
    fields.Add("currentEventID", &PeloraPublicData::currentEventID);
    fields.Add("eventClaimLevel", &PeloraPublicData::eventClaimLevel);
    fields.Add("eventFishReleased", &PeloraPublicData::eventFishReleased);
    fields.Add("miniEventLevel", &PeloraPublicData::miniEventLevel);
    fields.Add("socialLevel", &PeloraPublicData::socialLevel);
    fields.Add("xpThisEventLevel", &PeloraPublicData::xpThisEventLevel);
    fields.Add("xpThisMiniEventLevel", &PeloraPublicData::xpThisMiniEventLevel);
    fields.Add("xpThisSocialLevel", &PeloraPublicData::xpThisSocialLevel);
    fields.Add("eventLevel", &PeloraPublicData::eventLevel);
    fields.Add("rank", &PeloraPublicData::rank);
    fields.Add("score", &PeloraPublicData::score);
    fields.Add("activeAccounts", &PeloraPublicData::activeAccounts);
    // Runs once the fields are filled, since the text itself may name a device more than once.
    fields.AfterRead(&PeloraPublicData::DropRepeatedDevices);
}

// Parses the schema constant that the program was built with and does not look at the saveVersion
// member, which a read may have set to another value.
float PeloraPublicData::GetSaveVersion() const {
    return Text::TryParseFloat(GildryConstants::SCHEMA_VERSION).value_or(0);
}

void PeloraPublicData::GenerateDefaultState() {
    Log::Info("Generating default state for PeloraPublicData");
    // The exchange puts a default-built object in place and returns the old one, from which the
    // version is then taken back. A plain assignment of a new object would lose it.
    saveVersion = std::exchange(*this, {}).saveVersion;
    currentEventID = "";
}

void PeloraPublicData::DropRepeatedDevices() {
    std::set<std::string> seen;
    // Inserting reports false for an id already seen, so the first entry of a device stays,
    // whatever the time stamps say. Ids A, B, A leave the first A and B.
    std::erase_if(deviceGameVersions,
                  [&](const DeviceGameVersion& entry) { return !seen.insert(entry.deviceId).second; });
}

} // namespace game
