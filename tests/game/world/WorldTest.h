#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Factory.h"
#include "game/creatures/CreatureFixture.h"
#include "game/progression/ProgressionTest.h"

namespace game {

/// A copy of the template under `parent`, named before it is made, as the map names what it places.
template <class T>
Ref<T> MakeNamed(const std::string& templateName, const std::string& name, const Ref<Node>& parent,
                 Context& context, const std::function<void(T&)>& prepare = {}) {
    const Ref<Node> made = Instantiate(templateName, parent, context, [&](Node& root) {
        root.SetName(name);
        if (prepare)
            prepare(*root.Get<T>());
    });
    return made->Get<T>();
}

/// The pond's things over the rules of the game, made from their real templates.
class WorldTest : public ProgressionTest {
protected:
    /// Binds the game unless a test has, then the pools and the tables below, then starts the game with a pot
    /// "Pot00" that sells the first set's food and gives the second's from the inventory.
    void StartWorld();

    /// The tables that `StartWorld` binds; a test may set others before it.
    std::string worldFoodPots =
        R"([{"id": "Pot00", "foodList": [{"itemID": "I_F_S001", "cost": 5}, {"itemID": "I_F_S002", "cost": 0}]}])";
    std::string foodPotUpgrades =
        R"([{"id": 0, "discount": 0, "cost": 0}, {"id": 1, "discount": 10, "cost": 5}])";
    std::string foods =
        R"([{"id": "I_F_S001"}, {"id": "I_F_S002"}, {"id": "I_F_S003"}, {"id": "I_EF_S900"}])";

    /// A copy of the template, named before it is made, as the map names what it places.
    template <class T>
    Ref<T> Make(const std::string& templateName, const std::string& name,
                const std::function<void(T&)>& prepare = {}) {
        return MakeNamed<T>(templateName, name, _pond, Root(), prepare);
    }

    static PointerEventPtr Tap() { return std::make_shared<PointerEvent>(); }

    std::shared_ptr<HeardSounds> sounds = std::make_shared<HeardSounds>();

private:
    Ref<Node> _pond;
};

} // namespace game
