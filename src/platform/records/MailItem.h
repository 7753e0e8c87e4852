#pragma once

#include "platform/Prelude.h"

namespace platform {

enum class MailTypes { Gift, Message, Debug, Social, Omniata, Admin, Coupon };

struct MailAttachment {
    static void Describe(Fields<MailAttachment>& fields);

    std::string itemName;
    int itemQuantity = 0;
    std::string extraInfo;
};

struct CouponAttachment {
    static void Describe(Fields<CouponAttachment>& fields);

    std::string fromName;
    std::string messageText;
    /// An item's identifier, alone or followed by "|" and a quantity.
    std::string giftID;
    std::string friendPicUrl;
};

/// What a coupon gives in each of the platform's games.
struct MiscMailData {
    static void Describe(Fields<MiscMailData>& fields);

    std::optional<CouponAttachment> thornbayCouponData;
    std::optional<CouponAttachment> quenbyCouponData;
    std::optional<CouponAttachment> dunmoreCouponData;
    std::optional<CouponAttachment> pawtrellCouponData;
    std::optional<CouponAttachment> amberlinCouponData;
    std::optional<CouponAttachment> reedmereCouponData;
};

struct MailItemBody {
    static constexpr int NO_OLD_MAIL_TYPE = -1;

    static void Describe(Fields<MailItemBody>& fields);

    std::string ToString() const;

    /// May be a number that has no name.
    MailTypes mailType = MailTypes::Gift;
    /// The type as the legacy formats give it.
    int oldMailType = NO_OLD_MAIL_TYPE;
    std::string senderName;
    std::string senderPicUrl;
    std::string giftType;
    std::string message;
    std::optional<MiscMailData> miscData;
    std::optional<std::vector<MailAttachment>> attachments;

private:
    void AdoptOldMailType();
};

/// A mail in the player's mailbox.
struct InMailItem {
    /// The sender of the mail that the game's makers send.
    static constexpr char GAMES_OWN_SENDER[] = "server";

    static void Describe(Fields<InMailItem>& fields);

    std::string ToString() const;
    /// Whether another player sent it. The server names the sender, whatever the mail says.
    bool IsFromAPlayer() const { return !sender.empty() && sender != GAMES_OWN_SENDER; }

    int id = 0;
    int64_t createdTime = 0;
    std::string sender;
    MailItemBody mailBody;
};

/// A mail that the player sends.
struct OutMailItem {
    static void Describe(Fields<OutMailItem>& fields);

    std::string recipientID;
    MailItemBody mailBody;
};

} // namespace platform
