/*
 * Registers the progression managers, and the platform's social services that two of them use,
 * with the context that builds the game's objects. Nothing is started here: managers with a
 * ManualStart need that call before they do their work.
 */
#include "foundation/social/PlatformSocialFeatures.h"
#include "game/data/save/PeloraTimeManager.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/NewsManager.h"
#include "game/progression/PeloraLeaderboardManager.h"
#include "game/progression/PeloraStatisticsManager.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

/// Binds the rules over what the player owns and has done, for one game.
class ProgressionInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<PeloraTimeManager>();
        context.Bind<InventoryManager>();
        // Bound under its interface as well, so code that only needs to read the level can ask for
        // ILevelProvider and not depend on the whole manager.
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
        context.Bind<LTOManager>();
        context.Bind<NewsManager>();
        // The platform's achievements and leaderboards; on a desktop nobody is ever signed in to them.
        context.Bind<PlatformSocialInitializer>();
        context.Bind<PlatformAchievementManager>();
        context.Bind<PlatformLeaderboardManager>();
        // Needs its Tick to be called, as that is what posts the score during an event. The
        // statistics manager below works from messages and has no Tick.
        context.Bind<PeloraLeaderboardManager>().Ticked();
        context.Bind<PeloraStatisticsManager>();
    }
};

// Nothing uses this object by name. It is there for what its constructor does when the program's
// static objects are set up.
const RegisterComponent<ProgressionInstaller> REGISTERED;

} // namespace
} // namespace game
