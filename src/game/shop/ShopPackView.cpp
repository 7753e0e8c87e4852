/*
 * Draws one shop pack as a card and picks which card template suits a pack. The factory hands the
 * pack's content over as the card is instantiated, and creation then settles whether there is
 * anything to sell before it renders. Texts, prices and the clock are set at once, while reward
 * tiles and pictures load in tasks bound to the card's destroy token. Availability goes through
 * one setter, which drives both the unavailable panel and the buy button. A press on that button
 * only raises an event with the content and the view, so the purchase itself is left to whoever
 * listens.
 */
#include "game/shop/ShopPackView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/CountdownWidget.h"
#include "game/hud/RewardItem.h"
#include "game/hud/hubs/DecorationInformation.h"
#include "game/progression/LTOManager.h"

namespace game {
namespace {

const RegisterComponent<ShopPackView> REGISTERED;

} // namespace

// Percentage off for the badge. With price 1 and value 8 the ratio is 12.5, which rounds to the
// even 12 and gives 88; with 3 and 8 it is 37.5, which rounds to 38 and gives 62. A price above
// the value gives a negative result, so callers have to check the range.
int DiscountPercent(float priceUSD, float valueUSD) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values,
    // before the division.
    if (!(valueUSD > 0))
        return 0;
    // Single precision, and halves to even, as the badges have always been worked out.
    const float ratio = priceUSD / valueUSD * 100.0f;
    return 100 - static_cast<int>(std::nearbyint(ratio));
}

// Members bound with Add are used below without a null check, while the optional widgets are
// tested before each use. Moving a widget from Add to Optional therefore means adding a check
// wherever it is touched.
void ShopPackView::Describe(Fields<ShopPackView>& fields) {
    fields.Add("titleText", &ShopPackView::_titleText);
    fields.Optional("priceText", &ShopPackView::_priceText);
    fields.Optional("oldPriceText", &ShopPackView::_oldPriceText);
    fields.Optional("oldPriceObject", &ShopPackView::_oldPriceObject);
    fields.Optional("debugSKUText", &ShopPackView::_debugSKUText);
    fields.Optional("descriptionText", &ShopPackView::_descriptionText);
    fields.Optional("manualDescriptionParameter", &ShopPackView::_manualDescriptionParameter);
    fields.Add("rewardPanel", &ShopPackView::_rewardPanel);
    fields.Add("purchaseButton", &ShopPackView::_purchaseButton);
    fields.Add("purchaseButtonText", &ShopPackView::_purchaseButtonText);
    fields.Optional("timeRemainingText", &ShopPackView::_timeRemainingText);
    fields.Optional("timeRemainingCountdown", &ShopPackView::_timeRemainingCountdown);
    fields.Optional("discountText", &ShopPackView::_discountText);
    fields.Optional("discountObject", &ShopPackView::_discountObject);
    fields.Optional("decorationInformation", &ShopPackView::_decorationInformation);
    fields.Add("unavailablePanel", &ShopPackView::_unavailablePanel);
    fields.Optional("dynamicImagesParent", &ShopPackView::_dynamicImagesParent);
    fields.Optional("peloraItemSpriteLoader", &ShopPackView::_peloraItemSpriteLoader);
    fields.Optional("dataDefinedImageLoader", &ShopPackView::_dataDefinedImageLoader);
}

// The two optional services may be none: without the decor table a decoration gets an ordinary
// reward tile, and without the event loader an event pack counts as having nothing to show.
void ShopPackView::Inject(Injector& inject) {
    inject(_rewardItemFactory, _timeManager, _ltoManager);
    inject.Optional(_decorTable);
    inject.Optional(_playerEventLoader);
}

void ShopPackView::OnCreated() {
    _purchaseButton->OnClick.Add(this, &ShopPackView::PurchaseRequested);
    // Has to be settled before anything renders, because SetAvailable relies on this flag to know
    // that the pack pointer may be dereferenced.
    _hasDetail = static_cast<bool>(_shopPackDetail.PackDetail);
    // An event pack has something to show only while an event runs.
    if (_hasDetail && _shopPackDetail.PackDetail->isEvent)
        _hasDetail = _playerEventLoader && _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    // Tests the pointer and not the flag, so an event pack with no event running still goes to
    // RenderShopPack, which turns it away there.
    if (_shopPackDetail.PackDetail)
        RenderShopPack(*_shopPackDetail.PackDetail);
    else
        SetAvailable(false);
}

