#include "game/mail/MailConsumers.h"
#include "platform/mail/MailQueue.h"

namespace game {
namespace {

/// Binds the game's handlers of mail, for one game. The loader is made with the game, so that the mailbox
/// has its consumers before the first check.
class MailConsumerInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<MailConsumerLoader>().Eager();
        // In this order the loader registers them.
        context.Bind<AdminMailConsumer>().As<IMailConsumer>();
        context.Bind<CouponMailConsumer>().As<IMailConsumer>();
        context.Bind<GiftMailConsumer>().As<IMailConsumer>();
        context.Bind<DefaultMailConsumer>().As<IMailConsumer>();
    }
};

const RegisterComponent<MailConsumerInstaller> REGISTERED;

} // namespace
} // namespace game
