#pragma once

#include "engine/render/Sprite.h"
#include "game/data/sheets/TableRow.h"

namespace engine {
class Image;
}
namespace foundation {
class AsyncImage;
}

namespace game {

class CurrencySprites;
class DecorStatsItem;
class EntityStatsItem;
class ItemManager;
class ItemSprites;

/// Shows the picture of any item, by default in the image of its own node.
///
/// The image is hidden while an atlas loads, and stays so if that fails or is cancelled. The picture that
/// was asked for last wins; a load that it overtakes ends quietly.
class PeloraItemSpriteLoader final : public Component {
public:
    static void Describe(Fields<PeloraItemSpriteLoader>& fields);

    Ref<Image> GetImage() const;
    SpritePtr GetSprite() const;
    void SetSprite(SpritePtr sprite);

    /// An item that has no picture leaves the image as it was.
    Task<> LoadItemSpriteAsync(const ItemInfo& item, CancellationToken token = {});
    void SetCurrencySprite(const ItemInfo& item) { SetCurrencySprite(item.ID()); }
    void SetCurrencySprite(const std::string& currencyID);
    void SetItemSprite(const ItemInfo& item);
    /// With no atlas, `spriteName` is the whole address.
    Task<> SetAddressableSprite(std::string atlasName, std::string spriteName, CancellationToken token = {});

    std::string GetSpriteNameForItem(const ItemInfo& item) const;
    /// Empty for an item whose picture is in no atlas. A species or decoration without a row is logged.
    std::string GetAtlasNameForItem(const ItemInfo& item) const;

private:
    void Inject(Injector& inject) override;
    Ref<AsyncImage> Display() const;

    Ref<AsyncImage> _asyncImage;
    std::shared_ptr<ItemSprites> _itemSprites;
    std::shared_ptr<CurrencySprites> _currencySprites;
    Ref<ItemManager> _itemManager;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesDatabase;
    Ref<IDatabaseTable<DecorStatsItem>> _decorDatabase;
    CancellationSource _currentLoad;
};

} // namespace game
