/*
 * Finds the picture that belongs to an item and puts it into an AsyncImage. Currencies and a few
 * item types are answered at once from the two sprite lookups; the others are loaded from an
 * atlas, with the atlas and sprite names chosen by item type. Both ways meet in `_currentLoad`:
 * SetSprite cancels it and SetAddressableSprite renews it, which is how a later request ends an
 * earlier load.
 */
#include "game/data/sprites/PeloraItemSpriteLoader.h"

#include "engine/ui/Image.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/constants/SpriteKeys.h"
#include "game/data/items/ItemManager.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace game {
namespace {

const RegisterComponent<PeloraItemSpriteLoader> REGISTERED;

constexpr char BUFF_ATLAS[] = "BuffAtlas";
constexpr char HC_CHARACTER_SPRITE[] = "B_HCCHAR";
constexpr char SHOP_PACK_SPRITE[] = "Ability";

/// Mail can name a species or a decoration that this version does not know.
template <class Row>
std::string AtlasOfRow(const IDatabaseTable<Row>& table, const ItemInfo& item, std::string Row::* atlas) {
    // The member pointer lets one function read `set` from a species row and `setID` from a
    // decoration row.
    if (const auto row = table.GetItemSynchronous(item.ID()))
        return *row.*atlas;
    Log::Error("No picture for the unknown item {}", item.ID());
    return {};
}

} // namespace

void PeloraItemSpriteLoader::Describe(Fields<PeloraItemSpriteLoader>& fields) {
    fields.Optional("asyncImage", &PeloraItemSpriteLoader::_asyncImage);
}

void PeloraItemSpriteLoader::Inject(Injector& inject) {
    inject(_itemSprites, _currencySprites, _itemManager, _speciesDatabase, _decorDatabase);
}

// Prefers the image set in the data, then one on this node, and adds one as a last resort. A later
// call finds the added one through Get.
Ref<AsyncImage> PeloraItemSpriteLoader::Display() const {
    if (_asyncImage)
        return _asyncImage;
    const Ref<AsyncImage> own = GetNode().Get<AsyncImage>();
    return own ? own : GetNode().Add<AsyncImage>();
}

Ref<Image> PeloraItemSpriteLoader::GetImage() const {
    return Display()->GetImage();
}

SpritePtr PeloraItemSpriteLoader::GetSprite() const {
    return Display()->GetSprite();
}

void PeloraItemSpriteLoader::SetSprite(SpritePtr sprite) {
    // Cancelled first, so that a pending load cannot replace this sprite later. That load may have
    // hidden the image and will not show it again, hence the enabling below.
    _currentLoad.Cancel();
    Display()->SetSprite(std::move(sprite));
    GetImage()->SetEnabled(true);
}

Task<> PeloraItemSpriteLoader::LoadItemSpriteAsync(const ItemInfo& item, CancellationToken token) {
    // Tested before the item type, so a currency never reaches the switch.
    if (item.IsCurrency()) {
        SetCurrencySprite(item);
        return {};
    }
    switch (item.ItemType()) {
    case ItemType::CraftingItem:
    case ItemType::Hurry:
    case ItemType::XP:
    case ItemType::EventXP:
    case ItemType::Key: SetItemSprite(item); return {};
    case ItemType::ShopPack: SetCurrencySprite(SHOP_PACK_SPRITE); return {};
    default: break;
    }
    // An empty atlas name has to stop here, because SetAddressableSprite would take the sprite
    // name for a whole address.
    const std::string atlasName = GetAtlasNameForItem(item);
    if (atlasName.empty())
        return {};
    return SetAddressableSprite(atlasName, GetSpriteNameForItem(item), std::move(token));
}

void PeloraItemSpriteLoader::SetCurrencySprite(const std::string& currencyID) {
    // When the lookup has no sprite, neither the shown picture nor a running load is touched.
    if (SpritePtr sprite = _currencySprites->GetSprite(currencyID))
        SetSprite(std::move(sprite));
}

void PeloraItemSpriteLoader::SetItemSprite(const ItemInfo& item) {
    if (SpritePtr sprite = _itemSprites->GetSprite(item.ID()))
        SetSprite(std::move(sprite));
}

Task<> PeloraItemSpriteLoader::SetAddressableSprite(std::string atlasName, std::string spriteName,
                                                    CancellationToken token) {
    // `wanted` ends with the caller's token or this node; `current` also ends when another request
    // takes over. The catch below needs both to tell the cases apart.
    const CancellationToken wanted = token | DestroyToken();
    const CancellationToken current = _currentLoad.Renew(wanted);
    GetImage()->SetEnabled(false);
    try {
        if (atlasName.empty())
            co_await Display()->LoadSpriteAsync(spriteName, current);
        else
            co_await Display()->LoadSpriteFromAtlasAsync(atlasName, spriteName, current);
        // Without this check an overtaken load could enable the image that the newer load has just
        // hidden.
        current.ThrowIfCancelled();
        GetImage()->SetEnabled(true);
    } catch (const Cancelled&) {
        // If a second picture is requested, only `current` is cancelled and the exception is
        // swallowed. If the caller cancels or the node is destroyed, `wanted` is cancelled too and
        // the exception goes on.
        const bool isOvertaken = current.IsCancelled() && !wanted.IsCancelled();
        if (!isOvertaken)
            throw;
    }
}

std::string PeloraItemSpriteLoader::GetSpriteNameForItem(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::Species: return FishConstants::GetSpritePathForSpeciesID(item.Species());
    case ItemType::Decor: return _itemManager->GetSpriteNameForDecor(item);
    case ItemType::HardCurrencyCharacter: return HC_CHARACTER_SPRITE;
    default: return item.ID();
    }
}

std::string PeloraItemSpriteLoader::GetAtlasNameForItem(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::Species: return AtlasOfRow(*_speciesDatabase, item, &EntityStatsItem::set);
    case ItemType::Decor: return AtlasOfRow(*_decorDatabase, item, &DecorStatsItem::setID);
    case ItemType::Set:
    case ItemType::Food:
    case ItemType::SummoningStone: return item.Set();
    case ItemType::Buff:
    case ItemType::HardCurrencyCharacter: return BUFF_ATLAS;
    default: return {};
    }
}

} // namespace game
