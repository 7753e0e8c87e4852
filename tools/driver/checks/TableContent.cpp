// Follows every id in the design tables to its row, its picture and its text, so that no reward, price or
// recipe names something that the game cannot find, show or name.

#include "driver/ContentCheck.h"
#include "engine/render/Sprites.h"
#include "foundation/constants/SpriteKeys.h"
#include "foundation/data/DatabaseConfiguration.h"
#include "foundation/localisation/StringTable.h"
#include "game/aquapedia/info/AquapediaNavigationBar.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/messages/MessageIDs.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/AchievementItem.h"
#include "game/data/sheets/BuffDataItem.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/EventMilestoneItem.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/data/sheets/GachaStatsItem.h"
#include "game/data/sheets/HCCharacterDataItem.h"
#include "game/data/sheets/HurryCostItem.h"
#include "game/data/sheets/LevelUpDataItem.h"
#include "game/data/sheets/MissionDefinition.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sheets/ShopListItem.h"
#include "game/data/sheets/ShopPackItem.h"
#include "game/data/sheets/SpinWheelRewardItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace driver {
namespace {

using namespace foundation;
using namespace game;
using Path = std::filesystem::path;

// The names that the game's code knows, and that a table must spell as it does.
const std::set<std::string> ABILITIES = {
    "amplifyXP",    "quickenSet",    "hurryEgg",         "hurryFish",      "matureFish",
    "spawnFood",    "spawnEgg",      "giveTicket",       "randomItem",     "rareEpicItem",
    "coinsFishSet", "coinsDecorSet", "spawnMultiChests", "duplicateChest", "gambleChest",
    "upgradeChest", "extendGacha",   "refreshGifts",     "spawnClam",      "unlockBonusChest"};
/// Their buttons can never be pressed, so no decoration lends them.
const std::set<std::string> UNUSABLE_ABILITIES = {"refreshGifts", "spawnClam", "unlockBonusChest"};
// An id in the buff table that is not listed here is reported by CheckEconomy, so a new buff must
// be added in both places.
const std::set<std::string> BUFFS = {"B_XP", "B_C", "B_FOOD", "B_D", "B_FISH", "B_E", "B_A", "B_MINIXP"};
// Used both ways: a species may carry only these flags, and CheckVariety wants each of them on at
// least one ordinary species. A name added here therefore needs a species that shows it.
const std::set<std::string> BEHAVIOURS = {
    "CODEPENDENT",   "FOLLOW_SAME", "FOLLOW_SAME_SET", "FOLLOW_ALL",  "FOLLOW_ADULT", "FOLLOW_SAME_ADULT",
    "FOLLOW_PARENT", "INK_CLOUD",   "LIGHT_HOVER",     "HEAVY_HOVER", "DART",         "ANGRY",
    "AMPHIBIOUS",    "SWIM_UPRIGHT"};
// Compared letter for letter, capitals and the space in the last one included.
const std::set<std::string> EGG_SIZES = {"SMALL", "MEDIUM", "LARGE", "EXTRA LARGE"};
const std::set<std::string> REGIONS = {"AF", "AS", "EU", "NA", "OC", "SA"};
// A mission's strategyName must be one of these, spelt the same.
const std::set<std::string> GOALS = {
    "BumpFish",     "CollectSC",  "CreateEgg",   "CreateSchool",     "DecorUnlockSlot", "DiscoverSet",
    "FeedFish",     "GainXP",     "GetDecor",    "HatchEgg",         "HaveFish",        "HaveUpgradedDecor",
    "OpenRoom",     "ReachLevel", "ReleaseFish", "ReleaseMilestone", "SacrificeDecor",  "SpeciesUnlockLevel",
    "UpgradeDecor", "HaveDecor"};
/// The ids that the code itself names: the new player's seed, the tutorial, the fallbacks of the rewards and
/// the shop's fixed packs. Saves hold them too, so they stay for good.
const std::vector<std::string> HARD_WIRED = {
    "S001",        "S004",          "S006",         "001",          "003",      "017",
    "I_D2_001",    "I_D2_002",      "I_D2_009",     "I_D2_999",     "D2001",    "I_R_C1",
    "I_R_U1",      "I_F_S001",      "I_F_S006",     "I_S_S001",     "I_S_S006", "O_FIRST_FREE_001",
    "O_BASIC_022", "O_STARTER_001", "O_HCCHAR_001", "O_HCCHAR_002", "B_XP",     "B_C",
    "B_D",         "B_FISH"};

/// The types of prize that the spin wheel pays as they are; it pays any other in diamonds.
const std::set<std::string> WHEEL_PRIZES = {"CraftingItem", "SoftCurrency", "HardCurrency"};
/// The crab digs nine cells of each board.
constexpr size_t CELLS_OF_A_BOARD = 9;
/// The levels that something waits for reach 5.5.
constexpr size_t FEWEST_LEVELS = 7;

/// Where a row was written, for the messages.
struct Place {
    // A path, or a plain description when no file is to blame.
    Path file;
    // 0 means that no line is known, and Problem then leaves the number out of the message.
    int line = 0;
};

/// A table as the game reads it, with the line of each row.
template <class T>
struct Sheet {
    Path file;
    std::vector<std::shared_ptr<T>> rows;
    // Runs parallel to rows: lines[i] is where rows[i] was written. Whatever adds to one must add
    // to the other.
    std::vector<int> lines;

