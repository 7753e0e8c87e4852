/*
 * Ties the two switches to their keys in the settings text.
 */
#include "game/data/save/PeloraLocalData.h"

namespace game {

void PeloraLocalData::Describe(Fields<PeloraLocalData>& fields) {
    fields.Add("AdsEnabled", &PeloraLocalData::adsEnabled);
    fields.Add("EnableNotifications", &PeloraLocalData::enableNotifications);
}

} // namespace game
