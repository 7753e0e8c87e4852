/*
 * Ties the mail records to their JSON keys and renders them as text for logs. Each Describe serves
 * reading and writing alike, and the same MailItemBody sits inside both a received and a sent
 * mail. A body can carry its type under two keys, so a step after reading settles which of them
 * counts.
 */
#include "platform/records/MailItem.h"

namespace platform {

void MailAttachment::Describe(Fields<MailAttachment>& fields) {
    fields.Add("item_name", &MailAttachment::itemName);
    fields.Add("item_quantity", &MailAttachment::itemQuantity);
    fields.Add("extra_info", &MailAttachment::extraInfo);
}

void CouponAttachment::Describe(Fields<CouponAttachment>& fields) {
    fields.Add("fromName", &CouponAttachment::fromName);
    fields.Add("messageText", &CouponAttachment::messageText);
    fields.Add("giftID", &CouponAttachment::giftID);
    fields.Add("friendPicUrl", &CouponAttachment::friendPicUrl);
}

// The strings are what the JSON carries, and some differ from the member they fill: "Ashgrove"
// fills thornbayCouponData, "Marlowick" amberlinCouponData and "Brennock" reedmereCouponData.
void MiscMailData::Describe(Fields<MiscMailData>& fields) {
    fields.Add("Ashgrove", &MiscMailData::thornbayCouponData);
    fields.Add("Quenby", &MiscMailData::quenbyCouponData);
    fields.Add("Dunmore", &MiscMailData::dunmoreCouponData);
    fields.Add("Pawtrell", &MiscMailData::pawtrellCouponData);
    fields.Add("Marlowick", &MiscMailData::amberlinCouponData);
    fields.Add("Brennock", &MiscMailData::reedmereCouponData);
}

void MailItemBody::Describe(Fields<MailItemBody>& fields) {
    fields.Add("mail_type", &MailItemBody::mailType);
    // Differs from the key above only in spelling, yet fills a member of its own, which stays -1
    // when the key is absent.
    fields.Add("mailType", &MailItemBody::oldMailType);
    fields.Add("sender_name", &MailItemBody::senderName);
    fields.Add("sender_pic_url", &MailItemBody::senderPicUrl);
    fields.Add("gift_type", &MailItemBody::giftType);
    fields.Add("message", &MailItemBody::message);
    fields.Add("data", &MailItemBody::miscData);
    fields.Add("attachments", &MailItemBody::attachments);
    fields.AfterRead(&MailItemBody::AdoptOldMailType);
}

std::string MailItemBody::ToString() const {
    // The type is printed as a number, because it may be one without a name.
    return fmt::format("mailType : {},\toldMailType : {},\tsenderName : {},\tsenderPicUrl : {},\t"
                       "giftType : {},\tmessage : {},\tmiscData : {},\tattachments : {},\t",
                       static_cast<int>(mailType), oldMailType, senderName, senderPicUrl, giftType, message,
                       WriteJson(miscData).Dump(), WriteJson(attachments).Dump());
}

// Gift is also the default, so a stated Gift and an absent "mail_type" look the same here. With
// "mailType": 3 alone the mail becomes Social; with "mail_type": 1 beside it, it stays Message.
// oldMailType is left as read, since MailboxData::DeserializeInMailItem tests it afterwards.
void MailItemBody::AdoptOldMailType() {
    if (oldMailType >= 0 && mailType == MailTypes::Gift) {
        mailType = static_cast<MailTypes>(oldMailType);
    }
}

void InMailItem::Describe(Fields<InMailItem>& fields) {
    fields.Add("id", &InMailItem::id);
    fields.Add("created_on", &InMailItem::createdTime);
    fields.Add("sender", &InMailItem::sender);
    fields.Add("data", &InMailItem::mailBody);
}

std::string InMailItem::ToString() const {
    return fmt::format("id: {}, createdTime: {}, sender: {}, data: \n{} ", id, createdTime, sender,
                       mailBody.ToString());
}

void OutMailItem::Describe(Fields<OutMailItem>& fields) {
    fields.Add("recipient_id", &OutMailItem::recipientID);
    fields.Add("data", &OutMailItem::mailBody);
}

} // namespace platform