    // Returns the first row with the id, or null when there is none. It searches from the start
    // each time, which keeps the rows in file order for the checks that number them.
    std::shared_ptr<T> Find(const std::string& id) const {
        const auto found = std::ranges::find(rows, id, [](const auto& row) { return row->ID(); });
        return found == rows.end() ? nullptr : *found;
    }
    // The index must be that of a row in this sheet, as it is used on lines directly.
    Place At(size_t row) const { return {file, lines[row]}; }
};

// Reads one table strictly and reports what is wrong with single rows as it goes. A table that is
// not listed gives an empty sheet after its own message, and the other checks still run. A row
// that cannot be read is left out, so ids elsewhere that lead to it are then reported as having no
// row.
template <class T>
Sheet<T> ReadSheet(ContentCheck& check, const DatabaseConfiguration& configuration) {
    Sheet<T> sheet;
    const auto item = std::ranges::find(configuration.databaseTables, TypeName<T>(),
                                        &DatabaseConfigurationItem::recordType);
    if (item == configuration.databaseTables.end()) {
        check.Problem("DatabaseConfiguration.json lists no table of {}", TypeName<T>());
        return sheet;
    }
    sheet.file = Content::Require("tables", item->AddressablePath(), ".json");
    const Json table = Json::Parse(Content::ReadText(sheet.file));
    // Read row by row, so that a bad id is reported at its own line.
    for (const Json& row : table.At("_items").Items()) {
        try {
            // The read throws before anything is stored, so a bad row adds to neither list and the
            // two keep the same length.
            sheet.rows.push_back(ReadJson<std::shared_ptr<T>>(row, {.rejectUnknown = true}));
            sheet.lines.push_back(row.Line());
        } catch (const std::exception& error) {
            check.Problem("{}:{}: {}", sheet.file.string(), row.Line(), error.what());
        }
    }
    return sheet;
}

/// All the tables, with what their ids must lead to.
class TableCheck {
public:
    // Reads everything before any check starts, because the checks follow ids from one table into
    // another: a reward in the levels may lead to the species, and these to the sets. Problems
    // within single rows are reported here already; what the ids lead to is left to Run.
    explicit TableCheck(ContentCheck& check) : _check(check) {
        const auto configuration = Content::LoadConfig<DatabaseConfiguration>();
        _species = ReadSheet<EntityStatsItem>(check, *configuration);
        _sets = ReadSheet<SetStatsItem>(check, *configuration);
        _decor = ReadSheet<DecorStatsItem>(check, *configuration);
        _decorSets = ReadSheet<DecorSetStatsItem>(check, *configuration);
        _food = ReadSheet<FoodItem>(check, *configuration);
        _pots = ReadSheet<FoodPotData>(check, *configuration);
        _potUpgrades = ReadSheet<FoodPotUpgradeItem>(check, *configuration);
        _abilities = ReadSheet<AbilityStatsItem>(check, *configuration);
        _crafting = ReadSheet<CraftingItem>(check, *configuration);
        _levels = ReadSheet<LevelUpDataItem>(check, *configuration);
        _hurries = ReadSheet<HurryCostItem>(check, *configuration);
        _buffs = ReadSheet<BuffDataItem>(check, *configuration);
        _conversations = ReadSheet<HCCharacterDataItem>(check, *configuration);
        _gacha = ReadSheet<GachaStatsItem>(check, *configuration);
        _wheel = ReadSheet<SpinWheelRewardItem>(check, *configuration);
        _eventMilestones = ReadSheet<EventMilestoneItem>(check, *configuration);
        _packs = ReadSheet<ShopPackItem>(check, *configuration);
        _slots = ReadSheet<ShopListItem>(check, *configuration);
        _missions = ReadSheet<MissionDefinition>(check, *configuration);
        _achievements = ReadSheet<AchievementItem>(check, *configuration);
        // Text keys are looked up in the English files alone, merged into one table. A file whose
        // name, without its extension, does not end in _English is passed over.
        for (const Path& file : Content::List("text", ".json"))
            if (file.stem().string().ends_with("_English"))
                _english.Merge(Content::ReadText(file));
        // These two sets of names are what Catalogued searches, so they must be filled before Run.
        ReadCatalogue<ItemSprites>(_itemSprites);
        ReadCatalogue<CurrencySprites>(_currencySprites);
    }

    // The groups share the sheets but do not change them, so their order decides only the order of
    // the messages.
    void Run() {
        CheckSpecies();
        CheckSets();
        CheckDecor();
        CheckEconomy();
        CheckShopAndMissions();
        CheckHurries();
        CheckServerGifts();
        for (size_t i = 0; i < _achievements.rows.size(); ++i) {
            const AchievementItem& achievement = *_achievements.rows[i];
            // Counted by the messages of that name.
            if (!TryParseEnum<MessageIDs>(achievement.messageID))
                Problem(_achievements.At(i), "'{}' is no message of the game", achievement.messageID);
            Text(_achievements.At(i), achievement.nameKey);
            Text(_achievements.At(i), achievement.descriptionKey);
        }
        for (const std::string& id : HARD_WIRED)
            Follow({"the game's code", 0}, ItemInfo(id));
    }

private:
    template <class Catalogue>
    void ReadCatalogue(std::set<std::string>& names) {
        // Keeps the names of the pictures that are there. A null one is reported at once and
        // leaves no name, so an item that needs it is reported by Catalogued as well. An error in
        // loading goes to Try, and the other checks can still run.
        _check.Try([&] {
            const auto catalogue = Content::LoadConfig<Catalogue>();
            catalogue->CatalogueSprites();
            for (const SpritePtr& sprite : catalogue->Sprites())
                if (sprite)
                    names.insert(sprite->Name());
                else
                    _check.Problem("{}.json names a picture that does not exist", TypeName<Catalogue>());
        });
    }

    template <class... Arguments>
    void Problem(const Place& place, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        const std::string line = place.line > 0 ? fmt::format(":{}", place.line) : "";
        _check.Problem("{}{}: {}", place.file.string(), line,
                       fmt::format(format, std::forward<Arguments>(arguments)...));
    }

