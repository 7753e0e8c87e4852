/*
 * Turns a milestone into its text key, finds a rarity's colours, and names the members of each
 * record for `Fields`. Both colour lookups read the `_colours` list that `RarityColours::Describe`
 * registers, and give white while it is empty.
 */
#include "game/hud/GameRecords.h"

#include "game/data/items/Rarity.h"
#include "game/progression/CollectionManager.h"

namespace game {

std::optional<std::string> MilestoneExtension::GetLocalizationKey(Milestone milestone) {
    switch (milestone) {
    case Milestone::Established: return "ESTABLISHED";
    case Milestone::Thriving: return "THRIVING";
    // `None` ends here, as does a milestone without a case of its own, so callers must check for
    // an empty result.
    default: return std::nullopt;
    }
}

void RarityColours::RarityColour::Describe(Fields<RarityColour>& fields) {
    fields.Add("rarity", &RarityColour::rarity);
    fields.Optional("color", &RarityColour::color);
    fields.Optional("textColour", &RarityColour::textColour);
}

void RarityColours::Describe(Fields<RarityColours>& fields) {
    fields.Add("colours", &RarityColours::_colours);
}

Color RarityColours::GetColorForRarity(Rarity rarity) const {
    // The scan stops at the first match: with entries A red, B blue, A green, rarity A gives red.
    for (const RarityColour& entry : _colours)
        if (entry.rarity == rarity)
            return entry.color;
    // White is also an entry's default, so a caller cannot tell a missing rarity from an unset
    // colour.
    return Color::White();
}

// Repeats the matching of `GetColorForRarity`; change both together, or the two colours may come
// from different entries.
Color RarityColours::GetTextColorForRarity(Rarity rarity) const {
    for (const RarityColour& entry : _colours)
        if (entry.rarity == rarity)
            return entry.textColour;
    return Color::White();
}

void ColourPalette::Describe(Fields<ColourPalette>& fields) {
    fields.Optional("colours", &ColourPalette::_colours);
}

void DecorFoodPositionData::Describe(Fields<DecorFoodPositionData>& fields) {
    fields.Optional("isFlippedX", &DecorFoodPositionData::isFlippedX);
    fields.Optional("r", &DecorFoodPositionData::r);
    fields.Optional("scale", &DecorFoodPositionData::scale);
    fields.Optional("x", &DecorFoodPositionData::x);
    fields.Optional("y", &DecorFoodPositionData::y);
    fields.Optional("zOrder", &DecorFoodPositionData::zOrder);
}

void DecorPositionData::Describe(Fields<DecorPositionData>& fields) {
    fields.Add("ID", &DecorPositionData::ID);
    fields.Optional("anchorPoint", &DecorPositionData::anchorPoint);
    fields.Optional("foodPositions", &DecorPositionData::foodPositions);
}

} // namespace game
