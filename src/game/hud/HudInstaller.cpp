/*
 * Fills a `Context` with the HUD's controllers, managers and factories so that other code can have
 * them injected. Ten are bound by type alone; the two reward factories also take a template from
 * this component's fields, and the rarity colours go in as a ready object.
 */
#include "engine/data/Content.h"
#include "engine/scene/Factory.h"
#include "game/hud/CountingIcons.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/GameRecords.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/LayerEffects.h"
#include "game/hud/MainHud.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/ReviewPrompt.h"
#include "game/hud/RewardItem.h"

namespace game {
namespace {

/// Binds the HUD's services for one game.
class HudInstaller final : public Installer {
public:
    static void Describe(Fields<HudInstaller>& fields) {
        // The strings are the keys under which the two templates are described; renaming one here
        // means renaming it in the data as well.
        fields.Add("rewardItem", &HudInstaller::_rewardItem);
        fields.Add("rewardItemShop", &HudInstaller::_rewardItemShop);
    }

    void InstallBindings(Context& context) override {
        context.Bind<PopupLimiter>();
        context.Bind<FloatingTextController>();
        context.Bind<MessageBoxViewController>();
        context.Bind<HudFlyingWidgetViewController>();
        context.Bind<MainHudController>();
        context.Bind<CountingIconViewController>();
        context.Bind<DialogPopupController>();
        context.Bind<LayerEffectsViewController>();
        context.Bind<ReviewPromptViewController>();
        context.Bind<ReviewPromptManager>();
        context.Bind<ItemInformationController>();
        // Passes the template on as it is now, so the fields must be filled before the bindings
        // are installed.
        context.Bind<RewardItemFactory>(_rewardItem);
        context.Bind<RewardItemShopFactory>(_rewardItemShop);
        // Unlike the bindings above, this one loads its config on the spot, while installing.
        context.BindInstance(Content::LoadConfig<RarityColours>());
    }

private:
    Template<RewardItem> _rewardItem;
    Template<RewardItemShop> _rewardItemShop;
};

const RegisterComponent<HudInstaller> REGISTERED;

} // namespace
} // namespace game
