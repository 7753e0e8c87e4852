#pragma once

#include "game/Prelude.h"

namespace game {

class DecorSlotEntity;
class DecorSlotEntityPool;
class SceneMarkerManager;

enum class SceneMarkerTypes {
    UnDefined,
    Anemone1,
    Anemone2,
    BonusChest,
    DecorSlot,
    EggSlot1,
    EggSlot2,
    EggSlot3,
    EventSet,
    FoodPot,
    Fyber,
    Gacha,
    HarvestNode,
    Octopus,
    Seagrass1,
    Seagrass2,
    Seagrass3,
    Turtle,
    TurtleIdle,
    SleepSpot,
    SetUnlocker,
    HCCharacter,
};

/// Where a marker stood, kept once the marker itself is gone.
struct SceneMarkerInfo {
    virtual ~SceneMarkerInfo() = default;

    Vec2 Position{};
    float Rotation = 0;
    Vec2 LocalScale{1, 1};
    Ref<Node> ParentTransform;
    /// Empty when the marker has no name.
    std::string Guid;
};

struct SceneFoodPotMarkerInfo final : SceneMarkerInfo {
    explicit SceneFoodPotMarkerInfo(const SceneMarkerInfo& base) : SceneMarkerInfo(base) {}
    std::string FoodSpotID;
};

struct SceneSetUnlockerInfo final : SceneMarkerInfo {
    explicit SceneSetUnlockerInfo(const SceneMarkerInfo& base) : SceneMarkerInfo(base) {}
    int NeedKeyNum = 0;
    std::string SetID;
};

using MarkerInfoPtr = std::shared_ptr<const SceneMarkerInfo>;

/// A place in the map that says where something is to be built or to go. It is removed from the scene
/// when the map starts, and only its record stays.
class SceneMarker : public Component {
public:
    static void Describe(Fields<SceneMarker>& fields);

    virtual MarkerInfoPtr GetMarkerInfo() const;

    SceneMarkerTypes MarkerType = SceneMarkerTypes::UnDefined;
    std::string guid;

protected:
    SceneMarkerInfo BaseInfo() const;
};

class FoodPotMarker final : public SceneMarker {
public:
    static void Describe(Fields<FoodPotMarker>& fields);
    MarkerInfoPtr GetMarkerInfo() const override;

    /// The pot's row in the table of food pots.
    std::string FoodPotID;
};

class SceneSetUnlockerMarker final : public SceneMarker {
public:
    static void Describe(Fields<SceneSetUnlockerMarker>& fields);
    MarkerInfoPtr GetMarkerInfo() const override;

    std::string SetID;
    int NeedKeyNum = 0;
};

class AnimateObjectMarker final : public SceneMarker {};

/// Marks a part of the map; it does nothing.
class SceneMarkerMono final : public Component {};

/// The markers of one layer of the map.
class MarkerLayer final : public Component {
public:
    static void Describe(Fields<MarkerLayer>& fields);

    /// Hands every marker to the marker manager, last first, and removes the markers from the scene.
    void RegisterChildrenMarkers();

    std::vector<Ref<SceneMarker>> ChildrenMarkers;

private:
    void Inject(Injector& inject) override { inject(_sceneMarkerManager); }

    Ref<SceneMarkerManager> _sceneMarkerManager;
};

/// The decoration slots of the map, which stay in the scene.
class DecorSlotLayer final : public Component {
public:
    static void Describe(Fields<DecorSlotLayer>& fields);

    void RegisterChildrenSlots();

private:
    void Inject(Injector& inject) override { inject.Optional(_decorSlotEntityPool); }

    std::vector<Ref<DecorSlotEntity>> _decorSlotEntities;
    /// The slots, made under the layer as the map starts. A map built without the game's pools around it, as
    /// for a check of its rooms, has none.
    Template<Node> _slots;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
};

/// Every marker layer of the map, and its decoration slots.
class MarkerView final : public Component {
public:
    static void Describe(Fields<MarkerView>& fields);

    void StartUp();

private:
    std::vector<Ref<MarkerLayer>> _childrenMarkerLayers;
    Ref<DecorSlotLayer> _childDecorSlotLayer;
};

} // namespace game
