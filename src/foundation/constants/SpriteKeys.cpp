/*
 * Turns an identifier into a finished sprite name by filling it into one of the patterns from the
 * header. Nothing is looked up, so an unknown or empty identifier still gives a name, whether or
 * not such a sprite exists.
 */
#include "foundation/constants/SpriteKeys.h"

#include <fmt/format.h>

namespace foundation {

std::string FishConstants::GetSpritePathForSpeciesID(std::string_view id) {
    return fmt::format(SPRITE_PATH, id);
}

std::string FishConstants::GetCardSpritePathForSpeciesID(std::string_view id) {
    return fmt::format(CARD_SPRITE_PATH, id);
}

std::string FishConstants::GetCarvingSpritePathForSetID(std::string_view id) {
    return fmt::format(CARVING_SPRITE_PATH, id);
}

std::string FishConstants::GetCarvingGlowSpritePathForSetID(std::string_view id) {
    return fmt::format(CARVING_GLOW_SPRITE_PATH, id);
}

std::string DecorConstants::GetDecorSpritePathForSpeciesID(std::string_view speciesID, bool isEvent) {
    return isEvent ? fmt::format(EVENT_SPRITE_PATH, speciesID) : fmt::format(SPRITE_PATH, speciesID);
}

// With "Reef", stage 2 and `isEvent`, the result is "Decoration_EReef_Stage2"; without `isEvent`
// it is "Decoration_Reef_Stage2".
std::string DecorConstants::GetDecorSpritePathForSpeciesAndStage(std::string_view speciesID, int stage,
                                                                 bool isEvent) {
    return isEvent ? fmt::format(EVENT_SPRITE_PATH_STAGE, speciesID, stage)
                   : fmt::format(SPRITE_PATH_STAGE, speciesID, stage);
}

} // namespace foundation
