/*
 * Shows mail to the player in a dialog and hands out what it carries. The admin, default and
 * coupon consumers share one path, ShowPopupAndGiveRewardAsync: it reads the attachments, awaits
 * the dialog, stops if the token was cancelled, and then stores the rewards one by one. The coupon
 * consumer first rewrites the mail's body from its coupon data. The gift consumer shows a
 * thank-you and gives nothing. The result is false after a cancel and true otherwise, even when
 * single rewards failed.
 */
#include "game/mail/MailConsumers.h"

#include "engine/io/Format.h"
#include "engine/render/text/RichText.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/hud/DialogPopup.h"
#include "game/progression/InventoryManager.h"

namespace game {
namespace {

constexpr std::string_view GIFT_TEXT_KEY = "GIFT_RECEIVE";
constexpr std::string_view FROM_PLAYER_KEY = "MAIL_FROM_PLAYER";
constexpr std::string_view FROM_UNNAMED_PLAYER_KEY = "MAIL_FROM_UNNAMED_PLAYER";

DialogExtraSettings MailDialog(std::vector<ItemInfo> rewards) {
    return {.HideCancelButton = true,
            .Rewards = std::move(rewards),
            .IsLocalisedContent = false,
            .Context = DialogExtraSettings::DialogContext::MailSuccessful};
}

/// The attachments that can be read, in order.
std::vector<ItemInfo> ReadableRewards(const std::optional<std::vector<MailAttachment>>& attachments) {
    std::vector<ItemInfo> rewards;
    for (const MailAttachment& attachment : attachments.value_or(std::vector<MailAttachment>())) {
        // One try for each attachment, so that an unreadable one costs only itself: of three with
        // a bad second, the first and third come back.
        try {
            rewards.emplace_back(attachment.itemName, attachment.itemQuantity);
        } catch (const std::exception& error) {
            Log::Warning("Unable to give Reward:{} ({})", attachment.itemName, error.what());
        }
    }
    return rewards;
}

/// "HC|50" is fifty of HC; anything else is one of the whole identifier, for the item's own reading.
MailAttachment CouponGift(const std::string& giftID) {
    MailAttachment gift{.itemName = giftID, .itemQuantity = 1};
    const std::vector<std::string> parts = Text::Split(giftID, '|');
    // "HC|x" has no number after the bar and "A|1|2" splits into three parts, so both keep the
    // whole identifier and the quantity 1.
    if (parts.size() == 2) {
        if (const std::optional<int> quantity = Text::TryParseInt(parts[1])) {
            gift.itemName = parts[0];
            gift.itemQuantity = *quantity;
        }
    }
    return gift;
}

} // namespace

void BaseMailConsumer::Inject(Injector& inject) {
    inject(_inventoryManager);
}

void BaseMailConsumer::SplitAndGiveRewards(const std::string& rewardsListString) {
    for (const std::string& reward : Text::Split(rewardsListString, ','))
        GiveRewards(reward);
}

void BaseMailConsumer::GiveRewards(const std::string& reward) {
    try {
        _inventoryManager->TryModifyAmount(reward, 1);
    } catch (const std::exception& error) {
        Log::Warning("Unable to give Reward:{} ({})", reward, error.what());
    }
}

void GiftMailConsumer::Inject(Injector& inject) {
    BaseMailConsumer::Inject(inject);
    inject(_dialogPopupController, _localisationProvider);
}

Task<bool> GiftMailConsumer::ProcessMailItemAsync(InMailItem, CancellationToken token) {
    const std::string thanks = _localisationProvider->GetString(GIFT_TEXT_KEY);
    if (!thanks.empty())
        co_await _dialogPopupController->ShowConfirmationDialogAsync("", thanks, "GiftMail", token,
                                                                     MailDialog({}));
    // Asked after the dialog, so a gift whose thank-you was cut short is reported as not
    // processed.
    co_return !token.IsCancelled();
}

MailTypes BasePopupMailConsumer::MailType() const {
    throw std::logic_error(ClassName() + " names no type of mail");
}

void BasePopupMailConsumer::Inject(Injector& inject) {
    inject(_inventoryManager, _dialogPopupController, _localisationProvider);
}

Task<bool> BasePopupMailConsumer::ShowPopupAndGiveRewardAsync(std::string mailType, InMailItem mailItem,
                                                              CancellationToken token) {
    std::string title;
    std::string message = mailItem.mailBody.message;
    // A player's words could pass for the game's own: the banner says who wrote them, and neither their name
    // nor their words may dress themselves up as the game's texts do.
    if (mailItem.IsFromAPlayer()) {
        // A player without a name gets a banner of its own, rather than one with a gap where the
        // name belongs.
        const std::string& name = mailItem.mailBody.senderName;
        title = name.empty()
                    ? _localisationProvider->GetString(FROM_UNNAMED_PLAYER_KEY)
                    : Format(_localisationProvider->GetString(FROM_PLAYER_KEY), RichText::Escape(name));
        message = RichText::Escape(message);
    }
    // Read once, before the dialog, so that the rewards shown are the same ones that are given
    // after it.
    const std::vector<ItemInfo> rewards = ReadableRewards(mailItem.mailBody.attachments);
    if (!message.empty() || !rewards.empty())
        co_await _dialogPopupController->ShowConfirmationDialogAsync(title, message, mailType, token,
                                                                     MailDialog(rewards));
    // This stands between the dialog and the first reward: a cancelled mail has given nothing, so
    // handling it again cannot pay twice.
    if (token.IsCancelled())
        co_return false;

    for (const ItemInfo& reward : rewards) {
        try {
            _inventoryManager->TryModifyAmount(reward, mailType, false);
        } catch (const std::exception& error) {
            Log::Warning("Unable to give Reward:{} ({})", reward.ID(), error.what());
        }
    }
    co_return true;
}

Task<bool> AdminMailConsumer::ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) {
    // The item is moved into a coroutine that takes it by value, so it outlives this plain
    // function, which returns the task unawaited.
    return ShowPopupAndGiveRewardAsync("AdminMail", std::move(mailItem), std::move(token));
}

Task<bool> DefaultMailConsumer::ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) {
    return ShowPopupAndGiveRewardAsync("DefaultMail", std::move(mailItem), std::move(token));
}

Task<bool> CouponMailConsumer::ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) {
    // A reference into this function's own copy, so the edits below travel along when mailItem is
    // moved on.
    MailItemBody& body = mailItem.mailBody;
    if (body.miscData && body.miscData->reedmereCouponData) {
        const CouponAttachment& coupon = *body.miscData->reedmereCouponData;
        body.message = coupon.messageText;
        // A coupon without a gift keeps the mail's own attachments, while its text replaces the
        // message even when empty.
        if (!coupon.giftID.empty())
            body.attachments = std::vector{CouponGift(coupon.giftID)};
    }
    return ShowPopupAndGiveRewardAsync("Coupon", std::move(mailItem), std::move(token));
}

} // namespace game
