#pragma once

#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/items/ItemInfo.h"

namespace game {

class CurrencySprites;
class DecorStatsItem;
class ItemSprites;

/// What a tile needs to show one item: a sprite ready to show, or where to load one, and for a
/// decoration its yield, its cooldown and whether its set is limited.
struct ItemData {
    ItemInfo item;
    SpritePtr sprite;
    /// The sprite's address, or its name within `spriteAtlas` when that is set.
    std::optional<std::string> spritePath;
    std::optional<std::string> spriteAtlas;
    int yieldAmount = 0;
    std::optional<std::string> coolDown;
    bool isLimited = false;
};

/// Something that can show an item's render data, such as a prize tile of the crab's board.
class IItemRenderableData {
public:
    virtual ~IItemRenderableData() = default;
    virtual Task<> UpdateDisplay(std::shared_ptr<ItemData> itemData, CancellationToken token) = 0;
};

/// Turns the items of one type into render data.
class IItemRenderer {
public:
    virtual ~IItemRenderer() = default;
    virtual ItemType SupportedType() const = 0;
    virtual Task<> Render(Ref<IItemRenderableData> target, ItemInfo itemInfo, CancellationToken token) = 0;
};

/// Picks the renderer of an item's type. Each renderer registers itself when it is made; one type has at
/// most one.
class ItemRendererBuilder final : public Object {
public:
    /// A second renderer for a type throws.
    void RegisterRenderer(const Ref<IItemRenderer>& renderer);
    /// Throws for an item whose type has no renderer, before the target is touched.
    Task<> Render(Ref<IItemRenderableData> renderTarget, ItemInfo itemInfo, CancellationToken token);

private:
    std::map<ItemType, Ref<IItemRenderer>> _renderers;
};

/// A decoration: its first sprite in its set's atlas, its yield and cooldown, and its set's limit.
class ItemRendererBuilderDecor final : public Object, public IItemRenderer {
public:
    ItemType SupportedType() const override { return ItemType::Decor; }
    Task<> Render(Ref<IItemRenderableData> target, ItemInfo itemInfo, CancellationToken token) override;
    /// The largest unit and the next: "1h30m", "1d1h"; empty for no time at all.
    static std::string GetCooldown(int cooldown);

private:
    void Inject(Injector& inject) override { inject(_builder, _decorData); }
    void OnCreated() override;

    Ref<ItemRendererBuilder> _builder;
    Ref<IDatabaseTable<DecorStatsItem>> _decorData;
};

/// An item whose sprite a catalogue holds under its id; it comes with no path to load.
template <class Catalogue, ItemType Type>
class CatalogueItemRenderer : public Object, public IItemRenderer {
public:
    ItemType SupportedType() const override { return Type; }
    Task<> Render(Ref<IItemRenderableData> target, ItemInfo itemInfo, CancellationToken token) override;

private:
    void Inject(Injector& inject) override { inject(_builder, _catalogue); }
    void OnCreated() override { _builder->RegisterRenderer(this); }

    Ref<ItemRendererBuilder> _builder;
    std::shared_ptr<Catalogue> _catalogue;
};

/// An ingredient, with its sprite from the item catalogue.
class ItemRendererBuilderCrafting final : public CatalogueItemRenderer<ItemSprites, ItemType::CraftingItem> {
};

/// The premium ticket, with its sprite from the currency catalogue.
class ItemRendererBuilderPremiumTicket final
    : public CatalogueItemRenderer<CurrencySprites, ItemType::PremiumTicket> {};

} // namespace game
