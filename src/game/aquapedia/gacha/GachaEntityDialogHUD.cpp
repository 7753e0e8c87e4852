/*
 * Puts one of the crab's lines on screen and then fades it out. UpdateGachaPopupMessage drives it
 * all: it picks a key for the situation from a fixed table, makes the bubble visible, sets the
 * text and starts FadeOut without waiting for it. The cancellation source ties successive messages
 * together, since each new one cancels the fade still pending from the one before.
 */
#include "game/aquapedia/gacha/GachaEntityDialogHUD.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/localisation/LocalisedText.h"

namespace game {
namespace {

const RegisterComponent<GachaEntityDialogHUD> REGISTERED;

// Keys count from 1 up to and including the count: a count of 3 gives the stem followed by 1, 2
// and 3.
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i)
        keys.push_back(fmt::format("{}{}", stem, i));
    return keys;
}

} // namespace

void GachaEntityDialogHUD::Describe(Fields<GachaEntityDialogHUD>& fields) {
    fields.Add("canvasGroup", &GachaEntityDialogHUD::_canvasGroup);
    fields.Add("text", &GachaEntityDialogHUD::_localisedText);
    fields.Optional("fadeOutDelay", &GachaEntityDialogHUD::_fadeOutDelay);
}

const std::map<GachaDialogStatsItemFlag, std::vector<std::string>>&
GachaEntityDialogHUD::LOCALIZATION_LIST() {
    using enum GachaDialogStatsItemFlag;
    static const std::map<GachaDialogStatsItemFlag, std::vector<std::string>> lines = {
        {HaveTickets, Numbered("GACHA_DIALOGUE_TICKETS_", 5)},
        {HaveNoTickets, Numbered("GACHA_DIALOGUE_NO_TICKETS_", 6)},
        {FirstTap, Numbered("GACHA_DIALOGUE_FIRST_TAP_", 1)},
        {StartDigPrem, Numbered("GACHA_DIALOGUE_START_DIG_PREMIUM_", 3)},
        {StartDigNorm, Numbered("GACHA_DIALOGUE_START_DIG_", 3)},
        {BuyTickets, Numbered("GACHA_DIALOGUE_BUY_TICKET_", 3)},
        {EndDig_common, {"GACHA_DIALOGUE_END_DIG_1"}},
        {EndDig_uncommon, {"GACHA_DIALOGUE_END_DIG_2"}},
        {EndDig_rare, {"GACHA_DIALOGUE_END_DIG_3"}},
    };
    return lines;
}

std::string GachaEntityDialogHUD::GetRandomDialogStatItem(GachaDialogStatsItemFlag flag) {
    const auto found = LOCALIZATION_LIST().find(flag);
    if (found == LOCALIZATION_LIST().end())
        throw std::out_of_range(
            fmt::format("The crab has no lines for situation {}", static_cast<int>(flag)));
    return found->second[Random::Index(found->second.size())];
}

void GachaEntityDialogHUD::UpdateGachaPopupMessage(GachaDialogStatsItemFlag flag) {
    // The key is picked first, so a situation without lines throws before the bubble or the last
    // key changes.
    _saidKey = GetRandomDialogStatItem(flag);
    Reset();
    _localisedText->SetKeyAndUpdate(_saidKey);
    // An earlier fade left running would dim and hide the new line before its time was up.
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    _cancellationTokenSource.emplace();
    FadeOut(_cancellationTokenSource->Token()).Forget();
}

void GachaEntityDialogHUD::Reset() {
    _canvasGroup->SetAlpha(ALPHA);
    GetNode().SetActive(true);
}

Task<> GachaEntityDialogHUD::FadeOut(CancellationToken token) {
    // The destroy token is linked in so that the wait also ends with the component.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    co_await Delay(SECS, linked.Token());
    // _fadeOutDelay is the length of the fade, not a wait before it: at the default 0.5 the node
    // goes inactive about 5.5 seconds after the line appears.
    co_await Tweens::Fade(_canvasGroup, 0, _fadeOutDelay).With(Ease::Linear).Until(linked.Token()).AsTask();
    GetNode().SetActive(false);
}

} // namespace game
