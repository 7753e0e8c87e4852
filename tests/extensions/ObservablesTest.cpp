/*
 * Checks values, lists and dictionaries that report their changes and can be saved as JSON.
 * Listeners record the events together with the state they see, which fixes the order of change
 * and report. Loading is tested for silence and for tolerance of odd input.
 */
#include "extensions/containers/ObservableList.h"
#include "extensions/containers/SerializableDictionary.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

using testing::ElementsAre;

template <class T>
int ChangesRaised(T from, T to) {
    ObservableObject<T> observable(from);
    int raised = 0;
    const Subscription listening =
        observable.OnValueUpdated.Subscribe([&](const T& oldValue, const T& newValue) {
            EXPECT_EQ(oldValue, from);
            // The new value is already stored when the event is raised.
            EXPECT_EQ(newValue, observable.Value());
            ++raised;
        });
    observable.SetValue(to);
    return raised;
}

TEST(ObservableObject, ReportsRealChangesOnly) {
    EXPECT_EQ(ChangesRaised(3, 3), 0);
    EXPECT_EQ(ChangesRaised(3, 4), 1);
    // NaN differs from itself under ==, so a plain comparison would report a change here.
    EXPECT_EQ(ChangesRaised(NAN, NAN), 0);
    EXPECT_EQ(ChangesRaised(0.0f, -0.0f), 0);
    EXPECT_EQ(ChangesRaised<NullableString>("abc", "ABC"), 1);
    // Setting null over null does raise the event, unlike setting equal numbers.
    EXPECT_EQ(ChangesRaised<NullableString>(std::nullopt, std::nullopt), 1);
}

TEST(ObservableObject, LoadsSilently) {
    ObservableFloat volume(0.5f);
    const Subscription listening = volume.OnValueUpdated.Subscribe([] { ADD_FAILURE(); });
    FillFromJson(Json::Parse(R"({"_d":0.25})"), volume);
    EXPECT_EQ(WriteJson(volume).Dump(), R"({"_d":0.25})");
}

TEST(ObservableList, ReportsRemovalsAndClearsLast) {
    ObservableList<int> list;
    // The stored Count of 9 is ignored; the three items decide.
    FillFromJson(Json::Parse(R"({"_items":[1,2,3],"Count":9})"), list);
    std::vector<std::string> heard;
    const Subscription listening = list.OnItemRemoved.Subscribe(
        [&](int item) { heard.push_back(fmt::format("{}/{}", item, list.Count())); });

    EXPECT_FALSE(list.Remove(7));
    // An index equal to the count is passed over without an event, while a negative one throws.
    list.RemoveAt(3);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Insert(4, 0), std::out_of_range);
    list.Remove(2);
    EXPECT_EQ(WriteJson(list).Dump(), R"({"_items":[1,3],"Count":2})");
    list.Clear();
    // Remove takes the item out before reporting, so 2 is heard with two items left. Clear reports
    // each item while both are still in the list and empties it afterwards.
    EXPECT_THAT(heard, ElementsAre("2/2", "1/2", "3/2"));
    EXPECT_FALSE(list.Any());
}

TEST(ObservableList, RefusesAChangeWhileItIsCleared) {
    ObservableListString list;
    list.Add("a");
    // Adding from inside the report would alter the list that Clear is walking through. The
    // exception passes out of Clear, and the list keeps its item.
    const Subscription listening = list.OnItemRemoved.Subscribe([&] { list.Add("b"); });
    EXPECT_THROW(list.Clear(), std::logic_error);
    EXPECT_TRUE(list.Contains("a"));
}

TEST(SerializableDictionary, TheFirstOfAKeyCounts) {
    SerializableIntDictionary counts;
    counts.AddKeyValue("a", 1);
    counts.AddKeyValue("a", 2);
    counts.SetValue("a", 5);
    // Adding a key twice keeps both entries, and SetValue changes the first. Removing the key
    // takes away just that one, so the second value, 2, comes into view.
    EXPECT_EQ(WriteJson(counts).Dump(), R"({"_dict":[{"K":"a","V":5},{"K":"a","V":2}]})");
    counts.RemoveKey("a");
    EXPECT_EQ(counts.GetValue("a"), 2);
    EXPECT_EQ(counts.GetValue("A"), 0);
}

TEST(SerializableDictionary, CopiesShareEntriesAndClonesDoNot) {
    SerializableStringDictionary texts;
    // The null entry is skipped. Neither the empty object nor the broken text that follows removes
    // what was loaded.
    texts.LoadJson(R"({"_dict":[null,{"K":"a","V":"old"}]})");
    texts.LoadJson("{}");
    EXPECT_THROW(texts.LoadJson(R"({"_dict":[)"), JsonError);
    ASSERT_EQ(texts.Count(), 1);

    const SerializableStringDictionary clone = texts.Clone();
    // The temporary copy points to the same entries, so its change shows in texts, while the clone
    // has entries of its own.
    SerializableStringDictionary(texts).SetValue("a", "new");
    EXPECT_EQ(texts.GetValue("a"), "new");
    EXPECT_EQ(clone.GetValue("a"), "old");
    EXPECT_EQ(clone.GetValue("b"), std::nullopt);
}

} // namespace
} // namespace extensions