    // An empty key counts as a missing one, so a row that left its text out is reported too.
    void Text(const Place& place, const std::string& key) {
        if (key.empty() || !_english.Find(key))
            Problem(place, "no text has the key '{}'", key);
    }
    /// A value that the game shows as its text when it is a key, and otherwise as it stands: one written as
    /// a key must be one, so that a misspelt key is not shown to the player.
    void TextOrValue(const Place& place, const std::string& value) {
        // A value of capitals, digits and underscores alone is taken for a key: 'SIZE_SMALL' would
        // be looked up, while '30 cm' stands as it is, because of its space and small letters. An
        // empty value passes the test as well, since there is no character to fail it, and Text
        // then reports it.
        const bool looksLikeKey = std::ranges::all_of(
            value, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
        if (looksLikeKey)
            Text(place, value);
    }
    // For pictures that lie in a named atlas, often that of a set. Those that a catalogue lists go
    // through Catalogued instead.
    void Picture(const Place& place, const std::string& atlas, const std::string& name) {
        if (!Sprites::Find(atlas, name))
            Problem(place, "there is no picture '{}/{}'", atlas, name);
    }
    // Searches the names gathered at construction; the file is wanted only for the message.
    void Catalogued(const Place& place, const std::set<std::string>& catalogue, const std::string& name,
                    const char* file) {
        if (!catalogue.contains(name))
            Problem(place, "{} has no picture '{}'", file, name);
    }

    void Named(const Place& place, const std::set<std::string>& names, const std::string& name,
               const char* what) {
        if (!names.contains(name))
            Problem(place, "'{}' is no {} that the game knows", name, what);
    }

    // Reports a missing row itself and returns null, so a caller need only test the result before
    // it looks at the row's picture and text, and has nothing to add to the report.
    template <class T>
    std::shared_ptr<T> Row(const Place& place, const Sheet<T>& sheet, const std::string& id) {
        auto row = sheet.Find(id);
        if (!row)
            Problem(place, "'{}' has no row in {}", id, sheet.file.filename().string());
        return row;
    }

    /// An id as a reward, price or ingredient: it must parse, and lead to its row, picture and name.
    void Item(const Place& place, const std::string& text) {
        // What ItemInfo throws on a bad id becomes a problem at the row that wrote it, and the
        // check goes on with the next value.
        try {
            Follow(place, ItemInfo(text));
        } catch (const std::exception& error) {
            Problem(place, "{}", error.what());
        }
    }

    // Keeps quiet about a text that cannot be read. CurrencyPrice and the tests of prizes leave
    // that to Item, which their callers run on the same text, while the check of the foods reports
    // it as a price that is not in diamonds.
    static std::optional<ItemInfo> Parsed(const std::string& text) {
        try {
            return ItemInfo(text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    /// Eggs are made, and decorations bought, with ingredients, set stones and tickets alone.
    void Ingredient(const Place& place, const std::string& bought, const ItemInfo& item) {
        // Judges the kind of item alone. Whether the item exists is for Follow or Item to tell,
        // which the callers run beside this.
        const ItemType type = item.ItemType();
        if (type != ItemType::CraftingItem && type != ItemType::SummoningStone && type != ItemType::Ticket &&
            type != ItemType::PremiumTicket)
            Problem(place, "'{}' cannot be paid with '{}'", bought, item.ToString());
    }

    void CurrencyPrice(const Place& place, const std::string& price) {
        const auto item = Parsed(price);
        // A price that did not parse is passed over, as Item has told of it already.
        if (item && !item->IsHardCurrency() && !item->IsSoftCurrency())
            Problem(place, "the price '{}' is no amount of coins or diamonds", price);
    }

    // The heart of the table checks: from the kind of item it decides which table must hold the id
    // and which picture and text must exist. The parts that the id alone gives are checked even
    // when the row is missing, and those that come from the row only when it is found, so one
    // missing row does not bring a trail of empty messages.
    void Follow(const Place& place, const ItemInfo& item) {
        const std::string& id = item.ID();
        // Currencies have no table of their own. They leave before the switch, whose default case
        // reports a kind that has no branch.
        if (item.IsCurrency()) {
            Catalogued(place, _currencySprites, id, "CurrencySprites.json");
            Text(place, id + "_NAME");
            return;
        }
        switch (item.ItemType()) {
        // Accepted without a word. Where an item must really give something, the caller has to ask
        // for that itself, as the check of the crab's board does.
        case ItemType::None: return;
        case ItemType::Species:
            // The picture lies in the atlas named after the species' set, so the row is needed
            // before the picture can be looked for.
            if (const auto species = Row(place, _species, id)) {
                Picture(place, species->set, FishConstants::GetSpritePathForSpeciesID(id));
                Text(place, species->name);
            }
            return;
        // An egg asks only for the row of its species. The picture and name of that species are
        // followed where the species itself is checked.
        case ItemType::Egg: Row(place, _species, item.Species()); return;
        case ItemType::Set:
            // A set's atlas and its picture both carry the set's id.
            if (Row(place, _sets, id))
                Picture(place, id, id);
            Text(place, id + "_NAME");
            return;
        case ItemType::DecorSet:
            Row(place, _decorSets, id);
            Text(place, id + "_NAME");
            return;
        case ItemType::Decor:
            if (const auto decor = Row(place, _decor, id)) {
                Picture(place, decor->setID, decor->SpritePaths().front());
                Text(place, decor->name);
            }
            return;
        case ItemType::CraftingItem:
            if (const auto ingredient = Row(place, _crafting, id)) {
                Catalogued(place, _itemSprites, id, "ItemSprites.json");
                Text(place, ingredient->itemName);
            }
            return;
        case ItemType::Food:
            // A food may go without a name of its own, but a key that is given must have its text.
            // The set and the picture below come from the id and are checked whether or not the
            // row is there.
            if (const auto food = Row(place, _food, id); food && !food->nameKey.empty())
                Text(place, food->nameKey);
            Picture(place, item.Set(), id);
            Row(place, _sets, item.Set());
            return;
        case ItemType::SummoningStone:
            // A stone has no row of its own to find: its picture lies in the atlas of its set, and
            // the set must exist.
            Picture(place, item.Set(), id);
            Row(place, _sets, item.Set());
            return;
        case ItemType::Buff:
            // B_XP, for one, asks for the texts B_XP_NAME, B_XP_DESC and B_XP_USAGE_DESC, and for
            // a picture B_XP in the atlas of the buffs.
            if (Row(place, _buffs, id)) {
                Picture(place, "BuffAtlas", id);
                for (const char* suffix : {"_NAME", "_DESC", "_USAGE_DESC"})
                    Text(place, id + suffix);
            }
            return;
        case ItemType::HardCurrencyCharacter:
            // The ids of this kind share one picture, while each has its own name and description.
            Picture(place, "BuffAtlas", "B_HCCHAR");
            Text(place, id + "_NAME");
            Text(place, id + "_DESC");
            return;
        case ItemType::ShopPack:
            // The title comes from the pack's row, but the picture is the same for each pack, so
            // it is checked outside the condition.
            if (const auto pack = Row(place, _packs, id))
                Text(place, pack->titleKey);
            Catalogued(place, _currencySprites, "Ability", "CurrencySprites.json");
            return;
        case ItemType::XP:
        case ItemType::EventXP:
        case ItemType::Key:
        case ItemType::Hurry:
            Catalogued(place, _itemSprites, id, "ItemSprites.json");
            Text(place, id + "_NAME");
            return;
        // A kind without a branch is a problem and not let through, so a new kind of item must be
        // given its case here before a table can hand it out.
        default: Problem(place, "'{}' is no item that the game can give", id);
        }
    }

    void CheckSpecies() {
        std::map<std::string, int> perSet;
        for (size_t i = 0; i < _species.rows.size(); ++i) {
            const EntityStatsItem& species = *_species.rows[i];
            const Place place = _species.At(i);
            if (species.id.size() != 3)
                Problem(place, "a species id has three characters, not '{}'", species.id);
            // Without its set, a species has no atlas to look in, and the checks below would
            // repeat the same fault many times. It is not counted towards a set either.
            if (!Row(place, _sets, species.set))
                continue;
            ++perSet[species.set];
            for (const std::string& name : {FishConstants::GetSpritePathForSpeciesID(species.id),
                                            FishConstants::GetCardSpritePathForSpeciesID(species.id)})
                Picture(place, species.set, name);
            for (const std::string& key : {species.name, species.fact, species.challengeDescription})
                Text(place, key);
            // Its size and where it lives may be written out, as a scientific name is.
            TextOrValue(place, species.size);
            TextOrValue(place, species.location);
            // The true facts that its collected challenge shows: its name in science, and where it lives.
            if (species.sciName.empty())
                Problem(place, "'{}' has no scientific name", species.id);
            static const std::set<std::string> REGIONS{
                AquapediaMap::AFRICA_CODE, AquapediaMap::ASIA_CODE,
                AquapediaMap::EUROPE_CODE, AquapediaMap::NORTH_AMERICA_CODE,
                AquapediaMap::OCEANA_CODE, AquapediaMap::SOUTH_AMERICA_CODE};
            if (species.regionCodes.empty())
                Problem(place, "'{}' lives in no region", species.id);
            for (const std::string& code : species.regionCodes)
                if (!REGIONS.contains(code))
                    Problem(place, "'{}' lives in '{}', which the map does not have", species.id, code);
            Picture(place, AquapediaSpeciesInfoPage::RANGE_ATLAS,
                    AquapediaSpeciesInfoPage::RANGE_PREFIX + species.id);
            if (species.item1 != ItemInfo::SUMMONING_STONE_PARTIAL_ID + species.set)
                Problem(place, "the first ingredient of '{}' is the stone of its set", species.id);
            // Ingredients are compared by id and not by amount, so the same one listed as 2 and
            // again as 3 is still reported as named twice.
            std::set<std::string> ingredients;
            for (const ItemInfo& cost : species.CraftingCosts()) {
                Follow(place, cost);
                Ingredient(place, species.id, cost);
                if (!ingredients.insert(cost.ID()).second)
                    Problem(place, "'{}' names the ingredient '{}' twice", species.id, cost.ID());
            }
            // The size is tested first, which keeps the two lookups within the list. The
            // milestones 10 and 25 pass; 0 and 25 fail on the first, and 25 and 10 on their order.
            if (species.milestones.size() != 2 || species.milestones[0] <= 0 ||
                species.milestones[1] < species.milestones[0])
                Problem(place, "'{}' needs two rising milestones above 0", species.id);
            // Only the number is judged here. The loops below follow whatever rewards are there,
            // so a list that is too short still has its ids checked.
            if (species.milestoneRewards.size() != 2 || species.challengeRewards.size() != 2)
                Problem(place, "'{}' needs two milestone rewards and two challenge rewards", species.id);
            for (const std::string& reward : species.milestoneRewards)
                Item(place, reward);
            for (const std::string& reward : species.challengeRewards) {
                Item(place, reward);
                // A challenge's prize is shown and tested as something that can be held.
                if (const auto prize = Parsed(reward);
                    prize && !prize->IsCurrency() && prize->ItemType() != ItemType::CraftingItem &&
                    prize->ItemType() != ItemType::SummoningStone && prize->ItemType() != ItemType::Food)
                    Problem(place, "'{}' cannot be a challenge's prize", reward);
            }
            if (species.hunger < 3)
                Problem(place, "'{}' must eat at least 3 times to grow up", species.id);
            if (species.speed <= 0 || species.rotSpeed <= 0)
                Problem(place, "'{}' must swim and turn", species.id);
            Named(place, EGG_SIZES, species.eggSize, "egg size");
            for (const std::string& flag : species.flags)
                Named(place, BEHAVIOURS, flag, "behaviour");
            for (const std::string& region : species.regionCodes)
                Named(place, REGIONS, region, "region");
            // Some species must have a strictly lower hostility. If the lowest in the table is 1,
            // an angry species of 1 is reported and one of 2 is not. The search may meet the
            // species itself, which does no harm, as it is not below its own value.
            const bool isAngry = std::ranges::find(species.flags, "ANGRY") != species.flags.end();
            if (isAngry && std::ranges::none_of(_species.rows, [&](const auto& other) {
                    return other->hostility < species.hostility;
                }))
                Problem(place, "'{}' is angry, but no species is meeker to be angry with", species.id);
        }
        // Eight species are allowed and a ninth is reported. No single row is at fault, so the
        // message names the file without a line.
        for (const auto& [set, count] : perSet)
            if (count > 8)
                _check.Problem("{}: the set {} has {} species, more than 8", _species.file.string(), set,
                               count);
        CheckVariety();
    }

    /// A festival comes and goes, so the pond that a player keeps must show every rarity and every way of
    /// behaving on its own.
    void CheckVariety() {
        std::set<Rarity> rarities;
        std::set<std::string> behaviours;
        for (const auto& species : _species.rows) {
            // A species whose set has no row is left out here; CheckSpecies has reported it.
            const auto set = _sets.Find(species->set);
            if (!set || set->IsEventSet())
                continue;
            rarities.insert(species->Rarity());
            behaviours.insert(species->flags.begin(), species->flags.end());
        }
        // Goes through the enum and not the table, so a rarity added to the enum is reported until
        // an ordinary species has it.
        for (const Rarity rarity : EnumValues<Rarity>())
            if (!rarities.contains(rarity))
                _check.Problem("{}: no ordinary species is {}", _species.file.string(), EnumName(rarity));
        for (const std::string& behaviour : BEHAVIOURS)
            if (!behaviours.contains(behaviour))
                _check.Problem("{}: no ordinary species has the behaviour {}", _species.file.string(),
                               behaviour);
    }

    void CheckSets() {
        // The book and the crab's board list the sets by their display order, which two sets never share;
        // the festivals' sets come after the pond's own.
        std::map<int, std::string> orders;
        // Starts at the lowest int, so that a table without ordinary sets lets a festival set have
        // any order.
        int lastOrdinary = std::numeric_limits<int>::min();
        // Needs a pass of its own before the main loop, because a festival's row may stand above
        // ordinary rows in the table. With ordinary orders 1, 2 and 7, a festival set of order 5
        // is reported and one of 8 passes.
        for (const auto& set : _sets.rows)
            if (!set->IsEventSet())
                lastOrdinary = std::max(lastOrdinary, set->displayOrder);
        for (size_t i = 0; i < _sets.rows.size(); ++i) {
            const SetStatsItem& set = *_sets.rows[i];
            const Place place = _sets.At(i);
            // emplace keeps the first set that took an order and returns it when a second one
            // comes. The later row is reported, and the message names the earlier set.
            if (const auto [other, added] = orders.emplace(set.displayOrder, set.id); !added)
                Problem(place, "'{}' has the display order {} of '{}'", set.id, set.displayOrder,
                        other->second);
            if (set.IsEventSet() && set.displayOrder < lastOrdinary)
                Problem(place, "the festival set '{}' is shown before an ordinary set", set.id);
            Text(place, set.SetNameKey());
            for (const std::string& name : {set.id, FishConstants::GetCarvingSpritePathForSetID(set.id),
                                            FishConstants::GetCarvingGlowSpritePathForSetID(set.id)})
                Picture(place, set.id, name);
            if (set.milestoneRewards.size() != 3)
                Problem(place, "'{}' needs three milestone rewards", set.id);
            for (const std::string& reward : set.milestoneRewards)
                Item(place, reward);
            Item(place, set.validFood);
            Item(place, set.buyValue);
            // The key walk takes this number from the keys in hand when it opens the chest, and a
            // player must have at least one to spend.
            if (set.keysNeeded < 1)
                Problem(place, "'{}' needs at least one key", set.id);
            // Searches from the set's side. CheckSpecies sees only that a species leads to a set,
            // and would not notice a set that no species names.
            if (std::ranges::none_of(_species.rows,
                                     [&](const auto& species) { return species->set == set.id; }))
                Problem(place, "'{}' has no species", set.id);
        }
    }

    void CheckDecor() {
        for (size_t i = 0; i < _decor.rows.size(); ++i) {
            const DecorStatsItem& decor = *_decor.rows[i];
            const Place place = _decor.At(i);
            Row(place, _decorSets, decor.setID);
            // Each of the decoration's pictures is wanted here, while Follow asks for the first
            // one alone when a decoration is given as a reward.
            for (const std::string& name : decor.SpritePaths())
                Picture(place, decor.setID, name);
            Text(place, decor.name);
            Text(place, decor.description);
            Item(place, decor.buyValue);
            // Only a real price is held to the kinds that can pay for a decoration. A placeholder
            // is let through, and a price that cannot be read was told by Item just above.
            if (const auto price = Parsed(decor.buyValue); price && !price->IsPlaceholder())
                Ingredient(place, decor.id, *price);
            if (decor.upgrades.size() > 2)
                Problem(place, "'{}' has more than two upgrades", decor.id);
            for (const auto& upgrade : decor.upgrades)
                if (upgrade.cost <= 0)
                    Problem(place, "an upgrade of '{}' costs nothing", decor.id);
            // A decoration either lends an ability or yields something. The two are checked apart,
            // so the yield is looked at only when there is no ability.
            if (decor.IsAbilityDecor()) {
                Row(place, _abilities, decor.abilityID);
                if (UNUSABLE_ABILITIES.contains(decor.abilityID))
                    Problem(place, "the ability '{}' of '{}' can never be used", decor.abilityID, decor.id);
            } else {
                // Coins or food are the yields that pass. The yield is then followed like a
                // reward, so a food must have its row, its set and its picture.
                const ItemInfo& yield = decor.Yield();
                if (!yield.IsSoftCurrency() && !yield.IsFood())
                    Problem(place, "'{}' must yield coins or food, or lend an ability", decor.id);
                Follow(place, yield);
            }
            if (decor.isEvent)
                Row(place, _decor, ItemInfo::ConvertEventItemID(decor.id, "ED2", "D2"));
        }
        for (size_t i = 0; i < _decorSets.rows.size(); ++i) {
            const DecorSetStatsItem& set = *_decorSets.rows[i];
            Text(_decorSets.At(i), set.SetNameKey());
            // Decorations marked as belonging to an event do not count, so a set that holds
            // nothing else is reported.
            if (std::ranges::none_of(_decor.rows,
                                     [&](const auto& d) { return d->setID == set.id && !d->isEvent; }))
                Problem(_decorSets.At(i), "'{}' holds no ordinary decoration", set.id);
        }
        CheckDecorCoverage();
        for (size_t i = 0; i < _abilities.rows.size(); ++i) {
            Named(_abilities.At(i), ABILITIES, _abilities.rows[i]->id, "ability");
            Text(_abilities.At(i), _abilities.rows[i]->name);
            Text(_abilities.At(i), _abilities.rows[i]->desc);
        }
    }

    /// Between them, the decorations that a player can dig up lend every ability that can be used, and
    /// grow the food of every ordinary set, so that no set is left to the pots alone.
    void CheckDecorCoverage() {
        // Tells whether the crab can deal a decoration at any time: it is no event piece, its set
        // has a row, and the set is neither limited nor hidden until discovered. Both loops below
        // use it, so that they agree on what a player can dig up.
        const auto dealt = [&](const DecorStatsItem& decor) {
            const auto set =
                std::ranges::find_if(_decorSets.rows, [&](const auto& s) { return s->id == decor.setID; });
            return !decor.isEvent && set != _decorSets.rows.end() && !(*set)->onlyShowIfDiscovered &&
                   !(*set)->isLimited;
        };
        // Starts from the names in the code, so one added to ABILITIES is reported until a
        // decoration lends it or it is put among the unusable ones.
        for (const std::string& ability : ABILITIES)
            if (!UNUSABLE_ABILITIES.contains(ability) &&
                std::ranges::none_of(_decor.rows,
                                     [&](const auto& d) { return dealt(*d) && d->abilityID == ability; }))
                _check.Problem("{}: no decoration that the crab deals lends '{}'", _decor.file.string(),
                               ability);
        for (size_t i = 0; i < _sets.rows.size(); ++i) {
            const SetStatsItem& set = *_sets.rows[i];
            if (set.IsEventSet())
                continue;
            // The yield is compared by its id, so its amount does not matter. A decoration that
            // lends an ability is ruled out before its yield is read. Whether a pot sells the food
            // is a separate question, which the check of the map answers.
            if (std::ranges::none_of(_decor.rows, [&](const auto& d) {
                    return dealt(*d) && !d->IsAbilityDecor() && d->Yield().ID() == set.validFood;
                }))
                Problem(_sets.At(i), "no decoration that the crab deals yields '{}', the food of '{}'",
                        set.validFood, set.id);
        }
    }

    void CheckEconomy() {
        for (size_t i = 0; i < _crafting.rows.size(); ++i) {
            const CraftingItem& ingredient = *_crafting.rows[i];
            const Place place = _crafting.At(i);
            Follow(place, ItemInfo(ingredient.id));
            Text(place, ingredient.desc);
            Item(place, ingredient.buyValue);
            CurrencyPrice(place, ingredient.buyValue);
            for (const std::string& link : {ingredient.eventItem, ingredient.outsideEventItem})
                if (!link.empty())
                    Row(place, _crafting, link);
            // The two sides are equal when both links are empty or both are filled, and either is
            // reported. Exactly one filled link passes.
            if (ingredient.eventItem.empty() == ingredient.outsideEventItem.empty())
                Problem(place, "'{}' needs exactly one of an event form and an ordinary form", ingredient.id);
        }
        for (size_t i = 0; i < _food.rows.size(); ++i) {
            Follow(_food.At(i), ItemInfo(_food.rows[i]->id));
            // A price that cannot be read is reported by the same message, since no Item call on
            // this price comes before it.
            if (const auto price = Parsed(_food.rows[i]->buyValue); !price || !price->IsHardCurrency())
                Problem(_food.At(i), "'{}' is bought with diamonds", _food.rows[i]->id);
        }
        CheckFoodPrices();
        // The id must equal the row's place in the file. After rows 0 and 1, a row with the id 3
        // is reported, and one moved out of order as well.
        for (size_t i = 0; i < _potUpgrades.rows.size(); ++i)
            if (_potUpgrades.rows[i]->id != static_cast<int>(i))
                Problem(_potUpgrades.At(i), "pot upgrades are numbered from 0 without gaps");
        for (size_t i = 0; i < _levels.rows.size(); ++i) {
            const LevelUpDataItem& level = *_levels.rows[i];
            // Levels count from 1, so the third row must be level 3. The key walk sorts its rows
            // for itself, but this check wants the file in order.
            if (level.level != static_cast<int>(i) + 1)
                Problem(_levels.At(i), "levels are numbered from 1 without gaps");
            // The first row is let off, as i is 0 there; from the second on, the experience must
            // be above 0.
            if (i > 0 && level.xpRequired <= 0)
                Problem(_levels.At(i), "level {} needs some experience", level.level);
            for (const std::string& reward : level.rewards)
                Item(_levels.At(i), reward);
        }
        for (size_t i = 0; i < _hurries.rows.size(); ++i)
            if (_hurries.rows[i]->seconds <= 0 || _hurries.rows[i]->numberOfIterations <= 0)
                Problem(_hurries.At(i), "a hurry step lasts and counts more than 0");
        for (size_t i = 0; i < _buffs.rows.size(); ++i) {
            Named(_buffs.At(i), BUFFS, _buffs.rows[i]->id, "buff");
            Follow(_buffs.At(i), ItemInfo(_buffs.rows[i]->id));
        }
        if (_levels.rows.size() < FEWEST_LEVELS)
            _check.Problem("{}: the game needs at least {} levels", _levels.file.string(), FEWEST_LEVELS);
        // Gathers the kinds that occur, so that the loop after it can name those without a
        // conversation.
        std::set<HCConversationType> kinds;
        for (size_t i = 0; i < _conversations.rows.size(); ++i) {
            const HCCharacterDataItem& conversation = *_conversations.rows[i];
            for (const std::string& key : conversation.texts)
                Text(_conversations.At(i), key);
            // The lines and the animations are two lists that belong together by place, so their
            // lengths must match.
            if (conversation.texts.size() != conversation.animations.size())
                Problem(_conversations.At(i), "'{}' needs one animation for each line", conversation.id);
            kinds.insert(conversation.Type());
        }
        for (const HCConversationType kind : EnumValues<HCConversationType>())
            if (!kinds.contains(kind))
                _check.Problem("{}: the hired character has no conversation of the kind {}",
                               _conversations.file.string(), EnumName(kind));
        std::map<GachaItemListType, size_t> boards;
        for (size_t i = 0; i < _gacha.rows.size(); ++i) {
            ++boards[_gacha.rows[i]->ListType()];
            if (_gacha.rows[i]->ItemChances().empty())
                Problem(_gacha.At(i), "a cell of the crab's board needs a prize");
            for (const ItemChance& chance : _gacha.rows[i]->ItemChances()) {
                // A chance without a fixed item is left alone by both tests. One that has an item
                // must give something, and is then followed to its row, picture and name.
                if (chance.HasItem() && chance.Item()->IsPlaceholder())
                    Problem(_gacha.At(i), "a cell of the crab's board gives nothing");
                if (chance.HasItem())
                    Follow(_gacha.At(i), *chance.Item());
            }
        }
        // Goes through the enum, so a board without a single row is found too: the lookup makes an
        // entry of 0 for it, and the message says that it has 0 cells.
        for (const GachaItemListType board : EnumValues<GachaItemListType>())
            if (boards[board] != CELLS_OF_A_BOARD)
                _check.Problem("{}: the {} board has {} cells, not {}", _gacha.file.string(), EnumName(board),
                               boards[board], CELLS_OF_A_BOARD);
        for (size_t i = 0; i < _wheel.rows.size(); ++i) {
            if (_wheel.rows[i]->SpinRewardItems().empty())
                Problem(_wheel.At(i), "a wheel slot needs a prize");
            // The wheel pays a kind it does not know in diamonds, so the table must say
            // HardCurrency itself. Otherwise the row would promise one prize and the player would
            // get another.
            for (const SpinRewardItem& prize : _wheel.rows[i]->SpinRewardItems())
                if (!WHEEL_PRIZES.contains(prize.itemType))
                    Problem(_wheel.At(i), "the wheel pays a prize of type {} in diamonds: write HardCurrency",
                            prize.itemType);
        }
        for (size_t i = 0; i < _eventMilestones.rows.size(); ++i) {
            if (_eventMilestones.rows[i]->id != static_cast<int>(i))
                Problem(_eventMilestones.At(i), "event milestones are numbered from 0 without gaps");
            Item(_eventMilestones.At(i), _eventMilestones.rows[i]->rewardForTest);
        }
    }

    void CheckShopAndMissions() {
        for (size_t i = 0; i < _packs.rows.size(); ++i) {
            const ShopPackItem& pack = *_packs.rows[i];
            const Place place = _packs.At(i);
            Text(place, pack.titleKey);
            Text(place, pack.descriptionKey);
            for (const std::string& content : pack.contents)
                Item(place, content);
            Item(place, pack.price);
        }
        // A slot holds bare pack ids, which are looked up directly and not parsed as items. The
        // packs' own texts, contents and prices were checked in the loop above.
        for (size_t i = 0; i < _slots.rows.size(); ++i)
            for (const std::string& pack : _slots.rows[i]->packs)
                Row(_slots.At(i), _packs, pack);
        for (size_t i = 0; i < _missions.rows.size(); ++i) {
            const MissionDefinition& mission = *_missions.rows[i];
            const Place place = _missions.At(i);
            Text(place, mission.titleLocalisationKey);
            Text(place, mission.instructionLocalisationKey);
            for (const std::string& reward : mission.rewards)
                Item(place, reward);
            // Only the spelling of the goal is tested here. CheckGoalArguments follows the ids
            // that the goal is given.
            Named(place, GOALS, mission.strategyName, "goal");
            CheckGoalArguments(place, mission);
        }
        CheckLinesWaitForNoCircle();
    }

    /// A line's first row names the lines it waits for; lines that wait for each other never start.
    void CheckLinesWaitForNoCircle() {
        std::map<std::string, std::vector<std::string>> waits;
        std::map<std::string, Place> places;
        for (size_t i = 0; i < _missions.rows.size(); ++i) {
            const MissionDefinition& mission = *_missions.rows[i];
            // Only the first row of a type says what the line waits for, as in the key walk, so
            // later rows are passed over.
            if (places.contains(mission.missionType))
                continue;
            places.emplace(mission.missionType, _missions.At(i));
            // The entry is made before the arguments are read, so a line that waits for nothing,
            // or whose arguments fail, still has its list, though an empty one.
            auto& waited = waits[mission.missionType];
            try {
                const Json arguments = mission.argsJson.empty() ? Json() : Json::Parse(mission.argsJson);
                if (const Json* lines =
                        arguments.IsObject() ? arguments.Find("PrereqMissionTypesComplete") : nullptr)
                    for (const Json& line : lines->Items())
                        if (line.IsString())
                            waited.push_back(line.AsString());
            } catch (const std::exception&) {
                // Told by the check of the row's arguments.
            }
        }
        // Searches outward from each line in turn. If A waits for B, B for C and C for A, the
        // search from A goes through B and C and comes back to A. The same happens from B and from
        // C, so each of the three is reported at its own first row.
        for (const auto& [line, place] : places) {
            std::set<std::string> seen;
            std::vector<std::string> open = waits[line];
            while (!open.empty()) {
                const std::string next = open.back();
                open.pop_back();
                if (SameName(next, line)) {
                    Problem(place, "the line {} waits, through others, for itself", line);
                    break;
                }
                // Following a name only once ends the search when it runs into a circle that does
                // not hold the starting line. A line D that waits for A in that circle is thus not
                // reported itself: its search stops when A comes round again.
                if (seen.insert(next).second)
                    for (const auto& [other, waited] : waits)
                        if (SameName(other, next))
                            open.insert(open.end(), waited.begin(), waited.end());
            }
        }
    }

    /// A price that falls below one coin, after the best upgrade and the cheap-food buff, makes the food
    /// impossible to feed unless it is owned.
    void CheckFoodPrices() {
        // The best discount of all the upgrades is used for every pot, as a pot may be raised that
        // far.
        int deepestDiscount = 0;
        for (const auto& upgrade : _potUpgrades.rows)
            deepestDiscount = std::max(deepestDiscount, upgrade->discount);
        // Starts at 1, the full price, so the buff can lower the result but not raise it.
        float cheapest = 1;
        for (const auto& buff : _buffs.rows)
            if (buff->id == "B_FOOD")
                cheapest = std::min(cheapest, buff->multiplier);
        for (size_t i = 0; i < _pots.rows.size(); ++i)
            for (const FoodPotItem& offer : _pots.rows[i]->foodList) {
                Item(_pots.At(i), offer.itemID);
                // Item would accept any kind of item that can be given. This second lookup makes
                // sure that what the pot sells is a food.
                Row(_pots.At(i), _food, offer.itemID);
                // The cast comes before the division, so fractions are kept. With a discount of 50
                // and a multiplier of 0.5, a cost of 3 gives 150 / 100 = 1.5 and then 0.75, which
                // is reported; a cost of 10 gives 2.5 and passes. An offer that costs 0 is left
                // out by the test below.
                const float lowest =
                    static_cast<float>(offer.cost * (100 - deepestDiscount)) / 100 * cheapest;
                if (offer.cost > 0 && lowest < 1)
                    Problem(_pots.At(i), "'{}' can cost less than a coin", offer.itemID);
            }
    }

    /// The last tier must reach past the longest countdown that the tables set.
    void CheckHurries() {
        // The longest wait is taken over the species' time, the decorations' cooldown and the
        // abilities' time. A new kind of countdown that can be hurried must be added here, or the
        // comparison will not see it.
        int64_t longest = 0;
        for (const auto& species : _species.rows)
            longest = std::max<int64_t>(longest, species->time);
        for (const auto& decor : _decor.rows)
            longest = std::max<int64_t>(longest, decor->cooldown);
        for (const auto& ability : _abilities.rows)
            longest = std::max<int64_t>(longest, ability->time);
        int64_t covered = 0;
        // Each tier covers its seconds times its iterations: 60 s ten times and 300 s six times
        // make 600 + 1800 = 2400 s, so a species that takes 3600 s is reported. The seconds are
        // widened first, so the product is worked out in 64 bits.
        for (const auto& tier : _hurries.rows)
            covered += int64_t{tier->seconds} * tier->numberOfIterations;
        if (covered < longest)
            _check.Problem("{}: the hurry prices cover {} s, and a countdown can last {} s",
                           _hurries.file.string(), covered, longest);
    }

    /// What the local server hands out is given as items too.
    void CheckServerGifts() {
        // These files lie under the first content root and are no part of the table configuration,
        // so they are found by path. A file that does not exist is passed over without a message.
        const auto server = [](const char* name) { return Content::Roots().front() / "server" / name; };
        if (const Path mail = server("mail.json"); std::filesystem::exists(mail)) {
            const Json welcome = Json::Parse(Content::ReadText(mail));
            if (const Json* gift = welcome.Find("welcome"))
                for (const Json& attachment : gift->At("data").At("attachments").Items())
                    Item({mail, attachment.Line()}, attachment.At("item_name").AsString());
        }
        if (const Path coupons = server("coupons.json"); std::filesystem::exists(coupons)) {
            const Json all = Json::Parse(Content::ReadText(coupons));
            // The code that a player types is not judged here; what counts is that its gift is a
            // real item. The other fields of a coupon are the business of the check of the
            // server's content.
            for (const auto& [code, coupon] : all.Entries())
                Item({coupons, coupon.Line()}, coupon.At("giftID").AsString());
        }
    }

    /// The arguments are a JSON object, and a line never waits for itself.
    void CheckGoalArguments(const Place& place, const MissionDefinition& mission) {
        // No arguments at all are allowed and end the check. Text that is there must be a JSON
        // object, and the ids in it must have rows. The keys below are also those from which the
        // key walk draws its needs, and it stays silent about arguments that fail, so the two
        // lists should be changed together.
        if (mission.argsJson.empty())
            return;
        try {
            const Json arguments = Json::Parse(mission.argsJson);
            if (!arguments.IsObject())
                return Problem(place, "the arguments of '{}' are no JSON object", mission.id);
            // Looks at every row of a line, and only at a direct wait for itself.
            // CheckLinesWaitForNoCircle follows longer ways round, but from the first rows alone.
            if (const Json* lines = arguments.Find("PrereqMissionTypesComplete"))
                for (const Json& line : lines->Items())
                    if (line.IsString() && SameName(line.AsString(), mission.missionType))
                        Problem(place, "the line {} of '{}' waits for itself", mission.missionType,
                                mission.id);
            for (const char* key :
                 {"SpeciesID", "TargetSpeciesID", "PrereqSpeciesUnlocked", "PrereqSpeciesDiscovered"})
                if (const Json* id = arguments.Find(key); id && id->IsString())
                    Row(place, _species, id->AsString());
            for (const char* key : {"SetID", "TargetSetID", "AttackingBumperSetID", "PrereqSetDiscovered"})
                if (const Json* id = arguments.Find(key); id && id->IsString())
                    Row(place, _sets, id->AsString());
            // A list of sets is checked entry by entry. An entry that is no string is passed over,
            // as a value of the wrong type is under the single keys above.
            if (const Json* ids = arguments.Find("SetIDs"); ids && ids->IsArray())
                for (const Json& id : ids->Items())
                    if (id.IsString())
                        Row(place, _sets, id.AsString());
        } catch (const std::exception& error) {
            Problem(place, "the arguments of '{}' cannot be read: {}", mission.id, error.what());
        }
    }

    ContentCheck& _check;
    // The merged English texts; the values are not used, only whether a key is there.
    StringTable _english;
    std::set<std::string> _itemSprites;
    std::set<std::string> _currencySprites;
    // The sheets are filled by the constructor and only read afterwards, so the checks can hold
    // references to rows while they call one another.
    Sheet<EntityStatsItem> _species;
    Sheet<SetStatsItem> _sets;
    Sheet<DecorStatsItem> _decor;
    Sheet<DecorSetStatsItem> _decorSets;
    Sheet<FoodItem> _food;
    Sheet<FoodPotData> _pots;
    Sheet<FoodPotUpgradeItem> _potUpgrades;
    Sheet<AbilityStatsItem> _abilities;
    Sheet<CraftingItem> _crafting;
    Sheet<LevelUpDataItem> _levels;
    Sheet<HurryCostItem> _hurries;
    Sheet<BuffDataItem> _buffs;
    Sheet<HCCharacterDataItem> _conversations;
    Sheet<GachaStatsItem> _gacha;
    Sheet<SpinWheelRewardItem> _wheel;
    Sheet<EventMilestoneItem> _eventMilestones;
    Sheet<ShopPackItem> _packs;
    Sheet<ShopListItem> _slots;
    Sheet<MissionDefinition> _missions;
    Sheet<AchievementItem> _achievements;
};

// The object lives for this one statement: it reads the tables, runs the checks and is gone, and
// what remains is the problems handed to the check.
void CheckTableIds(ContentCheck& check) {
    TableCheck(check).Run();
}

// Built when the program's static objects are, which puts the check forward under this name;
// nothing else here calls CheckTableIds.
const ContentCheck::Register TABLE_IDS("table ids", CheckTableIds);

} // namespace
} // namespace driver