void ShopPackView::RenderShopPack(const ShopPackItem& pack) {
    if (!_hasDetail) {
        SetAvailable(false);
        return;
    }
    RenderTitle(pack);
    // Title, description, rewards and picture are read from the stored detail, while prices,
    // discount and the event check use the argument. On creation both are the same object.
    const ShopPackItem& stored = *_shopPackDetail.PackDetail;
    if (_descriptionText) {
        _descriptionText->GetNode().SetActive(!stored.descriptionKey.empty());
        _descriptionText->SetKeyAndUpdate(stored.descriptionKey, {_manualDescriptionParameter});
    }
    if (pack.isEvent && _dynamicImagesParent)
        SetImagesToEvent(pack);
    const bool free = pack.PriceCurrency == ShopPackItem::PriceCurrencyType::Free;
    if (free)
        _purchaseButtonText->SetKeyAndUpdate("PRICE_FREE");
    if (_priceText) {
        _priceText->SetText(pack.priceDisplayString);
        // The button's own word says it; "0" beside it would only puzzle.
        _priceText->GetNode().SetActive(!free);
    }
    RenderOldPrice(pack);
    if (_debugSKUText) {
        _debugSKUText->SetText(pack.id);
        _debugSKUText->GetNode().SetActive(false);
    }
    if (_timeRemainingText) {
        _timeRemainingText->SetText("");
        const auto& offer = _shopPackDetail.PlayerDetail;
        // An offer with no sale id, or an empty one, has no end to count down to.
        const bool timed = offer && offer->ltoID && !offer->ltoID->empty();
        if (_timeRemainingCountdown) {
            // Only an offer that ends has a clock to show.
            _timeRemainingCountdown->GetNode().SetActive(timed);
            if (timed) {
                // The countdown keeps the callback, so it captures its own copies of the id and
                // the two services and does not depend on this view. An end time of 1000 at a
                // current time of 940 gives 60.
                const std::string ltoID = *offer->ltoID;
                const Ref<LTOManager> ltoManager = _ltoManager;
                const Ref<TimeManager> timeManager = _timeManager;
                _timeRemainingCountdown->Init(
                    [ltoManager, timeManager, ltoID] {
                        return static_cast<int>(ltoManager->GetEndTimeForLTO(ltoID) -
                                                timeManager->GetCurrentTimestamp());
                    },
                    {}, true, CountingTypes::Translated, 2);
            }
        }
    }
    if (_discountText) {
        // Only 1 to 99 shows the badge. A pack without a value yields 0, and a price of 0 against
        // a real value yields 100, so both hide it.
        const int discount = DiscountPercent(pack.priceUSD, pack.valueUSD);
        _discountText->SetText(fmt::format("-{}%", discount));
        // A free pack says so on its button; a badge of nothing says nothing.
        if (_discountObject)
            _discountObject->SetActive(discount > 0 && discount < 100);
    }
    SetAvailable(true);
    // Neither load is awaited: the card can be used at once and fills in as they finish.
    RenderRewardsAsync(DestroyToken()).Forget();
    RenderPackImageAsync(DestroyToken()).Forget();
}

void ShopPackView::RenderTitle(const ShopPackItem&) {
    _titleText->SetKeyAndUpdate(_shopPackDetail.PackDetail->titleKey);
}

std::vector<ItemInfo> ShopPackView::GetRewardsToRender() const {
    return _shopPackDetail.PackDetail->Rewards();
}

void ShopPackView::RenderOldPrice(const ShopPackItem& pack) {
    if (!_oldPriceObject)
        return;
    if (pack.oldPriceDisplayString.empty()) {
        _oldPriceObject->SetActive(false);
        return;
    }
    _oldPriceObject->SetActive(true);
    if (_oldPriceText)
        _oldPriceText->SetText("<s>" + pack.oldPriceDisplayString + "</s>");
    else
        Log::Warning("Unable to fined OldPriceText gameobject for {}", GetNode().Name());
}

