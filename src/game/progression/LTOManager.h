#pragma once

#include "game/progression/CountingIconData.h"
#include "game/progression/HeldAtlas.h"

namespace foundation {
class AssetLoader;
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

class PeloraGameData;
class PlayerEventConfig;
class ShopPackManager;
class ShopMenuController;

/// The limited-time offers that sales open in the shop. An offer takes the id of its event and ends with
/// the event's calendar entry; while it runs, the HUD counts it down, and a tap opens the shop at it.
class LTOManager final : public Object {
public:
    static constexpr char LTO_ATLAS_NAME[] = "ShopPackUISprites";
    static constexpr char LTO_ICON_NAME[] = "LTO_Badge";

    /// Forgets the offers that ended while the game was closed. Fails without the offers' pictures.
    Task<> ManualStart(CancellationToken token);
    /// Also for a manager that was never started.
    void Cleanup();

    /// Opens the offer of a sale, once; its end is stored again each time.
    void SetupLTO(const PlayerEventConfig& eventConfig, int64_t secondsLeft);
    /// Also for an offer that is not running.
    void StopLTO(const std::string& ltoID);
    /// -1 for an offer that is not running.
    int64_t GetEndTimeForLTO(const std::string& ltoID) const;
    /// The offer that ends last comes first.
    std::vector<CountingIconData> GetLTOIconData();

    Event<> OnLTOChanged;

private:
    void Inject(Injector& inject) override {
        inject(_timeManager, _assetLoader, _gameData, _localisation);
        // The offers' own tests run without a shop.
        inject.Optional(_shopPackManager);
        inject.Optional(_shopMenuController);
    }
    Task<> OpenShopAtLimitedOffers(CancellationToken token);

    Ref<TimeManager> _timeManager;
    Ref<AssetLoader> _assetLoader;
    Ref<PeloraGameData> _gameData;
    Ref<ILocalisationProvider> _localisation;
    Ref<ShopPackManager> _shopPackManager;
    Ref<ShopMenuController> _shopMenuController;

    HeldAtlas _atlas;
    std::optional<CancellationSource> _tokenSource;
};

} // namespace game
