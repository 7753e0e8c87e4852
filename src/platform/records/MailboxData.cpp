/*
 * Turns the server's mailbox answer into InMailItem records, whichever of three body formats a
 * mail uses. Read takes the error codes, then hands each mail that has a body to
 * DeserializeInMailItem, which tries the present format and falls back to the legacy shapes. Those
 * are converted by ToNewFormat, where the overloads of ToNewBody do the work that differs between
 * them.
 */
#include "platform/records/MailboxData.h"

#include "engine/io/Text.h"
#include "platform/records/LegacyMailItems.h"

namespace platform {

namespace {

// The legacy text serves twice, as the gift's type and as the attachment's item name. Data "gem"
// with amount "5" gives giftType "gem" and one attachment of 5; an amount that is no number, or
// not above 0, gives no attachments at all.
MailItemBody ToNewBody(const MailItemBodyLegacy& legacy) {
    MailItemBody body{.mailType = legacy.mailType, .giftType = legacy.data, .message = legacy.message};
    if (const int quantity = Text::TryParseInt(legacy.amount).value_or(0); quantity > 0) {
        body.attachments = std::vector<MailAttachment>{{legacy.data, quantity}};
    }
    return body;
}

MailItemBody ToNewBody(const MailItemBodyLegacyList& legacy) {
    MailItemBody body{.mailType = legacy.mailType,
                      .oldMailType = static_cast<int>(legacy.mailType),
                      .message = legacy.message};
    // Creates the list even when there are no gifts, so attachments then holds an empty list and
    // not nullopt.
    body.attachments.emplace();
    for (const auto& [name, quantity] : legacy.data) {
        body.attachments->push_back({name, quantity});
    }
    return body;
}

// These two overloads let the one ToString template below print either kind of gift.
std::string GiftText(const std::string& gift) {
    return gift;
}

std::string GiftText(const OrderedMap<std::string, int>& gifts) {
    return WriteJson(gifts).Dump();
}

// Removes null members at every depth, so that a null key reads like an absent one. Null elements
// of an array stay, which keeps the positions of the others.
void DropNulls(Json& json) {
    if (json.IsObject()) {
        std::erase_if(json.Entries(), [](const auto& member) { return member.second.IsNull(); });
        std::ranges::for_each(json.Entries(), DropNulls, &Json::Members::value_type::second);
    } else if (json.IsArray()) {
        std::ranges::for_each(json.Items(), DropNulls);
    }
}

} // namespace

template <class Gift>
void MailItemBodyLegacyOf<Gift>::Describe(Fields<MailItemBodyLegacyOf>& fields) {
    fields.Add("message", &MailItemBodyLegacyOf::message);
    fields.Add("amount", &MailItemBodyLegacyOf::amount);
    fields.Add("data", &MailItemBodyLegacyOf::data);
    fields.Add("mailType", &MailItemBodyLegacyOf::mailType);
}

template <class Gift>
std::string MailItemBodyLegacyOf<Gift>::ToString() const {
    return fmt::format("message : {},\tamount : {},\tdata : {},\tmailType : {},\t", message, amount,
                       GiftText(data), static_cast<int>(mailType));
}

template <class Body>
void LegacyMailItem<Body>::Describe(Fields<LegacyMailItem>& fields) {
    fields.Add("id", &LegacyMailItem::id);
    fields.Add("created_on", &LegacyMailItem::createdTime);
    fields.Add("sender", &LegacyMailItem::sender);
    fields.Add("data", &LegacyMailItem::data);
}

template <class Body>
std::string LegacyMailItem<Body>::ToString() const {
    return fmt::format("id: {}, createdTime: {}, sender: {}, data: \n{} ", id, createdTime, sender,
                       data.ToString());
}

template <class Body>
InMailItem LegacyMailItem<Body>::ToNewFormat() const {
    return {.id = id, .createdTime = createdTime, .sender = sender, .mailBody = ToNewBody(data)};
}

// The member templates are defined in this source file, so other sources can link only to the
// instances listed here. A new gift or body type needs its own line.
template struct MailItemBodyLegacyOf<std::string>;
template struct MailItemBodyLegacyOf<OrderedMap<std::string, int>>;
template struct LegacyMailItem<MailItemBodyLegacy>;
template struct LegacyMailItem<MailItemBodyLegacyList>;

InMailItem MailboxData::DeserializeInMailItem(const Json& mailItem) {
    // Works on a copy, because DropNulls alters what it is given.
    Json envelope = mailItem;
    DropNulls(envelope);
    InMailItem item;
    try {
        item = ReadJson<InMailItem>(envelope);
    } catch (const JsonError&) {
        // Typically the older single shape, whose body names its gift by a text.
        return ReadJson<InMailItemLegacy>(envelope).ToNewFormat();
    }
    const MailItemBody& body = item.mailBody;
    // A body with the old key may be a legacy list that happened to fit the present format, so it
    // is read again as one. Admin and Coupon are exempt: "mailType": 6 alone has already been
    // adopted as Coupon and returns here, while "mailType": 1 goes on.
    if (body.oldMailType == MailItemBody::NO_OLD_MAIL_TYPE || body.mailType == MailTypes::Admin ||
        body.mailType == MailTypes::Coupon) {
        return item;
    }
    try {
        return ReadJson<InMailItemLegacyList>(envelope).ToNewFormat();
    } catch (const JsonError& error) {
        Log::Warning("Failed to deserialise a legacy mail item due to serialisation error:\n{}",
                     error.what());
        // The first reading succeeded, so its result is still usable when the list format does not
        // fit.
        return item;
    }
}

void MailboxData::Read(const Json& document) {
    ReadRequiredErrors(document);
    if (const Json* items = document.Find("mailItems")) {
        for (const Json& item : items->Items()) {
            // Tested on the raw item, since DropNulls would later remove a null "data" and with it
            // the sign that there is no body.
            if (item.At("data").IsNull()) {
                Log::Warning("Skipping a mail item that has no body");
            } else {
                mailItems.push_back(DeserializeInMailItem(item));
            }
        }
    }
}

} // namespace platform