// Swaps placeholder pictures for the running event's items. A child is left as it is when it has
// no sprite, when its sprite's name is not an item id, or when no replacement is found.
void ShopPackView::SetImagesToEvent(const ShopPackItem& pack) {
    const auto data = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    if (!data)
        return;
    std::vector<std::string> craftingRewards;
    for (const ItemInfo& reward : pack.Rewards())
        if (reward.ItemType() == ItemType::CraftingItem)
            craftingRewards.push_back(reward.ID());

    // The pictures under the parent are placeholders, each named after an item of its kind.
    for (const Ref<Node>& child : _dynamicImagesParent->Children()) {
        const Ref<Image> image = child->Get<Image>();
        if (!image || !image->GetSprite())
            continue;
        const std::string name = image->GetSprite()->Name();
        if (!ItemInfo::IsValidItemId(name))
            continue;
        std::optional<ItemInfo> replacement;
        try {
            switch (ItemInfo(name).ItemType()) {
            case ItemType::CraftingItem:
                // Takes the first of the pack's crafting rewards, in reward order, that the event
                // also lists.
                for (const std::string& id : craftingRewards)
                    if (std::ranges::any_of(data->EventCraftingItems(),
                                            [&](const auto& item) { return item->id == id; })) {
                        replacement = ItemInfo(id);
                        break;
                    }
                break;
            case ItemType::SummoningStone: replacement = data->CraftingStone(); break;
            case ItemType::Food: replacement = ItemInfo(data->EventFood()); break;
            default: break;
            }
        } catch (const ItemTypeException&) {
            // An item whose type cannot be worked out keeps its placeholder, and the remaining
            // pictures are still handled.
            continue;
        }
        if (const Ref<PeloraItemSpriteLoader> loader = child->Get<PeloraItemSpriteLoader>();
            replacement && loader)
            loader->LoadItemSpriteAsync(*replacement, DestroyToken()).Forget();
    }
}

// The caller's wish is only one condition: passing true cannot bring back an invalid pack or one
// without detail. While a purchase is running the card still counts as available, so the panel
// stays hidden, but the button goes too and cannot be pressed twice.
void ShopPackView::SetAvailable(bool isAvailable) {
    const bool available = isAvailable && _hasDetail && !_shopPackDetail.PackDetail->IsInvalid;
    _isAvailable = available;
    _unavailablePanel->SetActive(!available);
    _purchaseButton->GetNode().SetActive(available && !_shopPackDetail.PackDetail->IsPurchasing);
}

// Call it after rendering, since RenderShopPack blanks this text and hides the clock of an offer
// without a sale.
void ShopPackView::SetTimeRemainingText(const std::string& text) {
    if (!_timeRemainingText)
        return;
    _timeRemainingText->SetText(text);
    // A screen that counts the time itself shows the card's clock with it.
    if (_timeRemainingCountdown)
        _timeRemainingCountdown->GetNode().SetActive(true);
}

void ShopPackView::PurchaseRequested() {
    // The content is a set of shared pointers, so listeners work on the same pack object that this
    // card reads.
    OnPurchaseRequested.Raise(_shopPackDetail, Ref<ShopPackView>(this));
}

Task<> ShopPackView::RenderRewardsAsync(CancellationToken token) {
    // Tiles from an earlier render are hidden, not removed.
    for (const Ref<Node>& child : _rewardPanel->Children())
        child->SetActive(false);
    const std::string packID = _shopPackDetail.PackDetail->id;
    try {
        std::vector<Task<Ref<RewardItemShop>>> made;
        for (const ItemInfo& reward : GetRewardsToRender()) {
            if (reward.ItemType() == ItemType::Decor && _decorationInformation && _decorTable) {
                // A decoration found in the table goes to the information panel in place of a
                // tile; one that is not found falls through to an ordinary tile.
                if (const auto decor = _decorTable->GetItemSynchronous(reward.ID())) {
                    _decorationInformation->Setup(*decor);
                    continue;
                }
            }
            made.push_back(_rewardItemFactory->CreateAsync(reward, _rewardPanel, token));
        }
        // Every tile has been requested before the first is awaited.
        for (const auto& tile : made)
            co_await tile;
    } catch (const Cancelled&) {
        // Cancellation is passed on, as it is no rendering error. Other failures are logged with
        // the pack's id and end here, so the card stays up with whatever tiles it got.
        throw;
    } catch (const std::exception& error) {
        Log::Error("{} occured rendering rewards for {}: {}", TypeName(typeid(error)), packID, error.what());
    }
}

