#pragma once

#include "foundation/data/FoundationUserData.h"
#include "game/Prelude.h"

namespace game {

/// The game's own switches in the device's settings file, which it shares with the foundation. It is only
/// ever read.
class PeloraLocalData final : public UserGameData<PeloraLocalData> {
public:
    explicit PeloraLocalData(bool disableSave = false)
        : UserGameData(FoundationUserData::SAVE_FILE_NAME, disableSave) {}
    static void Describe(Fields<PeloraLocalData>& fields);

    bool adsEnabled = false;
    bool enableNotifications = false;

protected:
    void AddDataBuckets(std::vector<IDataBucket*>&) override {}
};

} // namespace game
