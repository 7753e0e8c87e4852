/*
 * Sets up the injection bindings for the Aquapedia in two layers. One installer binds the managers
 * and screen controllers that last for a game, and the other binds the factories, card sprites and
 * card pools of a single opened book, built from templates and nodes that its described fields
 * supply. Many of the book's bindings share a type and are told apart by name, so a name here has
 * to match the one that the receiving class asks for.
 */
#include "game/aquapedia/book/AquapediaSets.h"
#include "game/aquapedia/book/AquapediaSpeciesCards.h"
#include "game/aquapedia/crafting/SummonManager.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/aquapedia/info/AquapediaDecorInfo.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"

namespace game {
namespace {

/// Binds the crab's gacha and the Aquapedia, for one game.
class AquapediaGameInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<GachaItemRandomizer>();
        context.Bind<GachaManager>();
        context.Bind<SummonManager>();
        // The screens are made at once, so that the shell pre-starts and cleans them up with the others.
        context.Bind<GachaController>().Eager();
        context.Bind<AquapediaController>().Eager();
        context.Bind<AquapediaSpeciesInfoController>().Eager();
        context.Bind<AquapediaDecorInfoController>().Eager();
    }
};

/// Binds the book's own pools and factories, for one opening of it.
class AquapediaInstaller final : public Installer {
public:
    static void Describe(Fields<AquapediaInstaller>& fields) {
        fields.Add("speciesSprites", &AquapediaInstaller::_speciesSprites);
        fields.Add("decorSprites", &AquapediaInstaller::_decorSprites);
        fields.Add("speciesCard", &AquapediaInstaller::_speciesCard);
        fields.Add("smallDecorCard", &AquapediaInstaller::_smallDecorCard);
        fields.Add("wideDecorCard", &AquapediaInstaller::_wideDecorCard);
        fields.Add("largeDecorCard", &AquapediaInstaller::_largeDecorCard);
        fields.Add("set", &AquapediaInstaller::_set);
        fields.Add("eventSet", &AquapediaInstaller::_eventSet);
        fields.Add("speciesCardParent", &AquapediaInstaller::_speciesCardParent);
        fields.Add("decorCardParent", &AquapediaInstaller::_decorCardParent);
    }

    void InstallBindings(Context& context) override {
        // Both factories have the same type, so the name alone separates ordinary sets from event
        // sets.
        context.BindInstance(std::make_shared<Factory<AquapediaSet>>(_set), "SetFactory");
        context.BindInstance(std::make_shared<Factory<AquapediaSet>>(_eventSet), "EventSetFactory");
        // The sprites are copied out of this installer's fields into shared objects. Cards keep
        // raw pointers to sprite sets inside these objects, so their lists must not change while
        // cards are in use.
        context.BindInstance(std::make_shared<AquapediaCardSprites>(_speciesSprites), "SpeciesSprites");
        context.BindInstance(std::make_shared<AquapediaCardSprites>(_decorSprites), "DecorSprites");
        context.BindInstance(std::make_shared<AquapediaSpeciesCard::Pool>(_speciesCard, _speciesCardParent));
        // The pair is the card's width and height, and has to agree with the template, because the
        // pool manager finds a pool by these two numbers alone. A card of 2 by 1 comes from the
        // wide pool, and a size such as 1 by 2 has no pool here.
        context.BindInstance(
            std::make_shared<AquapediaDecorCard::Pool>(_smallDecorCard, _decorCardParent, std::pair(1, 1)),
            "SmallAquapediaDecorCardPool");
        context.BindInstance(
            std::make_shared<AquapediaDecorCard::Pool>(_wideDecorCard, _decorCardParent, std::pair(2, 1)),
            "WideAquapediaDecorCardPool");
        context.BindInstance(
            std::make_shared<AquapediaDecorCard::Pool>(_largeDecorCard, _decorCardParent, std::pair(2, 2)),
            "LargeAquapediaDecorCardPool");
        // Receives the three decor pools above by name, so renaming one means changing the
        // manager's injection too.
        context.Bind<AquapediaDecorCardPoolManager>();
    }

private:
    AquapediaCardSprites _speciesSprites;
    AquapediaCardSprites _decorSprites;
    Template<AquapediaSpeciesCard> _speciesCard;
    Template<AquapediaDecorCard> _smallDecorCard;
    Template<AquapediaDecorCard> _wideDecorCard;
    Template<AquapediaDecorCard> _largeDecorCard;
    Template<AquapediaSet> _set;
    Template<AquapediaSet> _eventSet;
    Ref<Node> _speciesCardParent;
    Ref<Node> _decorCardParent;
};

const RegisterComponent<AquapediaGameInstaller, AquapediaInstaller> REGISTERED;

} // namespace
} // namespace game
