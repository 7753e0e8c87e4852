#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

/// Binds the rules over what the player owns and has done, for one game.
class ProgressionInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<InventoryManager>();
        context.Bind<PlayerLevelManager>().As<ILevelProvider>();
        context.Bind<CollectionManager>().As<IItemCollection>();
        context.Bind<BuffManager>();
        context.Bind<HCCharacterManager>();
        context.Bind<MapManager>();
        context.Bind<FishFeedRewardManager>();
        context.Bind<FishReleaseRewardManager>();
        context.Bind<RoomUnlockRewardManager>();
        context.Bind<FoodCalculator>();
        context.Bind<EntityAdHurryManager>().Ticked();
    }
};

const RegisterComponent<ProgressionInstaller> REGISTERED;

} // namespace
} // namespace game
