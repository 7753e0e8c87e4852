#pragma once

#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace game {

/// A fixed list of sprites from any atlases, found by their own names. Each kind is a file of
/// content/config, and is injected by `shared_ptr`.
class CatalogueSpriteLookup {
public:
    static void Describe(Fields<CatalogueSpriteLookup>& fields);
    virtual ~CatalogueSpriteLookup() = default;

    /// Builds the index, once. Throws when two sprites share a name.
    void CatalogueSprites();
    /// Logs an error and gives null for an unknown name.
    SpritePtr GetSprite(const std::string& spriteName);
    /// As listed; an entry whose sprite does not exist is null.
    const std::vector<SpritePtr>& Sprites() const { return _sprites; }

protected:
    /// Null for an unknown name, and for any name before the index is built.
    SpritePtr Find(const std::string& spriteName) const { return _spriteLookup.ValueOr(spriteName); }

private:
    std::vector<SpritePtr> _sprites;
    OrderedMap<std::string, SpritePtr> _spriteLookup;
};

/// Ingredients, keys, hurries and experience, by item id.
class ItemSprites final : public CatalogueSpriteLookup {};

/// Currencies and tickets by id, and "Ability".
class CurrencySprites final : public CatalogueSpriteLookup {
public:
    /// Logs an error and gives null when there is none, or the index has not been built.
    SpritePtr GetShadowSprite(const std::string& spriteName) const;
};

/// The banners behind the names of the rarities.
class RaritySprites final : public CatalogueSpriteLookup {};

} // namespace game
