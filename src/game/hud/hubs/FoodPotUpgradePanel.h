#pragma once

#include "foundation/audio/IAudioController.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/hud/hubs/HubPanel.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class LocalisedText;
} // namespace foundation

namespace game {

class CurrencyManager;
class FoodPotEntity;
class HudUnlockerViewController;
class NeedMoreCashController;
class UIAnimationBase;

/// The slide-in panel of a food pot's menu that buys the pot's next upgrade with hard currency. Each upgrade
/// takes a share off every price of the pot; the rows of the upgrade table are its states, row n for a pot
/// upgraded n times, the last for a pot that can go no further. While it shows, the back button closes it
/// as its close button does, and leaves the pot's menu open beneath.
class FoodPotUpgradePanel final : public Component, public IBackButtonConsumer {
public:
    static void Describe(Fields<FoodPotUpgradePanel>& fields);

    static constexpr char FOOD_ITEM_NAME_PREFFIX[] = "FoodPot_";
    static constexpr char LOCALISATION_KEY_DISCOUNT[] = "FOOD_POT_COST_MSG";
    static constexpr char LOCALISATION_KEY_DISCOUNT_FULL[] = "FOOD_POT_FULLY_UPGRADED";
    /// The atlas of the pots' pictures, one for each pot and upgrade.
    static constexpr char FOOD_POT_ATLAS[] = "FoodPots";

    Task<> OpenPanel(Ref<FoodPotEntity> foodPotEntity, CancellationToken token);
    void OnUpgradeButtonClicked();
    void OnCloseButtonClicked();
    void HandleBackButtonPressed() override { OnCloseButtonClicked(); }
    Task<> Close(CancellationToken token);

    void RefreshFoodPotData();
    void DisplayFoodPoodImage();
    /// "FoodPot_" with the pot's id and its upgrades: FoodPot_Pot00_2.
    std::string GetFoodItemImageKey() const;
    void LoadFoodPotUpgradeItems();
    void SetVisible(bool isShow);
    void DisplayUpgradeButtonAndHardCurrency(bool canShow);
    /// The row of an upgrade count; none past the last.
    std::shared_ptr<game::FoodPotUpgradeItem> FoodPotUpgradeItem(int upgradeCount) const;

    const Ref<FoodPotEntity>& BoundPot() const { return _foodPotEntity; }

    /// After each upgrade bought.
    Event<> OnFoodPotUpgradedAction;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    Task<> CloseByButton();
    int UpgradeCount() const;

    Ref<Label> _upgradeCountText;
    Ref<Label> _hardCurrencyTxt;
    Ref<Label> _costPrecentageTxt;
    Ref<UIAnimationBase> _uiSlideIn;
    Ref<UIAnimationBase> _uiSlideOut;
    Ref<LocalisedText> _localisedTextDiscountText;
    Ref<Node> _upgradeButtonObject;
    Ref<Button> _closeButton;
    Ref<Node> _hardCurrencyPriceObject;
    Ref<Node> _nextUpgradeLabel;
    Ref<AsyncImage> _foodPotImage;

    Ref<IDatabaseTable<game::FoodPotUpgradeItem>> _foodPotUpgradeItem;
    std::vector<std::shared_ptr<game::FoodPotUpgradeItem>> _upgradeItemsList;
    Ref<HudUnlockerViewController> _hudUnlockerViewController;
    Ref<BackButtonProvider> _backButtonProvider;
    BackButtonRegistration _backButton;
    Ref<FoodPotEntity> _foodPotEntity;
    Ref<CurrencyManager> _currencyManager;
    Ref<IAudioController> _audioController;
    Ref<NeedMoreCashController> _needMoreCashController;
};

} // namespace game
