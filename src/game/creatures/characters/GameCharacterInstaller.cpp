/*
 * Makes the controllers and entity factories of the tutorial character and the hired character
 * available for injection, with the templates taken from the installer's fields.
 */
#include "game/creatures/characters/HCCharacter.h"
#include "game/creatures/characters/TutorialCharacter.h"

namespace game {
namespace {

/// Binds the pond's two characters and what makes them.
///
///     <GameCharacterInstaller tutorial="TurtleGuide" hired="HiredCharacter"/>
class GameCharacterInstaller final : public Installer {
public:
    // Both fields are optional; one that is left out keeps the default template name given at its
    // member.
    static void Describe(Fields<GameCharacterInstaller>& fields) {
        fields.Optional("tutorial", &GameCharacterInstaller::_tutorialCharacterEntity);
        fields.Optional("hired", &GameCharacterInstaller::_hcCharacterEntity);
    }

    void InstallBindings(Context& context) override {
        context.Bind<TutorialCharacterController>();
        context.Bind<HCCharacterEntityController>();
        context.Bind<Factory<TutorialCharacterEntity>>(_tutorialCharacterEntity);
        context.Bind<Factory<HCCharacterEntity>>(_hcCharacterEntity);
    }

private:
    Template<TutorialCharacterEntity> _tutorialCharacterEntity{"TurtleGuide"};
    Template<HCCharacterEntity> _hcCharacterEntity{"HiredCharacter"};
};

// Constructing this namespace-scope object does the registration, so it has to stay although
// nothing refers to it.
const RegisterComponent<GameCharacterInstaller> REGISTERED;

} // namespace
} // namespace game
