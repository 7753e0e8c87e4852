// The server's answers, as the platform client reads them. The first byte picks the record, the second the
// status, and the rest is the body.
#include "engine/data/Json.h"
#include "engine/io/Http.h"
#include "platform/records/CorvaneData.h"
#include "platform/records/CounterData.h"
#include "platform/records/HCTransactionData.h"
#include "platform/records/LoginData.h"
#include "platform/records/MailboxData.h"
#include "platform/records/NewsData.h"
#include "platform/records/ReturnedUserData.h"
#include "platform/records/SocialData.h"

#include <cstdint>

using namespace platform;

namespace {

// The answers are thrown away because reaching them without a crash is the whole test. Nothing is
// caught here, so a record that throws on a bad body fails the run.
template <class Record>
void Read(const engine::HttpResponse& response) {
    Record record;
    record.ProcessResponse(response);
    (void)record.HasErrors();
    (void)record.StatusName();
    (void)record.DebugErrorInformation();
}

// One number makes two choices: its remainder by 3 picks the way of reading, and the next base-3
// digit the error handling. So 3 reads a string with handling 1, and 6 a string with handling 2.
void ReadUser(const engine::HttpResponse& response, uint8_t how) {
    ReturnedUserData record;
    switch (how % 3) {
    case 0:
        record.ProcessStringResponse(response, static_cast<JsonDeserialisationErrorHandling>(how / 3 % 3));
        break;
    case 1: record.ProcessBytesResponse(response); break;
    // A body that is not JSON never becomes a cached record, so there is nothing to ask
    // afterwards.
    default: try { record.ReadCached(engine::Json::Parse(response.body));
        } catch (const engine::JsonError&) {
            return;
        }
    }
    (void)record.HoldsGame();
    // The buckets are asked for only when the record says that it holds a game.
    if (record.HoldsGame()) {
        (void)record.UserGameBucketsJson();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both choosing bytes must be there, or `size - 2` below would wrap round to a huge length.
    if (size < 2) {
        return 0;
    }
    // 200 is listed three times, so three remainders in ten lead to a plain success and more
    // inputs get as far as the body.
    constexpr int STATUSES[] = {200, 200, 200, 201, 204, 400, 401, 404, 500, 0};
    engine::HttpResponse response{.status = STATUSES[data[1] % std::size(STATUSES)],
                                  .body = std::string(reinterpret_cast<const char*>(data) + 2, size - 2)};
    switch (data[0] % 20) {
    case 0: Read<CorvaneLoginData>(response); break;
    case 1: Read<CorvaneLoginGetCodeData>(response); break;
    case 2: Read<CorvaneLoginGetOAuthTokenData>(response); break;
    case 3: Read<CorvaneBindData>(response); break;
    case 4: Read<PublicCounterData>(response); break;
    case 5: Read<PublicCountersListData>(response); break;
    case 6: Read<HCTransactionData>(response); break;
    case 7: Read<LoginData>(response); break;
    case 8: Read<SessionData>(response); break;
    case 9: Read<RecoveredUserData>(response); break;
    case 10: Read<GetAccountsData>(response); break;
    case 11: Read<MailboxData>(response); break;
    case 12: Read<NewsData>(response); break;
    case 13: Read<GlobalNewsData>(response); break;
    case 14: Read<EmptyData>(response); break;
    case 15: Read<JsonData>(response); break;
    case 16: Read<FriendsData>(response); break;
    case 17: Read<FriendCodeData>(response); break;
    case 18: Read<SubscriptionData>(response); break;
    // Remainder 19 leads here, and the quotient is passed on: byte 79 gives 79 / 20 = 3. The
    // quotients 0 to 11 reach every pairing in ReadUser().
    default: ReadUser(response, data[0] / 20); break;
    }
    return 0;
}
