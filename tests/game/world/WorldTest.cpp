/*
 * Builds the world in which the tests of the pond's things run. One call binds the game, puts the
 * fixture's tables and entity pools into the root context, starts the game, loads the tables and
 * last makes the node under which `Make` places its entities. A test that wants other tables sets
 * their text before that call, because the text is handed over while binding.
 */
#include "game/world/WorldTest.h"

#include "game/data/items/ItemLocalizer.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/pools/SimplePools.h"

namespace game {

void WorldTest::StartWorld() {
    // Binding the game binds the content's own tables too, so the world's come after it, to take their place.
    foodPots = worldFoodPots;
    // When a test has bound the game already, only the pot table is bound again; otherwise
    // `BindGame` runs with `foodPots` as just set.
    if (IsGameBound())
        BindTable<FoodPotData>(foodPots);
    else
        BindGame();
    BindTable<FoodPotUpgradeItem>(foodPotUpgrades);
    BindTable<FoodItem>(foods);
    Root().BindInstance(sounds).As<IAudioController>();
    Root().Bind<GlobalEntitySpawner>();
    Root().Bind<ItemLocalizer>();
    if (!Root().Offers<IMasterCancellation>())
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
    Root().Bind<FishEntityPool>();
    Root().Bind<SetUnlockerEntityPool>();
    Root().Bind<FoodPotEntityPool>();
    Root().Bind<GiftEntityPool>();
    Root().Bind<EggSlotEntityPool>();
    Root().Bind<GachaEntityPool>();
    Root().Bind<DecorSlotEntityPool>();
    Root().Bind<LogEntityPool>();
    Root().Bind<SingletonEntityPool>();
    StartGame();
    // A table gives nothing until it has been awaited once.
    Await(Get<IDatabaseTable<FoodPotData>>()->PreloadData());
    Await(Get<IDatabaseTable<FoodPotUpgradeItem>>()->PreloadData());
    Await(Get<IDatabaseTable<FoodItem>>()->PreloadData());
    _pond = Root().CreateNode("Pond");
}

} // namespace game
