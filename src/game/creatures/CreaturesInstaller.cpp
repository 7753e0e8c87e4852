#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishSkeletonSelector.h"

namespace game {
namespace {

/// Binds what the pond's creatures need, for as long as a game lasts. The map may bind the fish's factory
/// again, under the node that holds its fish.
///
///     <CreaturesInstaller fish="Fish" ink="InkCloud" silhouette="FishSilhouette" fishParent="#Fish"/>
class CreaturesInstaller final : public Installer {
public:
    static void Describe(Fields<CreaturesInstaller>& fields) {
        fields.Optional("fish", &CreaturesInstaller::_fish);
        fields.Optional("ink", &CreaturesInstaller::_ink);
        fields.Optional("silhouette", &CreaturesInstaller::_silhouette);
        fields.Optional("fishParent", &CreaturesInstaller::_fishParent);
    }

    void InstallBindings(Context& context) override {
        context.BindInstance(std::make_shared<FishConfigs>());
        context.Bind<Factory<FishEntity>>(_fish, _fishParent);
        context.Bind<Factory<InkEntity>>(_ink);
        context.Bind<Factory<FishSilhouetteAnim>>(_silhouette);
    }

private:
    Template<FishEntity> _fish{"Fish"};
    Template<InkEntity> _ink{"InkCloud"};
    Template<FishSilhouetteAnim> _silhouette{"FishSilhouette"};
    Ref<Node> _fishParent;
};

const RegisterComponent<CreaturesInstaller> REGISTERED;

} // namespace
} // namespace game
