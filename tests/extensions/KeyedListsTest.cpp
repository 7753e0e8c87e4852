/*
 * Checks observable lists whose entries are found by key, along with the date type that one of
 * them stores. The tests watch which changes are accepted, which events they raise and what ends
 * up in the JSON.
 */
#include "extensions/containers/KeyedObservableLists.h"
#include "support/EngineTest.h"

namespace extensions {
namespace {

using KeyedLists = EngineTest;
using StoredDates = EngineTest;

TEST_F(KeyedLists, CountsNeverGoBelowZero) {
    ObservableListItemCount counts;
    std::string heard;
    const Subscription added =
        counts.OnItemAdded.Subscribe([&](const auto& pair) { heard += fmt::format("+{}", pair->value); });
    const Subscription removed =
        counts.OnItemRemoved.Subscribe([&](const auto& pair) { heard += fmt::format("-{}", pair->value); });

    // A change of 0 is refused while the key is absent and accepted once it exists. From 2, a step
    // of -3 would fall below zero and INT_MAX would overflow, so both leave the count alone.
    const std::pair<int, bool> steps[] = {{0, false}, {2, true},  {-3, false}, {INT_MAX, false},
                                          {0, true},  {-1, true}, {-1, true}};
    for (auto [change, isAccepted] : steps)
        EXPECT_EQ(counts.Increment("a", change), isAccepted) << change;
    // The events carry the count after the change: 2, then 2 again for the zero step, then 1 and
    // 0.
    EXPECT_EQ(heard, "+2+2-1-0");

    // Setting zero stores no entry, so b is missing from the JSON below.
    counts.SetValue("b", 0);
    counts.SetValue("c", 4);
    // Inverting may store a negative count, here -4, but Increment still refuses to go lower.
    counts.SetInverse("c");
    EXPECT_FALSE(counts.Increment("c", -1));
    EXPECT_EQ(WriteJson(counts).Dump(), R"({"_items":[{"K":"c","V":-4}],"Count":1,"TotalItemCount":1})");
}

TEST_F(KeyedLists, TheFirstTimeOfAKeyStays) {
    ObservableListKeyTime times;
    const auto first = std::make_shared<SerializableDateTime>();
    times.Add("k", first);
    times.Add("k", std::make_shared<SerializableDateTime>());
    EXPECT_EQ(times.GetValue("k"), first);
    // An unknown key gives a zero date and not null, so the result can be used directly.
    EXPECT_TRUE(times.GetValue("other")->IsZero());
    EXPECT_EQ(ReadJson<ObservableListKeyTime>(WriteJson(times)).GetValue("k")->GetDateTime(),
              first->GetDateTime());
}

TEST_F(KeyedLists, AStringPairReportsItsOwnChanges) {
    ObservableListStringPair texts;
    int changes = 0;
    // Passing true creates the missing entry, so there is something to listen to before the first
    // value is set.
    const Subscription listening = texts.GetKeyValue("k", true)->OnValueUpdated.Subscribe([&] { ++changes; });
    texts.SetValue("k", "y");
    texts.SetValue("k", "y");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts.GetValue("other"), std::nullopt);
    EXPECT_EQ(WriteJson(texts).Dump(), R"({"_items":[{"k":"k","v":"y","Key":"k"}],"Count":1})");
}

TEST_F(StoredDates, AreFileTimes) {
    SerializableDateTime date(DateTime::FromUnixSeconds(0));
    // File times count from the year 1601, and this date lies more than 600 years before 1970.
    EXPECT_THROW(date.SetDateTime(DateTime::FromUnixSeconds(-20'000'000'000)), std::out_of_range);
    date.SetDateTime(DateTime());
    // The Unix epoch as a file time: 11,644,473,600 seconds after the start of 1601, in steps of
    // 100 nanoseconds.
    EXPECT_EQ(WriteJson(date).Dump(), R"({"_iDT":116444736000000000})");

    // The longer field name is accepted for reading, but writing uses _iDT. A number beyond the
    // range is cut to the largest file time.
    FillFromJson(Json::Parse(R"({"InternalDateTime":9000000000000000000})"), date);
    EXPECT_EQ(date.GetDateTime().Year(), 9999);
    EXPECT_EQ(WriteJson(date).At("_iDT"), Json(SerializableDateTime::MAX_FILE_TIME));

    // A negative number is logged and does not throw, and the date still reads as 9999.
    FillFromJson(Json::Parse(R"({"_iDT":-1})"), date);
    EXPECT_EQ(date.GetDateTime().Year(), 9999);
    EXPECT_TRUE(Logged("Error trying to convert -1 to a DateTime"));
}

} // namespace
} // namespace extensions
