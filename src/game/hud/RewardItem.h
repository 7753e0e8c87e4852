#pragma once

#include "engine/scene/Factory.h"
#include "game/Prelude.h"
#include "game/data/items/ItemInfo.h"

namespace engine {
class Label;
}

namespace foundation {
class LocalisedText;
}

namespace game {

class HudFlyingWidgetViewController;
class ItemLocalizer;
class PeloraItemSpriteLoader;

/// The tile that shows one reward on a screen. Collecting it flies the item to its HUD counter.
class RewardItem : public Component {
public:
    static void Describe(Fields<RewardItem>& fields);

    Ref<Node> ItemAmountText() const;
    Ref<Node> ItemImage() const;

    Task<> ShowRewardWithNameAsync(ItemInfo item, bool prependAmountToName, CancellationToken token = {});
    Task<> ShowRewardWithDescriptionAsync(ItemInfo item, CancellationToken token = {});
    /// Hides the tile's content while its item flies to the HUD; with `tileToo`, the tile with it, as on a
    /// card that closes once its rewards have flown, where an empty well is left over to no end.
    Task<> ClaimReward(bool tileToo = false);
    void ResetVisibility();

    const std::optional<ItemInfo>& Item() const { return _item; }

private:
    void Inject(Injector& inject) override;
    Task<> LoadIcon(ItemInfo item, CancellationToken token);

    Ref<PeloraItemSpriteLoader> _itemImage;
    Ref<LocalisedText> _localisedText;
    Ref<Label> _itemAmountTxt;
    Ref<HudFlyingWidgetViewController> _hudFlyingWidgetViewController;
    Ref<ItemLocalizer> _itemLocalizer;
    std::optional<ItemInfo> _item;
};

/// The same tile in the shop's layout.
class RewardItemShop final : public RewardItem {
public:
    static void Describe(Fields<RewardItemShop>& fields) { fields.Include<RewardItem>(); }
};

/// What a shop's tile says of a reward: its amount and name ("250x Coins"), or what it does where an amount
/// would say nothing, as for a bonus or a hired character.
std::string ShopRewardText(const ItemLocalizer& localizer, const ItemInfo& item);

/// Makes reward tiles from their template.
class RewardItemFactory final : public Object {
public:
    explicit RewardItemFactory(Template<RewardItem> source) : _source(std::move(source)) {}

    /// A size of none keeps the template's.
    Task<Ref<RewardItem>> CreateAsync(ItemInfo itemInfo, Ref<Node> parent, bool prependAmountToName,
                                      float uiScale, std::optional<Vec2> sizeOverride);

private:
    Template<RewardItem> _source;
};

/// Makes the shop's reward tiles.
class RewardItemShopFactory final : public Object {
public:
    explicit RewardItemShopFactory(Template<RewardItemShop> source) : _source(std::move(source)) {}

    Task<Ref<RewardItemShop>> CreateAsync(ItemInfo itemInfo, Ref<Node> parent, CancellationToken token);

private:
    Template<RewardItemShop> _source;
};

} // namespace game
