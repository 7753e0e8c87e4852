/*
 * Checks the desktop web client, the share provider, the parser of share reports and the start of
 * the attribution service. The web tests send real requests to the proxy and collect the answers
 * in their fixture; the others need only the container and the log.
 */
#include "platform/Installers.h"
#include "platform/attribution/AttributionController.h"
#include "platform/client/RequestHandler.h"
#include "platform/sharing/ShareCallbackObject.h"
#include "platform/web/WebGLHttpClient.h"
#include "support/PlatformTest.h"

namespace platform {
namespace {

class WebClientTest : public PlatformTest {
protected:
    // The client is created last, after the facility and the dispatcher it works with have been
    // bound.
    WebClientTest() {
        Root().Bind<DesktopWebRequestFacility>().As<IWebRequestFacility>();
        Root().Bind<WebRequestDispatcher>();
        client = Root().Create<WebGLHttpClient>();
    }

    std::shared_ptr<WebGLHttpClient> client;
    std::vector<WebResponse> responses;
    // Stores answers in the order they arrive. It captures the fixture, so it may be called only
    // while the test lives.
    WebGLHttpClient::ResponseCallback keep = [this](const WebResponse& response) {
        responses.push_back(response);
    };
};

TEST_F(WebClientTest, AGetCountsCharactersAndOnlyAPostKeepsAnErrorsBody) {
    // One fault for each request below, in the same order; the empty pattern matches whatever is
    // sent.
    for (const Fault& fault : {Fault::Reply("étang"), Fault::Reply("gone", 404), Fault::Reply("étang", 500),
                               Fault::DropRequest()}) {
        proxy.Spoil("", fault);
    }
    client->customHeaders["Authorization"] = "Bearer a-secret-token";
    client->GetString(proxy.Url(), keep);
    client->GetString(proxy.Url(), keep);
    client->Post(proxy.Url(), R"({"refresh_token":"a-secret-token"})", keep);
    client->GetString(proxy.Url(), keep);
    Step();

    std::vector<std::string> seen;
    for (const WebResponse& response : responses) {
        seen.push_back(fmt::format("{} {} {}", response.status, response.body, response.contentLength));
    }
    // "étang" has five characters but six bytes in UTF-8: the GET reports 5 and the POST 6. The
    // GET drops the 404's "gone", while the POST keeps its body despite the 500. A lost request
    // has status 0.
    EXPECT_THAT(seen, testing::ElementsAre("200 étang 5", "404  0", "500 étang 6", "0  0"));
}

TEST_F(WebClientTest, ItCarriesThePlatformsFormsAndAnyClientAbortsAll) {
    RequestHandler(client, proxy.Url()).PostForm({{"scope", "all"}}, {});
    Step();
    EXPECT_EQ(proxy.Requests().at(0).headers.at("Content-Type"), "application/x-www-form-urlencoded");

    client->GetString(proxy.Url(), keep);
    // A second client aborts the first one's request, so open requests are shared between clients.
    // The callback is not run at all, not even with an error.
    Root().Create<WebGLHttpClient>()->Abort();
    Step(3);
    EXPECT_TRUE(responses.empty());
    EXPECT_THROW(client->Send({.method = "PUT"}, {}), std::logic_error);
}

using StandInsTest = EngineTest;

TEST_F(StandInsTest, EveryShareEndsInAReportedError) {
    std::vector<ShareResult> results;
    for (const SharePlatform platform : EnumValues<SharePlatform>()) {
        EXPECT_FALSE(ShareProvider::ShareLocalImage(
            platform, {}, [&](ShareResult result, const std::string&) { results.push_back(result); }));
    }
    using enum ShareResult;
    // Results are compared without a step in between, so the callback has to run inside the call.
    // A platform added to the enum needs its result here.
    EXPECT_THAT(results, testing::ElementsAre(LogInError, LogInError, InvalidProvider, InvalidProvider));
}

TEST_F(StandInsTest, ShareReportsAreTakenApart) {
    const auto receiver = std::make_shared<ShareCallbackObject<int>>();
    std::string seen;
    const Subscription listening =
        receiver->OnResultReceived.Subscribe([&](int, const ShareOutcome& outcome) {
            seen = fmt::format("{}|{}|{}|{}", outcome.actionName, EnumName(outcome.result), outcome.reason,
                               outcome.data);
        });
    // Reports are split at hyphens into action, result, reason and data. Upper and lower case do
    // not matter in "SUCCESS" or "reason:". An unknown label such as "Why:" keeps the action and
    // result but gives "Invalid format". The hyphen in "so-so" makes one part too many, and the
    // whole report is refused, as an empty one is.
    const std::pair<const char*, const char*> cases[] = {
        {"post-SUCCESS-reason:fine-Data:42", "post|Success|fine|42"},
        {"post-cancelled-Why:no", "post|Cancelled|Invalid format|"},
        {"post-success-Reason:so-so-Data:1", "|ServerPostError||"},
        {"", "|ServerPostError||"},
    };
    for (const auto& [message, expected] : cases) {
        receiver->OnResultCallback(message);
        // Empties seen after each case, so a report that raised nothing would fail instead of
        // matching an older result.
        EXPECT_EQ(std::exchange(seen, ""), expected);
    }
}

TEST_F(StandInsTest, ConsentWaitsForTheAttributionServiceWhichStartsOnce) {
    std::make_shared<AttributionInstaller>()->InstallBindings(Root());
    const auto attribution = Root().Resolve<AttributionController>();
    // Asked for before the service has started, so the task has to stay pending through the three
    // frames.
    const Task<> consent = attribution->ConsentGivenAsync();
    Step(3);
    EXPECT_FALSE(Logged("opt in"));
    attribution->ManualStart(std::nullopt);
    // The second start, though it brings a value, must do nothing: the log may hold one start
    // line.
    attribution->ManualStart("7");
    Await(consent);
    EXPECT_TRUE(Logged("opt in"));
    EXPECT_EQ(std::ranges::count(log, "[AttributionSdk] start", &LogLine::text), 1);
}

} // namespace
} // namespace platform
