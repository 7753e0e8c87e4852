/*
 * Builds the small pond that the decoration tests play in. BindDecor registers the managers, pools
 * and menu; StartDecor prepares the save, starts the game, and sets up a camera and three slots.
 * The other helpers rely on what StartDecor has made, so they can be used only after it: they
 * store or place decorations, turn a slot into a screen point and open the menu.
 */
#include "game/progression/decor/DecorTest.h"

#include "engine/render/Camera.h"
#include "engine/scene/Factory.h"
#include "foundation/assets/AddressablePrefabFactory.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/ShopPackItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/InputControls.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"

namespace game {

namespace {

template <class T>
void BindEmptyTable(Context& context) {
    // Parsing an empty array gives a table that can be asked for but has no rows. The word
    // template is needed because the type of the bound instance depends on T.
    context
        .BindInstance(std::make_shared<DatabaseTable<T>>(DatabaseTable<T>::ParseRecords(Json::Parse("[]"))))
        .template As<IDatabaseTable<T>>();
}

} // namespace

DecorTest::DecorTest() {
    // Only defaults: a derived fixture's constructor runs after this one and can put in its own
    // tables before it calls StartDecor.
    decor = DECOR;
    decorSets = DECOR_SETS;
    abilities = ABILITIES;
}

void DecorTest::BindDecor() {
    BindGame();
    Root().Bind<DecorManager>();
    Root().Bind<DecorCollection>();
    Root().Bind<AbilityManager>();
    Root().Bind<AbilityStrategyFactory>();
    Root().Bind<DecorSlotEntityPool>();
    Root().Bind<FoodPotEntityPool>();
    Root().Bind<DecorCursorManager>();
    Root().Bind<AddressablePrefabFactory<DecorDisplay>>();
    Root().Bind<SceneLoader>().As<ISceneLoader>();
    Root().Bind<MasterCancellation>().As<IMasterCancellation>();
    Root().Bind<SceneNavigationController>();
    Root().Bind<ChildControllerManager>();
    Root().Bind<InputControls>();
    Root().Bind<BackButtonProvider>();
    Root().Bind<DecorMenuController>();
    // The very object the fixture holds, so a test can ask it which sounds were played.
    Root().BindInstance(sounds).As<IAudioController>();
    Root().Bind<GlobalEntitySpawner>();
    BindEmptyTable<FoodItem>(Root());
    BindEmptyTable<ShopPackItem>(Root());
    Root().BindInstance(Content::LoadConfig<ItemSprites>());
    Root().BindInstance(Content::LoadConfig<CurrencySprites>());
    Root().Bind<ItemLocalizer>();
    // Tells StartDecor that a test has already bound everything, so that nothing is bound twice.
    _decorBound = true;
}

void DecorTest::StartDecor() {
    if (!_decorBound)
        BindDecor();
    // Level and tutorial are written before StartGame, so the game starts with them in place.
    // Level 1 opens the default set and leaves those with a higher level locked.
    Profile().level = 1;
    Save().tutorialData.CompleteTutorial("feedFish1");
    StartGame();
    decorManager = Get<DecorManager>();
    cursorManager = Get<DecorCursorManager>();
    menu = Get<DecorMenuController>();
    // The inventory has to be ready before a test adds or places anything.
    Await(decorManager->ManualStart({}));

    // Over asks for the main camera, so one has to exist before a test aims at a slot.
    Root().CreateNode("Camera")->Add<Camera>()->SetOrthographicSize(8);
    const Ref<DecorSlotEntityPool> pool = Get<DecorSlotEntityPool>();
    const std::vector<std::pair<std::string, float>> slots{{"a", -6}, {"b", 0}, {"c", 6}};
    for (const auto& [guid, x] : slots) {
        const Ref<Node> node = Instantiate("DecorSlot", Root().CreateNode("Slot " + guid), Root());
        node->SetPosition({x, -2});
        const Ref<DecorSlotEntity> slot = node->Get<DecorSlotEntity>();
        // Slot finds its slots in this pool, under this same guid.
        pool->RegisterEntity(guid, slot);
        Await(slot->InitDecorSlotDataAsync(nullptr, {}));
    }
}

Ref<DecorSlotEntity> DecorTest::Slot(const std::string& guid) {
    return Get<DecorSlotEntityPool>()->EntityDict().ValueOr(guid);
}

std::shared_ptr<EntityBucketDecorData> DecorTest::Stored(const std::string& decorID) {
    // A new decoration is appended, so the last record is the one just added. The pointer is
    // shared with the save, and a test that keeps it sees each later change to the record.
    decorManager->AddNewDecor(decorID);
    return Save().storedData.decors.back();
}

Ref<DecorDisplay> DecorTest::Place(const std::string& decorID, const std::string& slotGUID) {
    // This record never passes through the stored list. Its wait starts now, so a yield is ready
    // once the full cooldown has passed after placing.
    const auto record = decorManager->CreateNewDecorData(decorID);
    record->yieldTimeStamp = Clock().GetCurrentTimestamp();
    Await(Slot(slotGUID)->AssignDecorToSlot(record, {}));
    return Slot(slotGUID)->DecorDisplayChild();
}

Vec3 DecorTest::Over(const std::string& slotGUID) {
    // Aims 0.9 units above the slot's own position and converts that to the screen, because
    // pick-ups and drops take screen points.
    const Vec2 screen =
        Camera::Main()->WorldToScreenPoint(Slot(slotGUID)->GetNode().Position() + Vec2{0, 0.9f});
    return {screen.x, screen.y, 0};
}

void DecorTest::OpenMenu(int context, const std::string& slotGUID) {
    // Without a guid the menu opens for no slot in particular, as the placement tests do; the
    // upgrade test names one.
    Await(menu->ShowDecorMenuWithContextAsync({}, static_cast<DecorMenuContext>(context),
                                              slotGUID.empty() ? nullptr : Slot(slotGUID), true));
    Step(2);
}

} // namespace game
