/*
 * Supplies item services and sprite catalogues through an installer that other files cannot name,
 * and that is reached by its registration at the end.
 */
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace game {
namespace {

/// Binds the item look-ups and the sprite catalogues for one game.
class ItemsInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<CraftingCostCalculator>().As<ICraftingCalculator>();
        context.Bind<SpeciesReference>();
        context.Bind<ItemManager>();
        context.Bind<ItemLocalizer>();
        // The services above are bound by type, whereas the catalogues are loaded during
        // installation and bound as ready instances.
        context.BindInstance(Content::LoadConfig<ItemSprites>());
        context.BindInstance(Content::LoadConfig<CurrencySprites>());
        context.BindInstance(Content::LoadConfig<RaritySprites>());
    }
};

const RegisterComponent<ItemsInstaller> REGISTERED;

} // namespace
} // namespace game
