#include "platform/records/MailboxData.h"

#include "engine/io/Text.h"

namespace platform {

namespace {

/// The body of a legacy mail, whose `data` names what it gives.
template <class Gift>
struct LegacyBody {
    static void Describe(Fields<LegacyBody>& fields) {
        fields.Add("message", &LegacyBody::message);
        fields.Add("amount", &LegacyBody::amount);
        fields.Add("data", &LegacyBody::data);
        fields.Add("mailType", &LegacyBody::mailType);
    }

    std::string message;
    std::string amount;
    Gift data;
    MailTypes mailType = MailTypes::Gift;
};

using MailItemBodyLegacy = LegacyBody<std::string>;
using MailItemBodyLegacyList = LegacyBody<OrderedMap<std::string, int>>;

MailItemBody ToNewFormat(const MailItemBodyLegacy& legacy) {
    MailItemBody body{.mailType = legacy.mailType, .giftType = legacy.data, .message = legacy.message};
    if (const int quantity = Text::TryParseInt(legacy.amount).value_or(0); quantity > 0) {
        body.attachments = std::vector<MailAttachment>{{legacy.data, quantity}};
    }
    return body;
}

MailItemBody ToNewFormat(const MailItemBodyLegacyList& legacy) {
    MailItemBody body{.mailType = legacy.mailType,
                      .oldMailType = static_cast<int>(legacy.mailType),
                      .message = legacy.message};
    body.attachments.emplace();
    for (const auto& [name, quantity] : legacy.data) {
        body.attachments->push_back({name, quantity});
    }
    return body;
}

MailItemBody ReadMailBody(const Json& json) {
    MailItemBody body;
    try {
        body = ReadJson<MailItemBody>(json);
    } catch (const JsonError&) {
        return ToNewFormat(ReadJson<MailItemBodyLegacy>(json));
    }
    if (body.oldMailType == MailItemBody::NO_OLD_MAIL_TYPE || body.mailType == MailTypes::Admin ||
        body.mailType == MailTypes::Coupon) {
        return body;
    }
    try {
        return ToNewFormat(ReadJson<MailItemBodyLegacyList>(json));
    } catch (const JsonError& error) {
        Log::Warning("Failed to deserialise a legacy mail item due to serialisation error:\n{}",
                     error.what());
        return body;
    }
}

void DropNulls(Json& json) {
    if (json.IsObject()) {
        std::erase_if(json.Entries(), [](const auto& member) { return member.second.IsNull(); });
        std::ranges::for_each(json.Entries(), DropNulls, &Json::Members::value_type::second);
    } else if (json.IsArray()) {
        std::ranges::for_each(json.Items(), DropNulls);
    }
}

} // namespace

InMailItem MailboxData::DeserializeInMailItem(const Json& mailItem) {
    Json envelope = mailItem;
    DropNulls(envelope);
    MailItemBody body = ReadMailBody(envelope.At("data"));
    envelope.Erase("data");
    auto item = ReadJson<InMailItem>(envelope);
    item.mailBody = std::move(body);
    return item;
}

void MailboxData::Read(const Json& document) {
    ReadRequiredErrors(document);
    if (const Json* items = document.Find("mailItems")) {
        for (const Json& item : items->Items()) {
            if (item.At("data").IsNull()) {
                Log::Warning("Skipping a mail item that has no body");
            } else {
                mailItems.push_back(DeserializeInMailItem(item));
            }
        }
    }
}

} // namespace platform
