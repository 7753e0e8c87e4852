/*
 * Holds the patterns for sprite names and declares the functions that fill them in. Both
 * namespaces have a `SPRITE_PATH`, and each function picks up the one of its own namespace. The
 * patterns are `fmt` format strings, so {0} stands for the identifier and {1}, where present, for
 * the stage.
 */
#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// How the sprites of species and sets are named.
namespace FishConstants {

inline constexpr char SPRITE_PATH[] = "{0}_3_Swim";
inline constexpr char CARD_SPRITE_PATH[] = "Aquapedia_Image_{0}";
inline constexpr char CARVING_SPRITE_PATH[] = "Carving_{0}";
// The set "Coral" gives "Carving_Coral_Glow", the name of its plain carving with a suffix.
inline constexpr char CARVING_GLOW_SPRITE_PATH[] = "Carving_{0}_Glow";

std::string GetSpritePathForSpeciesID(std::string_view id);
std::string GetCardSpritePathForSpeciesID(std::string_view id);
std::string GetCarvingSpritePathForSetID(std::string_view id);
std::string GetCarvingGlowSpritePathForSetID(std::string_view id);

} // namespace FishConstants

/// How decorations and their sprites are named.
namespace DecorConstants {

inline constexpr char SPRITE_PATH[] = "Decoration_{0}";
// Differs from the ordinary pattern only by the "E" directly before the identifier.
inline constexpr char EVENT_SPRITE_PATH[] = "Decoration_E{0}";
inline constexpr char SPRITE_PATH_STAGE[] = "Decoration_{0}_Stage{1}";
inline constexpr char EVENT_SPRITE_PATH_STAGE[] = "Decoration_E{0}_Stage{1}";

inline constexpr char DECOR_PREFIX[] = "I_D2_";
inline constexpr char EVENT_DECOR_PREFIX[] = "I_ED2_";
inline constexpr float FINAL_COUNTDOWN_UNTIL_YIELD = 3.0f;

std::string GetDecorSpritePathForSpeciesID(std::string_view speciesID, bool isEvent);
std::string GetDecorSpritePathForSpeciesAndStage(std::string_view speciesID, int stage, bool isEvent);

} // namespace DecorConstants
} // namespace foundation
