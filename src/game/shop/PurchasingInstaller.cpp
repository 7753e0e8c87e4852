/*
 * Registers the shop's controllers, pack manager, purchase handler and advert services with the
 * context, so that other classes can have them injected.
 */
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/ShopPurchaseHandler.h"
#include "game/shop/SpinWheel.h"
#include "game/shop/ads/AdPlayController.h"
#include "game/shop/ads/DesktopRewardedVideoSdk.h"

namespace game {
namespace {

/// Binds the shop's catalogue and its purchases, for one game.
class PurchasingInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<ShopPackManager>();
        context.Bind<ShopPurchaseHandler>().Eager();
        context.Bind<NeedMoreCashController>();
        context.Bind<ShopMenuController>();
        context.Bind<ShopPackPopupController>();
        context.Bind<LTOController>();
        context.Bind<HCCharacterController>();
        context.Bind<AdsVideoMenuController>();
        context.Bind<ShopAvailability>();
        context.Bind<VisitingFishMenuController>();
        context.Bind<DesktopVideoController>();
        // Offered through its interface, so that code which plays rewarded videos need not name
        // the desktop class. A different implementation would be chosen on this line.
        context.Bind<DesktopRewardedVideoSdk>().As<IRewardedVideoSdk>();
        context.Bind<AdPlayController>().As<IAdService>();
    }
};

// The installer's class is local to this file, so this constant is what makes it known outside.
const RegisterComponent<PurchasingInstaller> REGISTERED;

} // namespace
} // namespace game
