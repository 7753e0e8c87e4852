/*
 * Runs the local server's own calls against a store in memory and reads their answers, with the
 * mail and coupon files, into the client's record types. What cannot be read, or holds a key that
 * the record lacks, is reported under the name of its file. The groups are tried apart, so one
 * failure does not hide the next.
 */
#include "driver/ContentCheck.h"
#include "platform/ServerConstants.h"
#include "platform/records/MailItem.h"
#include "platform/records/NewsData.h"
#include "platform/settings/PlatformSettingsData.h"
#include "server/api/Bulletins.h"
#include "server/api/Calendar.h"

namespace driver {
namespace {

using server::Document;

/// Reads what the server would send as the client does, but takes an unknown key for a misspelling.
template <class Record>
void ReadAs(const Document& document) {
    ReadJson<Record>(Json::Parse(document.dump()), {.rejectUnknown = true});
}

void CheckCoupons(const Document& coupons) {
    for (Document coupon : coupons) {
        // The day is worked out only so that a date which cannot be read throws here; the result
        // is dropped.
        if (coupon.contains("expires")) {
            server::StartOfDay(coupon.at("expires"));
        }
        if (coupon.value("uses", 1) < 1 || !coupon.contains("giftID") || !coupon.contains("messageText")) {
            throw std::invalid_argument("a coupon needs a giftID, a messageText and at least one use");
        }
        // The record is read strictly and would refuse these two keys as unknown. The loop holds a
        // copy, so the caller's document keeps them.
        coupon.erase("expires");
        coupon.erase("uses");
        ReadAs<platform::CouponAttachment>(coupon);
    }
}

void CheckServerContent(ContentCheck& check) {
    check.Try([] { Content::LoadConfig<platform::ServerConstants>(); });

    server::Database store(":memory:");
    const server::ServerOptions options = server::WithGameContent({});
    server::CallerLimits limits;
    const server::Call call{
        .store = store, .options = options, .limits = limits, .now = Clock::UnixSeconds()};
    // The name in the message is the file to look in, as the error itself may not tell it.
    const auto attempt = [&](const char* files, const std::function<void()>& read) {
        try {
            read();
        } catch (const std::exception& error) {
            check.Problem("content/server/{}: {}", files, error.what());
        }
    };
    attempt("settings.json or calendar.json",
            [&] { ReadAs<platform::PlatformSettingsData>(GetSettings(call)); });
    attempt("news.json", [&] {
        ReadAs<std::vector<platform::NewsItem>>(GetNews(call).at("newsItems"));
        ReadAs<std::vector<platform::GlobalNewsItem>>(GetGlobalNews(call).at("news_items"));
    });
    attempt("mail.json",
            [&] { ReadAs<platform::MailItemBody>(call.Content("mail.json").at("welcome").at("data")); });
    attempt("coupons.json", [&] { CheckCoupons(call.Content("coupons.json")); });
}

const ContentCheck::Register REGISTERED("server content", CheckServerContent);

} // namespace
} // namespace driver
