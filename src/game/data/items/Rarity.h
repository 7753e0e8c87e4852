/*
 * Ranks the rarities from 0 to 3 and turns a name such as Rare into the key RARE.
 */
#pragma once

#include "engine/data/Names.h"
#include "engine/io/Text.h"

namespace game {

enum class Rarity { Common, Uncommon, Rare, Epic };

namespace RarityExtensions {

inline std::string GetLocalisationKeyForRarity(Rarity rarity) {
    return engine::Text::ToUpper(engine::EnumName(rarity));
}

} // namespace RarityExtensions
} // namespace game
