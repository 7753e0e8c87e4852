/*
 * Tests the tables of records read from JSON: when they load, how they are searched, and how
 * overrides and downloads change them. The fixture sets up the configuration and fetches the
 * table, and each test supplies the table's text with SetTable() before anything is awaited.
 * Loads() counts log lines, so a test can tell one shared load from several.
 */
#include "foundation/assets/AssetLoader.h"
#include "foundation/assets/IDownloadedContent.h"
#include "foundation/data/RecordKind.h"
#include "support/FoundationTest.h"

using namespace foundation;
using testing::ElementsAre, testing::SizeIs;

namespace {

// Describe() ties the JSON names to the members, and ID() is the key for lookups. The size tells
// records with the same id apart.
struct Pebble final : IDatabaseRecord {
    static void Describe(Fields<Pebble>& fields) {
        fields.Add("id", &Pebble::id);
        fields.Add("size", &Pebble::size);
    }
    const std::string& ID() const override { return id; }

    std::string id;
    int size = 0;
};

// Registers the type before any test runs, so that "Pebble" in the configuration can be resolved.
// "Ghost" has no such line, and its table is reported as one that can't be created.
const RegisterRecordKind<Pebble> REGISTERED;

// The id "a" occurs twice on purpose: a lookup returns the first, with size 1, but both count as
// records.
constexpr char PEBBLES[] =
    R"({"DataValid":true,"_items":[{"id":"a","size":1},{"id":"b","size":2},{"id":"a","size":3}]})";

class DatabaseTableTest : public FoundationTest {
protected:
    DatabaseTableTest() {
        AddContent(
            "config/DatabaseConfiguration.json",
            R"({"DatabaseTables":[{"DBName":"Ghosts","RecordType":"Ghost"},{"DBName":"Pebbles","RecordType":"Pebble"}]})");
        InstallFoundation();
        table = Get<IDatabaseTable<Pebble>>();
    }

    void SetTable(std::string_view text) { AddContent("tables/Database_Pebbles.json", text); }
    auto Loads() const {
        return std::ranges::count(log, "Loading database Addressable Database_Pebbles", &LogLine::text);
    }

