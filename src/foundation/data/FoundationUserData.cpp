/*
 * Ties the device settings to their keys in the save file and sets the state used after a reset.
 * Renaming a key would cut existing files off from that setting, whereas a member can be renamed
 * freely.
 */
#include "foundation/data/FoundationUserData.h"

namespace foundation {

void FoundationUserData::Describe(Fields<FoundationUserData>& fields) {
    fields.Add("AudioVolume", &FoundationUserData::audioVolume);
    fields.Add("MusicVolume", &FoundationUserData::musicVolume);
    fields.Add("AmbienceVolume", &FoundationUserData::ambienceVolume);
    fields.Add("CancelSeconds", &FoundationUserData::cancelSeconds);
    fields.Add("HighGraphics", &FoundationUserData::highGraphics);
    fields.Add("LimitFrameRate", &FoundationUserData::limitFrameRate);
    fields.Add("IgnoreBackgroundAudio", &FoundationUserData::ignoreBackgroundAudio);
    fields.Add("ShouldCheckDeviceGraphicsCapabilities",
               &FoundationUserData::shouldCheckDeviceGraphicsCapabilities);
    fields.Add("UserSelectedLanguage", &FoundationUserData::userSelectedLanguage);
    fields.Add("DontAskAgainPermissionStorageWrite", &FoundationUserData::dontAskAgainPermissionStorageWrite);
}

void FoundationUserData::GenerateDefaultState() {
    // The list holds pointers so that `SetValue` acts on the members themselves. Music goes from
    // its initial 0.5 to 1, while graphics, language and permission settings keep their current
    // values.
    for (ObservableFloat* setting : {&musicVolume, &audioVolume, &ambienceVolume, &cancelSeconds})
        setting->SetValue(1);
}

} // namespace foundation
