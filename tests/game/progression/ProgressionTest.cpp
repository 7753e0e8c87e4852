/*
 * Builds the game that the progression tests run against: the platform client, the save, the
 * tables and the managers, bound into one root. The constructor clears the message bus, BindGame
 * reads the tables and binds, and StartGame starts the root, sets the clock and starts the basic
 * managers in turn. Between the last two a test can add bindings or fill the save. LogIn, AddCarp
 * and Draw then supply a player, a fish or fixed random numbers.
 */
#include "game/progression/ProgressionTest.h"

#include "engine/scene/Factory.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/social/PlatformSocialFeatures.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemManager.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/ForcedItemManager.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/AchievementItem.h"
#include "game/data/sheets/BuffDataItem.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/HCCharacterDataItem.h"
#include "game/data/sheets/HurryCostItem.h"
#include "game/data/sheets/LevelUpDataItem.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/NewsManager.h"
#include "game/progression/PeloraLeaderboardManager.h"
#include "game/progression/PeloraStatisticsManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "platform/Device.h"
#include "platform/Installers.h"
#include "platform/PlatformServer.h"
#include "platform/commands/ILocalAccount.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/commands/ServerCommandListener.h"
#include "platform/records/LoginData.h"

namespace game {
namespace {

/// The least account: a record in memory.
struct Account final : Object, ILocalAccount {
    // The record is returned as a copy, but the copy shares `user` and `userGame`, so an ID set
    // later shows in copies handed out earlier.
    UserData GetLocalUserData() override { return record; }
    uint32_t GetLocalSaveUserGameID() const override { return record.userGame->id; }
    void SetLocalSaveUserGameID(uint32_t userGameID) override { record.userGame->id = userGameID; }

    // Both pointers are filled from the start, because the ID accessors dereference `userGame`
    // without a check.
    UserData record{.user = std::make_shared<User>(), .userGame = std::make_shared<UserGame>()};
};

struct ScriptedChance final : IRandomSource {
    // Whole numbers use up none of the scripted values, so such draws in between do not shift the
    // sequence of NextFloat.
    int NextInt(int min, int) override { return min; }
    float NextFloat() override {
        if (values.empty())
            return 0.5f;
        const float value = values.front();
        values.erase(values.begin());
        return value;
    }

