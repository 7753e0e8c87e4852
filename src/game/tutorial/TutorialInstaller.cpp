/*
 * Binds the tutorial's view, character dialog and idle hints into the context it is handed, and
 * registers itself through a static object.
 */
#include "engine/data/Content.h"
#include "game/tutorial/CharacterDialog.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/tutorial/TutorialView.h"

namespace game {
namespace {

/// Binds the tutorial's services for one game.
class TutorialInstaller final : public Installer {
public:
    static void Describe(Fields<TutorialInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.Bind<TutorialViewController>();
        context.Bind<CharacterDialogController>();
        // Loaded while the bindings are installed and bound as a ready object, unlike its
        // neighbours, bound by type.
        context.BindInstance(Content::LoadConfig<SoftGuidanceSettings>());
        context.Bind<SoftGuidanceViewController>();
        context.Bind<SoftGuidanceManager>().Ticked();
    }
};

// Nothing outside can name the class, so constructing this object is what makes it known.
const RegisterComponent<TutorialInstaller> REGISTERED;

} // namespace
} // namespace game
