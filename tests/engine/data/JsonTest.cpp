/*
 * Checks how records are read from JSON, filled from it and written back, and how faults are
 * reported. Egg and Nest list their members in Describe, which serves both directions and sets the
 * order of writing. Json::Parse turns text into a value, ReadJson makes a new record of it,
 * FillFromJson changes an existing one, and WriteJson gives a value to dump.
 */
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

enum class Size { Small, Large = 4 };

struct Egg {
    static void Describe(Fields<Egg>& fields) {
        fields.Add("id", &Egg::id);
        fields.Add("size", &Egg::size);
    }

    std::string id;
    Size size = Size::Small;
};

struct Nest {
    static void Describe(Fields<Nest>& fields) {
        fields.Add("time", &Nest::time);
        fields.Add("warmth", &Nest::warmth);
        fields.Add("owner", &Nest::owner);
        fields.Add("spare", &Nest::spare).OmitNull();
        fields.Add("counts", &Nest::counts);
        fields.Add("eggs", &Nest::eggs);
    }

    // The tests name these members in designated initializers, which must follow the order of
    // declaration.
    int64_t time = 0;
    float warmth = 1;
    std::optional<std::string> owner;
    std::shared_ptr<Egg> spare;
    OrderedMap<std::string, int> counts;
    std::vector<Egg> eggs;
};

TEST(JsonTest, ARecordComesBackWithItsOrderAndNumbers) {
    // The time is 2^53 + 1, which a double cannot hold, and "z" before "a" shows that keys are not
    // sorted. The null spare is left out because of OmitNull, while the null owner is written.
    const std::string text =
        R"({"time":9007199254740993,"warmth":0.1,"owner":null,"counts":{"z":1,"a":2},"eggs":[{"id":"é\n","size":4}]})";
    EXPECT_EQ(WriteJson(ReadJson<Nest>(Json::Parse(text))).Dump(), text);
    // JSON has no NaN, so it is written as 0.0.
    EXPECT_EQ(Json(Json::Array{2.0f, NAN, Json::MakeObject({{"a", 1}})}).Dump(true),
              "[\n  2.0,\n  0.0,\n  {\n    \"a\": 1\n  }\n]");
}

TEST(JsonTest, FillingKeepsAbsentMembersAndReplacesCollections) {
    Nest nest{.warmth = 3, .spare = std::make_shared<Egg>("old"), .counts = {{"old", 1}}};
    const auto spare = nest.spare;
    const Json json = Json::Parse(R"({"unknown":1,"TIME":"5","spare":{"size":"large"},"counts":{"new":2}})");
    // Without ignoreCase "TIME" does not match and time stays 0, yet "large" is still taken for
    // Large.
    FillFromJson(json, nest);
    EXPECT_EQ(
        WriteJson(nest).Dump(),
        R"({"time":0,"warmth":3.0,"owner":null,"spare":{"id":"old","size":4},"counts":{"new":2},"eggs":[]})");
    // Compares pointers: the egg was filled in place, so others who share it see the change. With
    // replaceObjects a new egg is made, and the old id is gone.
    EXPECT_EQ(nest.spare, spare);

    FillFromJson(json, nest, {.ignoreCase = true, .replaceObjects = true});
    EXPECT_EQ(nest.time, 5);
    EXPECT_EQ(nest.spare->id, "");
}

TEST(JsonTest, FaultsAreToldApartAndLocated) {
    using enum JsonError::Kind;
    // A wrong shape is found only after parsing, yet still has its line and a path with indexes
    // from zero. 3000000000 is more than an int's 2147483647.
    const std::tuple<std::string, JsonError::Kind, int, std::string> cases[] = {
        {"<html>", NotJson, 1, "Invalid"},
        {"{\n\"time\": 1,,}", NotJson, 2, "Invalid"},
        {std::string(100'000, '['), NotJson, 1, "deeply"},
        {"{\"eggs\":[{\"id\":\"0", CutOff, 1, "ends"},
        {"{\"eggs\":[\n{},\n{\"size\":\"Huge\"}]}", WrongShape, 3,
         "'eggs.1.size': 'Huge' is none of Small, Large"},
        {R"({"counts":{"a":3000000000}})", WrongShape, 1, "'counts.a': the number is out of range"},
        {R"({"spare":"text"})", WrongShape, 1, "'spare': expected an object"},
    };
    for (const auto& [text, kind, line, message] : cases) {
        try {
            ReadJson<Nest>(Json::Parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
            EXPECT_EQ(error.kind, kind) << message;
            EXPECT_EQ(error.line, line) << message;
        }
    }
}

TEST(JsonTest, ALenientReadSkipsOnlyTheBadMember) {
    std::vector<std::string> skipped;
    // With a list for skipped members the fault is noted there instead of thrown, and time keeps
    // its default.
    const auto nest = ReadJson<Nest>(Json::Parse(R"({"time":[],"warmth":2})"), {.skipped = &skipped});
    EXPECT_EQ(nest.warmth, 2);
    EXPECT_THAT(skipped, ElementsAre("'time': expected a whole number"));
}

TEST(NamesTest, TypesAndEnumeratorsAreNamedAsInTheCode) {
    EXPECT_EQ(TypeName<Factory<Egg>>(), "Factory<Egg>");
    EXPECT_THAT(EnumValues<Size>(), ElementsAre(Size::Small, Size::Large));
    // No enumerator has the value 2, so its name is the bare number.
    EXPECT_EQ(EnumName(Size::Large) + EnumName(Size{2}), "Large2");
    EXPECT_THROW(ParseEnum<Size>("large"), std::invalid_argument);
}

} // namespace