Task<> ShopPackView::RenderPackImageAsync(CancellationToken token) {
    const ShopPackItem& pack = *_shopPackDetail.PackDetail;
    // The item loader takes precedence and shows the first reward. On a card that has one, the
    // pack's own foreground image is not used, even when there are no rewards.
    if (_peloraItemSpriteLoader) {
        if (!pack.Rewards().empty())
            co_await _peloraItemSpriteLoader->LoadItemSpriteAsync(pack.Rewards().front(), token);
    } else if (_dataDefinedImageLoader && !pack.foregroundImage.empty()) {
        co_await _dataDefinedImageLoader->LoadSpriteFromAtlasAsync(SHOP_PACK_SPRITES_ATLAS_PATH,
                                                                   pack.foregroundImage, token);
    }
}

void ShopPackPrefab::Describe(Fields<ShopPackPrefab>& fields) {
    fields.Add("card", &ShopPackPrefab::Card);
    fields.Optional("skus", &ShopPackPrefab::ValidSKUs);
    fields.Optional("slots", &ShopPackPrefab::ValidSlotIDs);
}

void ShopPackPrefabs::Describe(Fields<ShopPackPrefabs>& fields) {
    fields.Optional("custom", &ShopPackPrefabs::_customShopPackPrefabs);
    fields.Add("default", &ShopPackPrefabs::_defaultShopPackPrefab);
    fields.Optional("event", &ShopPackPrefabs::_eventPacks);
}

// The first entry matching by SKU or by slot wins, so list order matters: an early slot match
// beats a later exact SKU match. The pointer refers into the list and lasts only as long as its
// entries do.
const Template<ShopPackView>* ShopPackPrefabs::GetPrefabFromList(const std::vector<ShopPackPrefab>& list,
                                                                 const std::string& sku,
                                                                 const std::string& slotID) {
    for (const ShopPackPrefab& prefab : list)
        if (prefab.SupportsSKU(sku) || prefab.SupportsSlot(slotID))
            return &prefab.Card;
    return nullptr;
}

const Template<ShopPackView>& ShopPackPrefabs::GetCustomShopPackView(const std::string& sku,
                                                                     const std::string& slotID,
                                                                     const std::string& packType) const {
    // Character packs match by SKU alone, so an entry that merely supports their slot is not
    // picked for them.
    if (ShopPackManager::IsHCCharacterPack(packType))
        return GetCustomShopPackViewBySku(sku);
    const auto& list = ShopPackManager::IsEventPack(packType) ? _eventPacks : _customShopPackPrefabs;
    const Template<ShopPackView>* found = GetPrefabFromList(list, sku, slotID);
    // Event packs without a matching entry also fall back to the default card; the custom list is
    // not searched for them.
    return found ? *found : _defaultShopPackPrefab;
}

const Template<ShopPackView>& ShopPackPrefabs::GetCustomShopPackViewBySku(const std::string& sku) const {
    for (const ShopPackPrefab& prefab : _customShopPackPrefabs)
        if (prefab.SupportsSKU(sku))
            return prefab.Card;
    return _defaultShopPackPrefab;
}

Ref<ShopPackView> ShopPackViewFactory::Create(const Template<ShopPackView>& card,
                                              ShopPackManager::ShopPackContent content,
                                              const Ref<Node>& parent) {
    // Content travels with the instantiation because OnCreated reads it straight away.
    return card.InstantiateFrom(*OwningContext(), parent, std::move(content));
}

} // namespace game
