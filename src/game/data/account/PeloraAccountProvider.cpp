/*
 * Brings a received save up to the current schema and judges whether a save looks wiped. An answer
 * goes through the base provider first; the version in the local record then decides between
 * stamping this device's build and upgrading the answer's public profile. The check for a broken
 * save sets the save sequence against the game's progress.
 */
#include "game/data/account/PeloraAccountProvider.h"

#include "foundation/CLog.h"
#include "foundation/constants/GildryConstants.h"
#include "game/data/save/DeviceVersionRecorder.h"
#include "game/data/save/PeloraGameData.h"
#include "platform/ServerConstants.h"
#include "platform/records/ReturnedUserData.h"

#include <regex>

namespace game {

void PeloraAccountProvider::Inject(Injector& inject) {
    AccountProvider::Inject(inject);
    inject(_deviceVersionRecorder, _serverConstants);
}

PeloraGameData& PeloraAccountProvider::GameData() const {
    // Missing data and data of another type both end in a null pointer here, so callers get a
    // valid reference or an exception.
    auto* data = dynamic_cast<PeloraGameData*>(GetGameData().get());
    if (!data)
        throw std::logic_error("The game data is not the game's own");
    return *data;
}

std::string PeloraAccountProvider::SaveVersion() {
    const UserData local = GetLocalUserData();
    CLog::LogFormat("GAME_ID {0}", local.userGame->id);
    if (!local.userGame->publicData)
        return "";
    const auto* profile = local.userGame->publicData->AsConcrete<PeloraPublicData>();
    return profile ? profile->saveVersion : "";
}

std::string PeloraAccountProvider::LoadUserData(const std::shared_ptr<ReturnedData>& answer) {
    const std::string text = AccountProvider::LoadUserData(answer);
    const std::string version = SaveVersion();
    // Any difference counts as old, not just a lower version. The upgrade path returns before the
    // device stamp.
    if (version != GildryConstants::SCHEMA_VERSION) {
        CLog::Log("Data is in the old format (#" + version + "). We need to update");
        return UpgradeToNewSchema(answer) ? "Upgrade Success" : "Upgrade failure";
    }
    _deviceVersionRecorder->StampDeviceGameVersion();
    return text;
}

// False means that the answer is not a user answer. One that has no profile to upgrade still
// counts as a success.
bool PeloraAccountProvider::UpgradeToNewSchema(const std::shared_ptr<ReturnedData>& answer) {
    const auto data = std::dynamic_pointer_cast<ReturnedUserData>(answer);
    if (!data)
        return false;
    for (const std::string& error : _serverConstants->deserialisationErrors)
        CLog::Log("DeserialisationErrors error " + error);
    if (!data->userGame || !data->userGame->publicData) {
        LoadJsonNet(data->rawResponseJson);
        return true;
    }
    auto* profile = data->userGame->publicData->AsConcrete<PeloraPublicData>();
    if (!profile)
        return true;
    // Copied before the profile is overwritten, because the test below needs the old version.
    const std::string oldVersion = profile->saveVersion;
    CLog::Log("Save data version (" + oldVersion + ") less than required version (" +
              GildryConstants::SCHEMA_VERSION + "), migrating save to new version");
    profile->saveVersion = GildryConstants::SCHEMA_VERSION;
    // The version is raised in any case, but the data is converted just when the old version does
    // not match the pattern.
    if (!std::regex_search(oldVersion, std::regex(GildryConstants::SCHEMA_VERSION_REGEX)))
        GameData().ConvertLegacyData();
    return true;
}

void PeloraAccountProvider::LoadJsonNet(const std::string& rawJson) {
    if (!rawJson.empty())
        (void)Json::Parse(rawJson);
}

bool PeloraAccountProvider::GetIsSaveDataUnusualAndProbablyBroken() {
    // Both signs are needed: a sequence of 10 or more, and a first species that is not discovered.
    if (!IsSaveSequenceAboveThreshold(BROKEN_SAVE_SEQUENCE) || IsGameProgressStarted())
        return false;
    CLog::LogFormat("Save sequence: {0}", GetLocalSaveSequence());
    CLog::LogError("[PeloraAccountProvider] Save data unusual and probably broken.");
    return true;
}

bool PeloraAccountProvider::IsGameProgressStarted() {
    // A species without details, or at any other unlock level, counts as not started.
    const auto details = GameData().collectionData.TryGetSpeciesUnlockedDetails(FIRST_SPECIES);
    return details && details->unlocked == SpeciesUnlockLevel::Discovered;
}

} // namespace game
