/*
 * Indexes a listed set of sprites by name and looks them up. GetSprite builds the index on first
 * use, while the const GetShadowSprite cannot, so CatalogueSprites or GetSprite must have run
 * before it.
 */
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace game {

void CatalogueSpriteLookup::Describe(Fields<CatalogueSpriteLookup>& fields) {
    fields.Add("sprites", &CatalogueSpriteLookup::_sprites);
}

void CatalogueSpriteLookup::CatalogueSprites() {
    if (!_spriteLookup.empty())
        return;
    // Filled aside and moved in when complete, so a duplicate name that throws leaves the index
    // empty and not half built.
    OrderedMap<std::string, SpritePtr> lookup;
    for (const SpritePtr& sprite : _sprites) {
        const std::string name = sprite ? sprite->Name() : "";
        if (!lookup.try_emplace(name, sprite).second)
            throw ContentError(fmt::format("{} has two sprites named '{}'", TypeName(typeid(*this)), name));
    }
    _spriteLookup = std::move(lookup);
}

SpritePtr CatalogueSpriteLookup::GetSprite(const std::string& spriteName) {
    CatalogueSprites();
    SpritePtr sprite = Find(spriteName);
    if (!sprite)
        Log::Error("No sprite found for name: {} in lookup: {}", spriteName, TypeName(typeid(*this)));
    return sprite;
}

SpritePtr CurrencySprites::GetShadowSprite(const std::string& spriteName) const {
    // For "Gold" this looks up "Gold_Shadow".
    const std::string shadowName = spriteName + "_Shadow";
    SpritePtr sprite = Find(shadowName);
    if (!sprite)
        Log::Error("No shadow sprite found for name: {}", shadowName);
    return sprite;
}

} // namespace game
