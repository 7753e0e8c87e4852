/*
 * Implements three light event strategies: one opens a limited shop sale for as long as its event
 * lasts, one tops up a buff until the event's end, and one has no effect beyond waiting a frame.
 * The first two read the id and end time from the calendar entry of the shared config and do
 * nothing useful without one. The sale acts at startup and is closed when the event stops, whereas
 * the buff is refreshed at each resume and left to run out.
 */
#include "game/events/SimpleEventStrategies.h"

#include "foundation/TimeManager.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/progression/BuffManager.h"
#include "game/progression/LTOManager.h"
#include "game/shop/ShopButton.h"

namespace game {

LimitedSaleEventStrategy::LimitedSaleEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)) {
    // Without a calendar entry the id stays unset; the prerequisites then fail, and ToString shows
    // empty brackets.
    if (_eventConfig->calendarConfig)
        _saleId = _eventConfig->calendarConfig->id;
}

void LimitedSaleEventStrategy::Inject(Injector& inject) {
    inject(_ltoManager, _timeManager, _shopAvailability);
}

Task<bool> LimitedSaleEventStrategy::IsEventPrerequisitesMet(CancellationToken) {
    co_return _shopAvailability->IsShopUnlocked() && _saleId && !_saleId->empty();
}

Task<bool> LimitedSaleEventStrategy::PreloadEvent(CancellationToken) {
    SanityCheck();
    co_return true;
}

// The sale is opened here and not in ResumeEvent, which is left empty.
Task<> LimitedSaleEventStrategy::StartupEvent(CancellationToken) {
    RefreshLTO();
    co_return;
}

Task<> LimitedSaleEventStrategy::ResumeEvent(CancellationToken) {
    co_return;
}

Task<> LimitedSaleEventStrategy::StopEvent(CancellationToken) {
    // The entry can be absent by now, in which case no sale is stopped.
    if (_eventConfig->calendarConfig)
        _ltoManager->StopLTO(_eventConfig->calendarConfig->id);
    co_return;
}

Task<> LimitedSaleEventStrategy::CleanupEvent(CancellationToken) {
    co_return;
}

std::string LimitedSaleEventStrategy::ToString() const {
    return "LimitedSaleEventStrategy(" + _saleId.value_or("") + ")";
}

void LimitedSaleEventStrategy::SanityCheck() {
    if (_shopAvailability->IsShopUnlocked() && _saleId && !_saleId->empty())
        return;
    const auto& calendarItem = _eventConfig->calendarConfig;
    if (calendarItem && calendarItem->endTime - _timeManager->GetCurrentTimestamp() < 1)
        _ltoManager->StopLTO(calendarItem->id);
}

void LimitedSaleEventStrategy::RefreshLTO() {
    const auto& calendarItem = _eventConfig->calendarConfig;
    if (!calendarItem)
        return;
    // The sale gets the time left, not the event's full length: with an end time of 5000 and the
    // clock at 4400 it runs for 600 seconds.
    const int64_t secondsLeft = calendarItem->endTime - _timeManager->GetCurrentTimestamp();
    // A sale that goes on after a restart lives on in the shop's own save, and is not opened again.
    if (secondsLeft > 0)
        _ltoManager->SetupLTO(*_eventConfig, secondsLeft);
}

// GetBonusID reads _eventConfig, so that member has to be declared before _bonusId: members are
// initialised in the order of their declaration.
WeekendBonusEventStrategy::WeekendBonusEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)), _bonusId(GetBonusID()) {}

void WeekendBonusEventStrategy::Inject(Injector& inject) {
    inject(_buffManager, _timeManager, _shopAvailability);
}

// Matches the whole id, case included. An unknown id yields an empty string, which RefreshBuff
// takes as nothing to apply.
std::string WeekendBonusEventStrategy::BuffIDFor(const std::string& calendarID) {
    static const std::vector<std::pair<std::string, std::string>> buffs{
        {"FAST_DECOR", "B_D"},
        {"FAST_FISH", "B_FISH"},
        {"BONUS_COIN", "B_C"},
        {"DOUBLE_XP", "B_XP"},
    };
    for (const auto& [id, buffID] : buffs)
        if (id == calendarID)
            return buffID;
    return {};
}

// Runs during construction, before injection, so it may use the config but none of the injected
// managers.
std::string WeekendBonusEventStrategy::GetBonusID() const {
    if (!_eventConfig->calendarConfig) {
        Log::Warning("Unable to find buff id for event {} - CalendarConfig is null", _eventConfig->eventID);
        return {};
    }
    return BuffIDFor(_eventConfig->calendarConfig->id);
}

Task<bool> WeekendBonusEventStrategy::IsEventPrerequisitesMet(CancellationToken) {
    co_return _shopAvailability->IsShopUnlocked();
}

Task<bool> WeekendBonusEventStrategy::PreloadEvent(CancellationToken) {
    co_return true;
}

Task<> WeekendBonusEventStrategy::StartupEvent(CancellationToken) {
    co_return;
}

Task<> WeekendBonusEventStrategy::ResumeEvent(CancellationToken) {
    RefreshBuff();
    co_return;
}

Task<> WeekendBonusEventStrategy::StopEvent(CancellationToken) {
    co_return;
}

Task<> WeekendBonusEventStrategy::CleanupEvent(CancellationToken) {
    co_return;
}

void WeekendBonusEventStrategy::RefreshBuff() {
    if (_bonusId.empty() || !_eventConfig->calendarConfig)
        return;
    // Tops the buff up so that it runs out with the event; the buff then ends by itself.
    const int64_t seconds = _eventConfig->calendarConfig->endTime - _timeManager->GetCurrentTimestamp() -
                            _buffManager->GetBuffRemainingTime(_bonusId);
    // With 7200 seconds to the event's end and 3000 left on the buff, 4200 are applied. Resuming
    // again straight away finds nothing missing and applies none, so repeated calls do not stack
    // up.
    if (seconds > 0)
        _buffManager->ApplyBuff(_bonusId, static_cast<int>(seconds));
}

// Its prerequisites are met unconditionally, and the config is merely kept.
MiniEventStrategy::MiniEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)) {}

Task<bool> MiniEventStrategy::IsEventPrerequisitesMet(CancellationToken) {
    co_return true;
}

Task<bool> MiniEventStrategy::PreloadEvent(CancellationToken) {
    co_return true;
}

// Gives up control for a frame, as the other steps of this strategy do, so the caller resumes
// later and not within the same call.
Task<> MiniEventStrategy::StartupEvent(CancellationToken) {
    co_await NextFrame();
}

Task<> MiniEventStrategy::ResumeEvent(CancellationToken) {
    co_await NextFrame();
}

Task<> MiniEventStrategy::StopEvent(CancellationToken) {
    co_await NextFrame();
}

Task<> MiniEventStrategy::CleanupEvent(CancellationToken) {
    co_await NextFrame();
}

} // namespace game
