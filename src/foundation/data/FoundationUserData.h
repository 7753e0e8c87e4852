#pragma once

#include "extensions/containers/ObservableObject.h"
#include "foundation/data/UserGameDataBase.h"
#include "foundation/localisation/SystemLanguage.h"

namespace foundation {

/// The settings that belong to the device and not to an account: volumes and the chosen language.
/// Loading fills the observable values where they are, so listeners stay connected, but hear nothing of it.
class FoundationUserData final : public UserGameData<FoundationUserData> {
public:
    static constexpr char SAVE_FILE_NAME[] = "FoundationUserData.json";

    explicit FoundationUserData(bool disableSave = false) : UserGameData(SAVE_FILE_NAME, disableSave) {}
    static void Describe(Fields<FoundationUserData>& fields);

    /// Turns the volumes up to full, which is louder than a new player's.
    void GenerateDefaultState() override;

    /// The volume of effects.
    ObservableFloat audioVolume{0.5f};
    ObservableFloat musicVolume{0.5f};
    ObservableFloat ambienceVolume{0.5f};
    ObservableFloat cancelSeconds{1};
    ObservableBool highGraphics{true};
    ObservableBool limitFrameRate{false};
    ObservableBool ignoreBackgroundAudio{false};
    bool shouldCheckDeviceGraphicsCapabilities = true;
    /// `Unknown` follows the device.
    SystemLanguage userSelectedLanguage = SystemLanguage::Unknown;
    bool dontAskAgainPermissionStorageWrite = false;

protected:
    void AddDataBuckets(std::vector<IDataBucket*>&) override {}
};

} // namespace foundation
