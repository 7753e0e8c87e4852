/*
 * Shows a reward on a tile and flies it away when it is claimed. The factories instantiate a tile,
 * set its scale and wait for one of the two show methods, which store the item, write the texts
 * and then load the picture. ClaimReward needs that stored item, so a tile has to be shown before
 * it is claimed; ResetVisibility brings back what the claim has hidden.
 */
#include "game/hud/RewardItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/hud/FlyingWidgets.h"

namespace game {
namespace {

const RegisterComponent<RewardItem, RewardItemShop> REGISTERED;

bool ShowsNoAmountBeforeName(const ItemInfo& item) {
    return item.ItemType() == ItemType::Buff || item.ItemType() == ItemType::HardCurrencyCharacter;
}

std::string NameOf(const ItemLocalizer& localizer, const ItemInfo& item, bool prependAmountToName) {
    const int n = item.Amount();
    // The flag is true only above 1, so amounts of 0 and 1 take the same form of the name. The
    // prefix does not depend on it: an amount of 1 still gets "1x " when asked for.
    std::string name = localizer.GetLocalisedNameForItem(item, n > 1);
    if (prependAmountToName)
        name = extensions::AddCommasToNumber(n) + "x " + name;
    return name;
}

} // namespace

std::string ShopRewardText(const ItemLocalizer& localizer, const ItemInfo& item) {
    return ShowsNoAmountBeforeName(item) ? localizer.GetLocalisedDescriptionForItem(item)
                                         : NameOf(localizer, item, true);
}

void RewardItem::Describe(Fields<RewardItem>& fields) {
    fields.Add("image", &RewardItem::_itemImage);
    fields.Optional("name", &RewardItem::_localisedText);
    fields.Optional("amount", &RewardItem::_itemAmountTxt);
}

void RewardItem::Inject(Injector& inject) {
    inject(_itemLocalizer);
    inject.Optional(_hudFlyingWidgetViewController);
}

Ref<Node> RewardItem::ItemAmountText() const {
    return _itemAmountTxt ? Ref<Node>(&_itemAmountTxt->GetNode()) : Ref<Node>();
}

Ref<Node> RewardItem::ItemImage() const {
    return &_itemImage->GetNode();
}

Task<> RewardItem::LoadIcon(ItemInfo item, CancellationToken token) {
    try {
        co_await _itemImage->LoadItemSpriteAsync(item, token);
    } catch (const Cancelled&) {
        // Cancellation is passed on so that the caller stops. Other standard exceptions end here:
        // the tile keeps its texts, and its sprite is cleared so that no earlier item's picture
        // stays beside them.
        throw;
    } catch (const std::exception& error) {
        Log::Warning("Unable to render RewardItem sprite for item {}: {}", item.ID(), error.what());
        _itemImage->SetSprite({});
    }
}

Task<> RewardItem::ShowRewardWithNameAsync(ItemInfo item, bool prependAmountToName, CancellationToken token) {
    // Stored before the first suspension, so the tile can be claimed even while its picture is
    // loading or after the loading has failed.
    _item = item;
    if (_itemAmountTxt)
        _itemAmountTxt->SetText(extensions::AddCommasToNumber(item.Amount()));
    if (_localisedText)
        _localisedText->SetTextExplicit(NameOf(*_itemLocalizer, item, prependAmountToName));
    co_await LoadIcon(item, token);
}

Task<> RewardItem::ShowRewardWithDescriptionAsync(ItemInfo item, CancellationToken token) {
    // The amount label is not touched on this path, so it keeps whatever it showed before.
    _item = item;
    if (_localisedText)
        _localisedText->SetTextExplicit(_itemLocalizer->GetLocalisedDescriptionForItem(item));
    co_await LoadIcon(item, token);
}

Task<> RewardItem::ClaimReward(bool tileToo) {
    if (!_item)
        throw MissingReference("This reward tile has shown no item");
    if (!_hudFlyingWidgetViewController)
        throw MissingReference("HudFlyingWidgetView is not loaded");
    // The widget is made while the tile is still fully visible. If this throws, nothing has been
    // hidden and the reward stays on the screen.
    const Ref<FlyingWidget> widget = co_await _hudFlyingWidgetViewController->CreateFlyingWidgetAsync(
        *_item, GetNode().Position(), DestroyToken());
    if (IsDestroyed()) {
        // The widget goes back, so that it is not left on the screen and its counter still hears of it.
        if (widget)
            widget->ReleaseWidget();
        throw Cancelled();
    }
    _itemImage->GetNode().SetActive(false);
    if (_itemAmountTxt)
        _itemAmountTxt->GetNode().SetActive(false);
    if (_localisedText)
        _localisedText->GetNode().SetActive(false);
    // Faded rather than put away, so that the tiles beside it in a row keep their places as they fly.
    if (tileToo) {
        // The group is added on first need, so the template does not have to carry one.
        Ref<CanvasGroup> group = GetNode().Get<CanvasGroup>();
        if (!group)
            group = GetNode().Add<CanvasGroup>();
        group->SetAlpha(0);
    }
    try {
        // The flight gets an empty token rather than the tile's own, so the tile's destruction
        // does not cancel it. From here on only the widget is used, which is why the screen may
        // close meanwhile.
        co_await widget->Animate({});
    } catch (...) {
        if (widget)
            widget->ReleaseWidget();
        throw;
    }
    if (widget)
        widget->ReleaseWidget();
}

void RewardItem::ResetVisibility() {
    // Undoes both kinds of claim without knowing which one ran. A tile that has no group was never
    // faded by a claim, so none is added. The stored item is left as it is.
    if (const Ref<CanvasGroup> group = GetNode().Get<CanvasGroup>())
        group->SetAlpha(1);
    _itemImage->GetNode().SetActive(true);
    if (_itemAmountTxt)
        _itemAmountTxt->GetNode().SetActive(true);
    if (_localisedText)
        _localisedText->GetNode().SetActive(true);
}

Task<Ref<RewardItem>> RewardItemFactory::CreateAsync(ItemInfo itemInfo, Ref<Node> parent,
                                                     bool prependAmountToName, float uiScale,
                                                     std::optional<Vec2> sizeOverride) {
    // Overrides the caller's wish for items whose amount says nothing, the same test that the
    // shop's tiles use to choose a description.
    if (ShowsNoAmountBeforeName(itemInfo))
        prependAmountToName = false;
    const Ref<RewardItem> tile = _source.InstantiateFrom(*OwningContext(), parent);
    tile->GetNode().SetLocalScale(uiScale);
    if (sizeOverride)
        tile->GetNode().SetSize(*sizeOverride);
    // No token is passed, so the caller gets the tile only when its picture has loaded or been
    // given up.
    co_await tile->ShowRewardWithNameAsync(itemInfo, prependAmountToName);
    co_return tile;
}

Task<Ref<RewardItemShop>> RewardItemShopFactory::CreateAsync(ItemInfo itemInfo, Ref<Node> parent,
                                                             CancellationToken token) {
    const Ref<RewardItemShop> tile = _source.InstantiateFrom(*OwningContext(), parent);
    tile->GetNode().SetLocalScale(1);
    // The tile's text is the one that ShopRewardText gives.
    if (ShowsNoAmountBeforeName(itemInfo))
        co_await tile->ShowRewardWithDescriptionAsync(itemInfo, token);
    else
        co_await tile->ShowRewardWithNameAsync(itemInfo, true, token);
    co_return tile;
}

} // namespace game
