/*
 * Feeds literal JSON bodies to the response records, the legacy mail types, the credential mask
 * and the platform settings, and compares what comes out. No server takes part: Answer hands a
 * status and a body straight to a record, while the legacy mail and settings tests parse the JSON
 * themselves. Many cases put a broken piece beside a good one, to show how far the damage spreads
 * and which log line or error code tells of it.
 */
#include "engine/io/Http.h"
#include "platform/Device.h"
#include "platform/IPlatformServer.h"
#include "platform/client/Masking.h"
#include "platform/records/LegacyMailItems.h"
#include "platform/settings/PlatformSettingsManager.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using RecordsTest = EngineTest;

// Runs ProcessResponse on a default-made Record and returns it by value, so a test may change the
// result, as the news test does. The status defaults to success; pass another to see how a record
// treats the same body after a failure.
template <class Record>
Record Answer(const std::string& body, int status = 200) {
    Record record;
    record.ProcessResponse({status, body});
    return record;
}

TEST_F(RecordsTest, CodesAreReadOnlyFromASuccessAndAnUnreadableBodyIsAnError) {
    EXPECT_FALSE(Answer<EmptyData>("{}").HasErrors());
    // The body names code 23, but the status is 500, so the code is not taken over and the list
    // prints as NONE.
    EXPECT_EQ(Answer<EmptyData>(R"({"errors":[23]})", 500).DebugErrorInformation(),
              "ReturnedData StatusCode=InternalServerError has errors:(NONE)");
    EXPECT_EQ(Answer<EmptyData>(R"({"errors":[41,99]})").DebugErrorInformation(),
              "ReturnedData StatusCode=OK has errors:(41|99)");
    // With true passed, the combination counts and not the mere presence of a code: 41 with 43 is
    // no error, while 41 twice is one.
    EXPECT_FALSE(Answer<EmptyData>(R"({"errors":[41,43]})").HasErrors(true));
    EXPECT_TRUE(Answer<EmptyData>(R"({"errors":[41,41]})").HasErrors(true));
    // The first four bodies hold no JSON object; the last does, and fails only because time is
    // text.
    for (const char* body : {"", "[]", "null", "{\"errors\":", R"({"time":"soon"})"}) {
        EXPECT_TRUE(Answer<SessionData>(body).HasErrors()) << body;
    }
    // The errors list is empty, but so is the news: the record adds this code itself when
    // newsItems is absent.
    EXPECT_THAT(Answer<NewsData>(R"({"errors":[]})").errors, ElementsAre(Errors::ERROR_MAILITEM_NOT_FOUND));
}

TEST_F(RecordsTest, MailIsReadInAllThreeFormats) {
    // Each pair is a mail body and its summary: the type, then name:quantity for each attachment.
    // An amount of "abc" costs the attachment but keeps the mail. Where both spellings of the type
    // are present, mail_type wins, so 2 and 5 give 5, and the data object then yields no
    // attachments. In the last case data holds an object instead of a quantity, and the
    // attachments list supplies HC:5.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"mail_type":1,"message":null,"attachments":[{"item_name":"HC","item_quantity":5}]})", "1 HC:5"},
        {R"({"mailType":1,"data":"SC","amount":"3"})", "1 SC:3"},
        {R"({"mailType":1,"data":"SC","amount":"abc"})", "1"},
        {R"({"mailType":1,"data":{"SC":2,"HC":1}})", "1 SC:2 HC:1"},
        {R"({"mailType":2,"mail_type":5,"data":{"SC":2}})", "5"},
        {R"({"mailType":1,"data":{"Brennock":{}},"attachments":[{"item_name":"HC","item_quantity":5}]})",
         "1 HC:5"},
    };
    for (const auto& [body, expected] : cases) {
        // Doubled braces are fmt's way to write single ones. The null ahead of the mail must be
        // skipped, which is why one item is expected from a list of two.
        const auto mailbox = Answer<MailboxData>(
            fmt::format(R"({{"errors":[],"mailItems":[null,{{"id":7,"data":{}}}]}})", body));
        ASSERT_EQ(mailbox.mailItems.size(), 1u) << body;
        const MailItemBody& mail = mailbox.mailItems[0].mailBody;
        std::string summary = std::to_string(static_cast<int>(mail.mailType));
        for (const MailAttachment& attachment : mail.attachments.value_or(std::vector<MailAttachment>())) {
            summary += fmt::format(" {}:{}", attachment.itemName, attachment.itemQuantity);
        }
        EXPECT_EQ(summary, expected);
    }
}

