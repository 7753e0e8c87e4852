#pragma once

#include "game/Prelude.h"

namespace game {

enum class Milestone;
enum class Rarity;

namespace MilestoneExtension {
/// The text key of a species' release milestone; none for `None`.
std::optional<std::string> GetLocalizationKey(Milestone milestone);
} // namespace MilestoneExtension

/// The colours in which each rarity is drawn, from content/config/RarityColours.json.
class RarityColours final {
public:
    struct RarityColour {
        static void Describe(Fields<RarityColour>& fields);

        Rarity rarity{};
        Color color = Color::White();
        Color textColour = Color::White();
    };

    static void Describe(Fields<RarityColours>& fields);

    /// Those of the first entry of the rarity; white when there is none.
    Color GetColorForRarity(Rarity rarity) const;
    Color GetTextColorForRarity(Rarity rarity) const;

    std::vector<RarityColour> _colours;
};

/// Named colours of the interface.
class ColourPalette final {
public:
    static void Describe(Fields<ColourPalette>& fields);

    OrderedMap<std::string, Color> _colours;
};

/// Where the food of a decoration is drawn.
struct DecorFoodPositionData {
    static void Describe(Fields<DecorFoodPositionData>& fields);

    bool isFlippedX = false;
    float r = 0;
    float scale = 1;
    float x = 0;
    float y = 0;
    int32_t zOrder = 0;
};

/// How a decoration is placed.
struct DecorPositionData {
    static void Describe(Fields<DecorPositionData>& fields);

    std::string ID;
    Vec2 anchorPoint{};
    std::vector<DecorFoodPositionData> foodPositions;
};

} // namespace game
