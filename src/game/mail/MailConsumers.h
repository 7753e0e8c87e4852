#pragma once

#include "game/data/items/ItemInfo.h"
#include "platform/mail/IMailConsumer.h"

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class DialogPopupController;
class InventoryManager;

/// Gives rewards that arrive as text. A reward that cannot be read or stored is warned about and left out,
/// and the rest are still given.
class BaseMailConsumer : public Object {
public:
    /// Each piece of a list such as "SC|100,I_A_KEY", in order.
    void SplitAndGiveRewards(const std::string& rewardsListString);
    /// One item, or as many as an identifier followed by "|" and a number asks for.
    void GiveRewards(const std::string& reward);

protected:
    void Inject(Injector& inject) override;

    Ref<InventoryManager> _inventoryManager;
};

/// A friend's gift: only a thank-you, since the gift itself is the friendship. Gifts are marked read
/// together, after the last of them.
class GiftMailConsumer final : public BaseMailConsumer, public IMailConsumer {
public:
    MailTypes MailType() const override { return MailTypes::Gift; }
    bool IsBatchingSupported() const override { return true; }
    /// With no text for the thank-you, the gift passes without a word.
    Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) override;

private:
    void Inject(Injector& inject) override;

    Ref<DialogPopupController> _dialogPopupController;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// A mail whose text and attachments are shown in the game's dialog, and given once the player has closed
/// it. The text is shown as it came: the server writes it in the player's language.
class BasePopupMailConsumer : public Object, public IMailConsumer {
public:
    /// Each kind names its own.
    MailTypes MailType() const override;
    bool IsBatchingSupported() const override { return false; }

protected:
    void Inject(Injector& inject) override;

    /// `mailType` is the reason that the server is given for hard currency. False, with nothing given,
    /// when the token was cancelled before the dialog closed. An attachment that cannot be read or stored
    /// is warned about and left out: the mail would otherwise come back, and pay the others again, at
    /// every start.
    Task<bool> ShowPopupAndGiveRewardAsync(std::string mailType, InMailItem mailItem,
                                           CancellationToken token);

    Ref<InventoryManager> _inventoryManager;
    Ref<DialogPopupController> _dialogPopupController;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// A message from the game's makers, such as the welcome.
class AdminMailConsumer final : public BasePopupMailConsumer {
public:
    MailTypes MailType() const override { return MailTypes::Admin; }
    Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) override;
};

/// A redeemed coupon. Its gift takes the place of any attachments that the mail had.
class CouponMailConsumer final : public BasePopupMailConsumer {
public:
    MailTypes MailType() const override { return MailTypes::Coupon; }
    Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) override;
};

/// A plain message, which may bring attachments.
class DefaultMailConsumer final : public BasePopupMailConsumer {
public:
    MailTypes MailType() const override { return MailTypes::Message; }
    Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) override;
};

} // namespace game