TEST_F(RecordsTest, ABadPieceOfNewsCostsOnlyItself) {
    // Two of the four survive. Item 1 lacks isShareable and titleText, and item 2 is international
    // but its bodyText is no JSON, so both are dropped. Item 3 has damage only in parts that can
    // be left out, and item 4 is whole.
    auto news = Answer<NewsData>(R"({"errors":[],"newsItems":[
        {"id":1,"created_on":0,"isActive":true,"isInternational":false},
        {"id":2,"created_on":0,"isActive":true,"isInternational":true,"isShareable":true,"bodyText":"plain"},
        {"id":3,"created_on":0,"isActive":true,"isInternational":true,"isShareable":true,"rewardData":"[",
         "bodyText":"{\"de\":5,\"en\":{\"Title\":\"Pond\"},\"fr\":{\"Title\":\"Mare\"}}"},
        {"id":4,"created_on":0,"isActive":true,"isInternational":false,"isShareable":true,"titleText":"Plain",
         "rewardData":"{\"Rewards\":[{\"ID\":\"HC\",\"ItemCount\":2}]}"}]})");
    ASSERT_EQ(news.newsItems.size(), 2u);
    NewsItem& international = news.newsItems[0];
    // The reward text "[" cannot be parsed, which leaves the reward empty and keeps the item.
    EXPECT_FALSE(international.rewardObject.has_value());
    international.CacheLocalisedText("fr");
    EXPECT_EQ(international.localisedTitle, "Mare");
    // The "de" entry was the number 5 and was skipped, so asking for it falls back to the English
    // title and replaces the "Mare" cached before.
    international.CacheLocalisedText("de");
    EXPECT_EQ(international.localisedTitle, "Pond");
    EXPECT_EQ(news.newsItems[1].rewardObject->rewards.at(0).itemCount, 2);
    EXPECT_TRUE(Logged("Error parsing news item language \"de\": 5"));
    EXPECT_TRUE(Logged("Got Exception while building localised newsItem (id:2): "));

    // A piece of the global news is read whole or not at all.
    const auto global = Answer<GlobalNewsData>(R"({"errors":[],"news_items":[
        {"id":7,"title":"Pond","body":"b","date_text":"d","image_url":"i"},
        {"id":8,"title":"Mere","body":"b","date_text":"d","image_url":"i","link":"l"}]})");
    // Item 7 has no link and is left out; item 8 has all the fields.
    ASSERT_EQ(global.globalNewsItems.size(), 1u);
    EXPECT_EQ(global.globalNewsItems[0].id, 8);
    EXPECT_TRUE(Logged("Got Exception while building localised newsItem (id:0): "));
}

TEST_F(RecordsTest, LegacyMailWritesItselfAsTheMailItBecomes) {
    const auto single = ReadJson<InMailItemLegacy>(Json::Parse(
        R"({"id":7,"created_on":5,"sender":"pond","data":{"message":"hi","amount":"3","data":"SC","mailType":1}})"));
    EXPECT_EQ(single.ToString(), "id: 7, createdTime: 5, sender: pond, data: \nmessage : hi,\tamount : "
                                 "3,\tdata : SC,\tmailType : 1,\t ");
    // The legacy amount is the text "3"; the new format holds it as a number.
    EXPECT_EQ(single.ToNewFormat().mailBody.attachments->at(0).itemQuantity, 3);
    const auto list = ReadJson<InMailItemLegacyList>(Json::Parse(
        R"({"id":8,"created_on":6,"sender":"mere","data":{"data":{"SC":2,"HC":1},"mailType":0}})"));
    // Fields the list form lacks print as empty text, and its data prints as compact JSON in the
    // order it was read.
    EXPECT_EQ(list.ToString(), "id: 8, createdTime: 6, sender: mere, data: \nmessage : ,\tamount : ,\tdata : "
                               "{\"SC\":2,\"HC\":1},\tmailType : 0,\t ");
}

TEST_F(RecordsTest, CredentialsAreMaskedEvenInABodyThatIsCutShort) {
    EXPECT_EQ(MaskCredentials("grant_type=password&password=pw&scope=all"),
              "grant_type=password&password=***&scope=all");
    EXPECT_EQ(MaskCredentials(R"({"a":[{"access_token":"t"}],"b":1})"),
              R"({"a":[{"access_token":"***"}],"b":1})");
    // The JSON ends inside the token, so nothing marks where the secret stops, and the equals sign
    // makes it resemble a form. The whole body is replaced.
    EXPECT_EQ(MaskCredentials(R"({"access_token":"t=)"), "***");
}

TEST_F(RecordsTest, SettingsPickTheContentVersionAndTheActiveEvent) {
    Root().Bind<Device>();
    const auto settings = Root().Create<PlatformSettingsManager>();
    // The calendar tests the edges of an event's time: "over" ends at the very second "look"
    // starts, and is not picked although it comes first. The null entry must be skipped.
    settings->SetData(ReadJson<std::shared_ptr<PlatformSettingsData>>(Json::Parse(R"({
        "dlc_url":"http://x/", "min_version_ios":2, "min_version_android":3, "store_url_android":"android",
        "settings":{
            "dlcVersionsiOS":[{"maxBuild":300,"dlcVersion":"c"},{"maxBuild":200,"dlcVersion":"a"},
                              {"maxBuild":100,"dlcVersion":"z"},{"maxBuild":200,"dlcVersion":"b"}],
            "platformSettings":{"Quenby":{"calendar":[null,
                {"id":"over","type":"weekendBonus","startTime":0,"endTime":1741953600},
                {"id":"look","type":"theme","startTime":1741953600,"endTime":1741953601},
                {"id":"play","type":"event","startTime":0,"endTime":1741953601}]}}}})")));
    // Two entries have maxBuild 200, and the later one, "b", is used; its version is appended to
    // dlc_url. Build 99 lies below each maxBuild listed and gets no address.
    EXPECT_EQ(settings->GetDLCEndPoint(200), "http://x/b");
    EXPECT_EQ(settings->GetDLCEndPoint(99), std::nullopt);
    EXPECT_EQ(settings->MinVersion(), 2);
    EXPECT_EQ(settings->StoreURL(), "android");
    // Both "look" and "play" are running. The item call returns the first of them, while the type
    // call passes over the theme and reports the event.
    EXPECT_EQ(settings->GetActiveEventCalendarItem(CorvaneGame::Quenby)->id, "look");
    EXPECT_EQ(settings->GetActiveEventTypeForGame(CorvaneGame::Quenby), CalendarEventType::Event);
    EXPECT_FALSE(settings->IsEventActiveForGame(CorvaneGame::Pelora));
}

} // namespace
} // namespace platform