    Ref<IDatabaseTable<Pebble>> table;
};

TEST_F(DatabaseTableTest, IsLoadedOnceByWhoeverAwaitsItFirst) {
    EXPECT_TRUE(Logged("Unable to create Ghosts database\n"));
    SetTable(PEBBLES);
    // A synchronous lookup neither loads nor waits, so it finds nothing yet.
    EXPECT_EQ(table->GetItemSynchronous("a"), nullptr);

    // Not awaited here: the lookup on the next line has to join this load instead of starting its
    // own.
    const auto preload = table->PreloadData();
    const auto first = Await(table->GetItem("a"));
    EXPECT_EQ(first->size, 1);
    EXPECT_EQ(first, table->GetItemSynchronous("a"));
    EXPECT_EQ(table->GetItemSynchronous("A"), nullptr);
    EXPECT_THAT(IDatabaseTable<Pebble>::Records(
                    Await(table->GetItemsWhere([](const Pebble& pebble) { return pebble.size > 1; }))),
                SizeIs(2));
    // Numbers start at 0, so 3 is just past the last record and gives null, while a negative
    // number throws.
    EXPECT_EQ(Await(table->GetItemNumber(3)), nullptr);
    EXPECT_THROW(Await(table->GetItemNumber(-1)), std::out_of_range);
    EXPECT_EQ(Loads(), 1);
    // The records have been read out, so the table no longer holds on to its file.
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

// A pick is made when it is read, from the records as they are then; a read that blocks takes the records
// and nothing else, so the table is still loaded when first awaited.
TEST_F(DatabaseTableTest, APickIsMadeAsItIsReadAndABlockingReadLoadsNothing) {
    SetTable(PEBBLES);
    const auto& base = dynamic_cast<const DatabaseTableBase&>(*table);
    // The blocking read returns the three records but doesn't mark the table as loaded, so the
    // first awaited load still takes place and is the one counted.
    EXPECT_THAT(table->GetAllItemsSynchronous(true), SizeIs(3));
    EXPECT_FALSE(base.DataValid());
    Await(table->PreloadData());
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(base.DataValid());

    int asked = 0;
    const auto big = Await(table->GetItemsWhere([&](const Pebble& pebble) {
        ++asked;
        return pebble.size > 1;
    }));
    EXPECT_EQ(asked, 0);
    const auto ids = [&] {
        std::vector<std::string> read;
        for (const auto& pebble : big)
            read.push_back(pebble->id);
        return read;
    };
    EXPECT_THAT(ids(), ElementsAre("b", "a"));
    // Nothing was asked before the first reading, and one pass asks once for each of the three
    // records.
    EXPECT_EQ(asked, 3);
    // The pick refers to the table's own records, so b drops out of the next reading once its size
    // is no longer above 1.
    table->GetItemSynchronous("b")->size = 0;
    EXPECT_THAT(ids(), ElementsAre("a"));
}

TEST_F(DatabaseTableTest, AWaiterTakesOverFromACancelledLoad) {
    SetTable(PEBBLES);
    CancellationSource source;
    const auto first = table->PreloadData(source.Token());
    // This waits on the load begun with the token. When that is cancelled only the first caller
    // sees it, and the waiter carries the load through to 3 records.
    const auto second = table->GetCount();
    source.Cancel();
    EXPECT_EQ(Await(second), 3);
    EXPECT_THROW(first.Result(), Cancelled);
}

TEST_F(DatabaseTableTest, ABadFileIsLoggedAndReadAgainNextTime) {
    EXPECT_THROW(Await(table->PreloadData()), AssetNotLoadedException);

    // One null entry makes the whole file unusable: the count is 0 and the error is logged, not
    // thrown.
    SetTable(R"({"DataValid":true,"_items":[{"id":"a"},null]})");
    EXPECT_EQ(Await(table->GetCount()), 0);
    EXPECT_TRUE(Logged("Unable to load DB Table Database_Pebbles\n"));

    // Without DataValid the records are taken but reported as invalid, and the next await reads
    // the file again. Two preloads at once must not add the record twice, hence a count of 1.
    SetTable(R"({"_items":[{"id":"a"}]})");
    Await(WhenAll({table->PreloadData(), table->PreloadData()}));
    EXPECT_EQ(table->Count(), 1);
    EXPECT_TRUE(Logged("Database invalid at Database_Pebbles"));

    SetTable(PEBBLES);
    EXPECT_EQ(Await(table->GetCount()), 3);
}

TEST_F(DatabaseTableTest, OverridesMoveToTheEndAndCanBeUndone) {
    SetTable(PEBBLES);
    const auto overridable = Root().Create<OverridableDatabaseTable<Pebble>>("Database_Pebbles");
    const auto overrides =
        DatabaseTable<Pebble>::ParseRecords(Json::Parse(R"([{"id":"b","size":8},{"id":"new","size":9}])"));
    const auto sizes = [&] {
        return ToList(overridable->GetAllItemsSynchronous() | std::views::transform(&Pebble::size));
    };

    Await(overridable->LoadOverrides(overrides));
    // The sizes were 1, 2, 3. The override of b replaces 2 with 8 at the end, and "new" follows
    // with 9. Undoing it removes both and puts the old b last, giving 1, 3, 2.
    EXPECT_THAT(sizes(), ElementsAre(1, 3, 8, 9));
    Await(overridable->UnloadOverrides(overrides));
    EXPECT_THAT(sizes(), ElementsAre(1, 3, 2));
}

TEST_F(DatabaseTableTest, AnOverrideUndoneAfterAFailedFirstLoadBringsBackTheRecordsOfTheGoodOne) {
    SetTable(R"({"_items":[]})");
    const auto overridable = Root().Create<OverridableDatabaseTable<Pebble>>("Database_Pebbles");
    const auto overrides = DatabaseTable<Pebble>::ParseRecords(Json::Parse(R"([{"id":"b","size":8}])"));
    // The table is empty at this point, so there is no old b to set aside. Undoing the override
    // after the good load must still bring back b with size 2.
    Await(overridable->LoadOverrides(overrides));
    EXPECT_TRUE(Logged("Database invalid at Database_Pebbles"));

    SetTable(PEBBLES);
    Await(overridable->UnloadOverrides(overrides));
    EXPECT_THAT(ToList(overridable->GetAllItemsSynchronous() | std::views::transform(&Pebble::size)),
                ElementsAre(1, 3, 2));
}

// Claims to have each file, so the outcome depends on the text alone. An empty optional stands for
// a file that can't be read.
struct OneDownload final : Object, IDownloadedContent {
    bool ManifestContains(std::string_view) const override { return true; }
    std::optional<std::string> LoadAndDecrypt(const std::string&) const override { return text; }

    std::optional<std::string> text;
};

TEST_F(DatabaseTableTest, OnlyAValidDownloadWithRecordsReplacesTheTable) {
    SetTable(PEBBLES);
    Root().Bind<OneDownload>().As<IDownloadedContent>();
    const auto pebbles = Root().Create<DatabaseTable<Pebble>>("Database_Pebbles");
    Await(pebbles->PreloadData());

    // The cases share one table and run in order. The three rejected ones leave the original 3
    // records, so the one that replaces them has to come last.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {std::nullopt, 3},
        {R"({"_items":[{"id":"x"}]})", 3},
        {R"({"DataValid":true,"_items":[]})", 3},
        {R"({"DataValid":true,"_items":[{"id":"x"}]})", 1},
    };
    for (const auto& [text, count] : cases) {
        Get<OneDownload>()->text = text;
        pebbles->UpdateDatabaseFromDLC();
        EXPECT_EQ(pebbles->Count(), count) << text.value_or("no file");
    }
}

} // namespace
