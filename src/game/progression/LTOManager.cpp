/*
 * Keeps the running offers in the save as a map from event id to end time, and builds the HUD
 * icons from that map. Starting and stopping an offer update the map and the shop's pack together,
 * then raise `OnLTOChanged`. An icon whose time is up stops its own offer, and a tapped one opens
 * the shop.
 */
#include "game/progression/LTOManager.h"

#include "foundation/TimeManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPackManager.h"

namespace game {
namespace {

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

Task<> LTOManager::ManualStart(CancellationToken token) {
    _gameData->shopData.CleanExpireLTO(_timeManager->GetCurrentTimestamp());
    _atlas.Hold(co_await LoadRequiredAtlas(_assetLoader, LTO_ATLAS_NAME, token));
    // Created only once the atlas has loaded. Until then, and after `Cleanup`, a tap on an icon
    // does nothing.
    _tokenSource.emplace();
}

void LTOManager::Cleanup() {
    _atlas.Release();
    if (_tokenSource)
        _tokenSource->Cancel();
    _tokenSource.reset();
}

void LTOManager::SetupLTO(const PlayerEventConfig& eventConfig, int64_t) {
    auto& offers = _gameData->shopData.activeLTOs;
    // Must be asked before the end time is stored, because storing it adds the key and the pack
    // would never be set up.
    if (!offers.contains(eventConfig.eventID) && _shopPackManager)
        _shopPackManager->SetupLimitedTimeShopPack(eventConfig.eventID, eventConfig);
    offers[eventConfig.eventID] = eventConfig.calendarConfig ? eventConfig.calendarConfig->endTime : 0;
    OnLTOChanged.Raise();
}

void LTOManager::StopLTO(const std::string& ltoID) {
    _gameData->shopData.StopLTO(ltoID);
    if (_shopPackManager)
        _shopPackManager->RemoveLimitedTimeShopPack(ltoID);
    OnLTOChanged.Raise();
}

int64_t LTOManager::GetEndTimeForLTO(const std::string& ltoID) const {
    return _gameData->shopData.activeLTOs.ValueOr(ltoID, -1);
}

std::vector<CountingIconData> LTOManager::GetLTOIconData() {
    std::vector<std::pair<std::string, int64_t>> offers(_gameData->shopData.activeLTOs.begin(),
                                                        _gameData->shopData.activeLTOs.end());
    // Ends of 300, 900 and 500 come out as 900, 500, 300. Offers with equal ends keep the map's
    // order.
    std::ranges::stable_sort(offers, std::greater{}, &std::pair<std::string, int64_t>::second);
    std::vector<CountingIconData> icons;
    const Ref<LTOManager> self(this);
    for (const auto& [ltoID, endTime] : offers) {
        CountingIconData& icon = icons.emplace_back();
        icon.ID = ltoID;
        icon.CenterText = _localisation->GetString("SALE");
        icon.IconSprite = _atlas.GetSprite(LTO_ICON_NAME);
        icon.CountdownFunc = [self, endTime] {
            // Works from the end time captured when the icon was built, so a changed end shows
            // only on icons built afterwards.
            return self ? ClampToInt(endTime - self->_timeManager->GetCurrentTimestamp()) : 0;
        };
        icon.OnTappedAction = WhileAlive(this, [this](const CountingIconData&) {
            if (_tokenSource)
                OpenShopAtLimitedOffers(_tokenSource->Token()).Forget();
        });
        icon.OnTimeupAction = WhileAlive(this, [this](const CountingIconData& data) { StopLTO(data.ID); });
    }
    return icons;
}

Task<> LTOManager::OpenShopAtLimitedOffers(CancellationToken token) {
    if (!_shopMenuController)
        co_return;
    co_await _shopMenuController->ShowUI(token);
    // Waits for the menu to be shown before scrolling in it.
    _shopMenuController->ScrollToFirstPackOfType("LIMITED");
}

} // namespace game
