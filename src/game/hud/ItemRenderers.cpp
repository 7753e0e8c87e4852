/*
 * Turns an item into render data according to its type and hands that to a target which shows it.
 * The registry keeps a map from type to renderer; the renderers enter themselves in OnCreated, and
 * the registry's Render looks one up and passes the call on. A decoration yields a sprite name and
 * an atlas to load from, a catalogue item a sprite that is already at hand. A renderer has to be
 * registered before the first item of its type is rendered, or that call throws.
 */
#include "game/hud/ItemRenderers.h"

#include "extensions/text/TimeSpanExtension.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace game {
namespace {

/// Binds the registry of item renderers, and makes each renderer at once so that the registry is whole
/// before anything renders.
class ItemRendererInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<ItemRendererBuilder>();
        context.Bind<ItemRendererBuilderDecor>().Eager();
        context.Bind<ItemRendererBuilderCrafting>().Eager();
        context.Bind<ItemRendererBuilderPremiumTicket>().Eager();
    }
};

const RegisterComponent<ItemRendererInstaller> REGISTERED;

} // namespace

void ItemRendererBuilder::RegisterRenderer(const Ref<IItemRenderer>& renderer) {
    // try_emplace leaves an existing entry as it is, so after the throw the first renderer is
    // still the one in use.
    if (!_renderers.try_emplace(renderer->SupportedType(), renderer).second)
        throw std::invalid_argument(fmt::format("An item renderer for {} is registered already",
                                                EnumName(renderer->SupportedType())));
}

Task<> ItemRendererBuilder::Render(Ref<IItemRenderableData> renderTarget, ItemInfo itemInfo,
                                   CancellationToken token) {
    token.ThrowIfCancelled();
    const auto renderer = _renderers.find(itemInfo.ItemType());
    if (renderer == _renderers.end())
        throw std::invalid_argument("Unable to find ItemType " + itemInfo.ID());
    co_await renderer->second->Render(renderTarget, itemInfo, token);
    // The token may have been cancelled while the renderer ran. The caller then gets the
    // cancellation even though the target may have been updated.
    token.ThrowIfCancelled();
}

std::string ItemRendererBuilderDecor::GetCooldown(int cooldown) {
    // The count is in seconds: 5400 gives "1h30m" and 90000 gives "1d1h".
    return extensions::ToHoursHrsMinsSecs(TimeSpan::FromSeconds(cooldown));
}

void ItemRendererBuilderDecor::OnCreated() {
    _builder->RegisterRenderer(this);
}

Task<> ItemRendererBuilderDecor::Render(Ref<IItemRenderableData> target, ItemInfo itemInfo,
                                        CancellationToken token) {
    token.ThrowIfCancelled();
    const std::shared_ptr<DecorStatsItem> record = _decorData->GetItemSynchronous(itemInfo.ID());
    // The record and its set are both checked before the target is touched, so a bad id leaves the
    // display unchanged.
    if (!record)
        throw std::invalid_argument("No decoration " + itemInfo.ID());
    const std::shared_ptr<DecorSetStatsItem> set = record->SetDetails();
    if (!set)
        throw std::invalid_argument(fmt::format("The decoration {} belongs to no set", itemInfo.ID()));
    auto itemData = std::make_shared<ItemData>();
    itemData->item = itemInfo;
    // A decoration without sprite paths throws here, because at() checks the index.
    itemData->spritePath = record->SpritePaths().at(0);
    // The set's id doubles as the atlas name, which makes spritePath a name inside that atlas.
    itemData->spriteAtlas = record->setID;
    itemData->yieldAmount = record->Yield().Amount();
    itemData->coolDown = GetCooldown(record->cooldown);
    itemData->isLimited = set->isLimited;
    co_await target->UpdateDisplay(itemData, token);
}

template <class Catalogue, ItemType Type>
Task<> CatalogueItemRenderer<Catalogue, Type>::Render(Ref<IItemRenderableData> target, ItemInfo itemInfo,
                                                      CancellationToken token) {
    token.ThrowIfCancelled();
    auto itemData = std::make_shared<ItemData>();
    itemData->item = itemInfo;
    itemData->sprite = _catalogue->GetSprite(itemInfo.ID());
    co_await target->UpdateDisplay(itemData, token);
}

// The template's Render is defined in this source file, so each pairing that a renderer derives
// from must be instantiated here; a new pairing without its line would fail to link.
template class CatalogueItemRenderer<ItemSprites, ItemType::CraftingItem>;
template class CatalogueItemRenderer<CurrencySprites, ItemType::PremiumTicket>;

} // namespace game