    std::vector<float> values;
};

} // namespace

// Call it after StartGame, which resumes the connection with a made-up device and token; this
// replaces them with the device's own identifier and the token from the server's answer.
void ProgressionTest::LogIn() {
    LoginRequest request{.userId = "ann"};
    request.deviceId = Get<Device>()->uniqueIdentifier;
    const CommandPtr command = Get<ServerCommandFactory>()->Login(request);
    command->Execute();
    // Execute does not wait for the answer, and the token can be read only once the command is
    // complete.
    RunUntil([&] { return command->IsComplete(); });
    Get<PlatformServer>()->ResumeConnection(request.deviceId,
                                            command->DataAs<LoginData>()->access_token.value_or(""));
}

Ref<FishEntity> ProgressionTest::AddCarp(const std::string& guid, Vec2 at, const PlainCarp& carp, int stage) {
    auto bucket = std::make_shared<EntityBucketFishData>();
    bucket->speciesID = carp.species->id;
    bucket->stage = stage;
    // The feeding time is read from the game's clock, so StartGame must have set that first.
    bucket->feedTimeStamp = Clock().GetCurrentTimestamp();
    // The save and the fish share this one record, so a change through either is seen by both. A
    // `guid` used before has its saved record replaced.
    Save().entityData.fishDict[guid] = bucket;
    const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(Root().CreateNode("Pond"));
    fish->SetGUID(guid);
    // Waits for Init to finish, so the pool is not given a half-made fish.
    Await(fish->Init(carp.set, carp.species, bucket, at, false, 5, {}));
    Get<FishEntityPool>()->RegisterEntity(guid, fish);
    return fish;
}

void ProgressionTest::Draw(std::vector<float> values) {
    auto chance = std::make_shared<ScriptedChance>();
    chance->values = std::move(values);
    // The new source takes the place of the old one, so numbers left over from an earlier Draw are
    // dropped, not continued.
    Random::SetSource(chance);
}

ProgressionTest::ProgressionTest() {
    // The bus is reached statically and not through the root, so listeners of an earlier test in
    // the same process could still be on it. This has to come before the first Hear, whose
    // listeners it would remove too.
    MessagePost::ClearAllListens();
    // The recorder writes through this pointer without a check, so it is set before a test can
    // listen.
    _recorder->heard = &heard;
    // Tiny stand-alone images under the names of the buff icons and the offer badge, so that
    // loading these sprites finds something.
    for (const char* name :
         {"BuffAtlas/B_XP", "BuffAtlas/B_FOOD", "BuffAtlas/B_HCCHAR", "ShopPackUISprites/LTO_Badge"})
        AddContent(fmt::format("art/test/{}.svg", name),
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
}

void ProgressionTest::BindGame() {
    // A second binding would put the content's tables back over those that a test bound after the first.
    if (_bound)
        throw std::logic_error("The game is bound already");
    _bound = true;
    // A test may have installed the foundation itself; the clock's presence shows that, and it is
    // then not installed twice.
    if (!Root().Offers<TimeManager>())
        InstallFoundation();
    ConnectToServer();
    InstallPlatformClient(Root(), proxy.Url());
    Root().BindInstance(Content::LoadConfig<BuildConfiguration>());
    Root().Bind<FoundationConfiguration>();
    Root().Bind<ServerCommandListener>();
    Root().Bind<Account>().As<ILocalAccount>();
    Root().Bind<PeloraGameData>().As<IServerGameData>();
    Root().BindInstance(std::make_shared<PeloraPublicData>()).As<IServerPublicData>();
    // The table strings are read here. A test that wants other rows must assign them before
    // BindGame, or before StartGame if it leaves the binding to that.
    BindTable<SetStatsItem>(sets);
    BindTable<EntityStatsItem>(species);
    BindTable<LevelUpDataItem>(levels);
    BindTable<HurryCostItem>(hurryCosts);
    BindTable<BuffDataItem>(buffs);
    BindTable<HCCharacterDataItem>(dialogue);
    BindTable<DecorStatsItem>(decor);
    BindTable<DecorSetStatsItem>(decorSets);
    BindTable<AbilityStatsItem>(abilities);
    BindTable<CraftingItem>(craftingItems);
    BindTable<FoodPotData>(foodPots);
    BindTable<AchievementItem>(achievements);
    // The fixture keeps the same object, so unlike the tables, the running event can still be
    // changed after binding.
    Root().BindInstance(runningEvent).As<IRunningEvent>();
    Root().Bind<CraftingCostCalculator>().As<ICraftingCalculator>();
    Root().Bind<ItemManager>();
    Root().Bind<ForcedItemManager>();
    Root().Bind<FishFeedRewardManager>();
    Root().Bind<FishReleaseRewardManager>();
    Root().Bind<RoomUnlockRewardManager>();
    Root().Bind<FoodCalculator>();
    Root().Bind<SpeciesReference>();
    Root().Bind<CurrencyManager>();
    Root().Bind<InventoryManager>();
    Root().Bind<PlayerLevelManager>().As<ILevelProvider>();
    Root().Bind<CollectionManager>().As<IItemCollection>();
    Root().Bind<BuffManager>();
    Root().Bind<HCCharacterManager>();
    Root().Bind<MapManager>();
    Root().Bind<LTOManager>();
    Root().Bind<NewsManager>();
    Root().Bind<PlatformSocialInitializer>();
    Root().Bind<PlatformAchievementManager>();
    Root().Bind<PlatformLeaderboardManager>();
    Root().Bind<PeloraLeaderboardManager>();
    Root().Bind<PeloraStatisticsManager>();
    Root().Bind<FishEntityPool>();
    Root().Bind<EggSlotEntityPool>();
    Root().Bind<GiftEntityPool>();
}

void ProgressionTest::StartGame() {
    if (!_bound)
        BindGame();
    // A fresh profile has level 0, while the level table begins at 1. A level that the test filled
    // in after BindGame is kept.
    if (Profile().level == 0)
        Profile().level = 1;
    Root().Start();
    Clock().SetEpoch(START_TIME);
    // Hard currency is told to the server, which refuses a device it does not know; that is only logged.
    Get<PlatformServer>()->ResumeConnection("device", "token");
    // Each start is awaited before the next begins. The offers, the map and the news are bound but
    // not started here, so that their tests can first prepare the save or the server and then call
    // ManualStart themselves.
    Await(Get<SpeciesReference>()->ManualStart());
    Await(Get<ItemManager>()->ManualStart());
    Await(Get<PlayerLevelManager>()->ManualStart({}));
    Await(Get<CollectionManager>()->ManualStart({}));
    Await(Get<BuffManager>()->ManualStart({}));
}

} // namespace game
