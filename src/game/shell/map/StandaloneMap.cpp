/*
 * Prepares the stage's root with just enough services for the map and then loads the map itself.
 * The load comes last, because the map's own services look to the root for what they need.
 */
#include "game/shell/map/StandaloneMap.h"

#include "game/data/ILevelProvider.h"
#include "game/data/save/PeloraGameData.h"
#include "game/shell/SilentAudio.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

/// A player at the first level.
class FirstLevel final : public Object, public ILevelProvider {
public:
    int CurrentLevel() const override { return 1; }
    bool IsMaxLevel() const override { return false; }
    int MaxLevel() const override { return 10; }
    int CurrentXpThisLevel() const override { return 0; }
    int GetXPRequiredForLevel(int) const override { return 10; }
};

// Makes the installer from its registered name, with no scene data to fill its fields. A name that
// belongs to another kind of component makes the cast throw std::bad_cast.
void Install(const char* installer, Context& context) {
    dynamic_cast<Installer&>(*ComponentType::Find(installer)->make()).InstallBindings(context);
}

} // namespace

Ref<Scene> LoadStandaloneMap(Stage& stage) {
    Scene& root = stage.Root();
    Install("GildryGlobalInstaller", root);
    Install("MapInstaller", root);
    root.Bind<PeloraGameData>();
    root.Bind<FishEntityPool>();
    root.Bind<SingletonEntityPool>();
    root.Bind<GachaEntityPool>();
    root.Bind<FirstLevel>().As<ILevelProvider>();
    root.Bind<SilentAudio>().As<IAudioController>();
    return stage.Load("MapView");
}

} // namespace game
