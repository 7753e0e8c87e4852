/*
 * Writes a countdown into a label and reports when it has run out. Init stores the function that
 * gives the seconds left and writes the first text at once; Update then repeats UpdateText at the
 * set interval. A negative number of seconds ends the countdown: the action is raised, and both it
 * and the function are dropped, which makes later updates return early.
 */
#include "game/hud/CountdownWidget.h"

#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/hud/SharedWidgets.h"

namespace game {
namespace {

const RegisterComponent<CountdownWidget> REGISTERED;

} // namespace

void CountdownWidget::Describe(Fields<CountdownWidget>& fields) {
    fields.Add("text", &CountdownWidget::_textMesh);
    fields.Optional("textKey", &CountdownWidget::_textLocalisationKey);
    fields.Optional("customTextColor", &CountdownWidget::_customTextColor);
    fields.Optional("textColor", &CountdownWidget::_textColor);
    fields.Optional("hasTimeUpText", &CountdownWidget::_hasTimeUpText);
    fields.Optional("timeUpText", &CountdownWidget::_timeUpText);
    fields.Optional("interval", &CountdownWidget::_intervalSeconds);
}

void CountdownWidget::Init(std::function<int()> getSecFunc, std::function<void()> onTimeUpAction,
                           bool cleanWhenDisable, CountingTypes countingType, int maxDigits) {
    _getSecFunc = std::move(getSecFunc);
    // Cleared even when no new action is given, so an action from an earlier countdown cannot fire
    // for this one.
    OnTimeUpAction.Clear();
    if (onTimeUpAction)
        OnTimeUpAction.Add(this, std::move(onTimeUpAction));
    _cleanWhenDisable = cleanWhenDisable;
    _countingType = countingType;
    _maxDigits = maxDigits;
    // The time-up text is looked up here and kept, so UpdateText uses the wording from the time of
    // `Init`.
    if (_hasTimeUpText)
        _localisedTimeUpText = _localisationProvider->GetString(_timeUpText);
    if (countingType == CountingTypes::Translated) {
        // The sheet's words bring their own blank; the units are joined by one.
        _timeTexts = _localisationProvider->GetShortTimeSpanStrings();
        for (std::string& word : _timeTexts)
            while (!word.empty() && word.back() == ' ')
                word.pop_back();
    }
    // A function that is already below 0 raises the action from here, before `Init` returns.
    UpdateText();
}

void CountdownWidget::Update() {
    const double now = Time::SinceStartup();
    // With an interval of 1 and a last check at 10.0, the next one comes on the first frame at
    // 11.0 or later.
    if (now < _lastCheckTime + _intervalSeconds)
        return;
    _lastCheckTime = now;
    UpdateText();
}

void CountdownWidget::OnDisable() {
    // The label keeps its last text, and the action will not be raised, since UpdateText stops
    // without a function.
    if (_cleanWhenDisable)
        _getSecFunc = {};
}

void CountdownWidget::UpdateText() {
    if (!_getSecFunc)
        return;
    const int seconds = _getSecFunc();
    std::string text;
    // 0 is still written as a time and the end comes below it, whereas IsCountdownExpired is
    // already true at 0.
    if (seconds >= 0) {
        const TimeSpan span = TimeSpan::FromSeconds(seconds);
        switch (_countingType) {
        case CountingTypes::TranslatedMedium:
            text = _localisationProvider->TimeSpanToLocalisedMediumString(span, false, false);
            break;
        case CountingTypes::Translated:
            text = extensions::FormatTimeStringWithDigits(span, _timeTexts, _maxDigits, " ", true);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            break;
        case CountingTypes::Short: text = extensions::ToShortString(span); break;
        }
    } else {
        // Chosen before the action runs and written to the label after it, so this text replaces
        // what the action may have put there.
        text = _hasTimeUpText ? _localisedTimeUpText : std::string();
        // The action runs first: an `Init` from inside it is dropped with the rest.
        OnTimeUpAction.Raise();
        OnTimeUpAction.Clear();
        _getSecFunc = {};
    }
    // The time goes into the keyed sentence as its parameter. The time-up text takes the same
    // path, even when it is empty.
    if (!_textLocalisationKey.empty())
        text = _localisationProvider->GetString(_textLocalisationKey, {text});
    // The colour is wrapped round the finished sentence, so `Text()` returns the tags as well.
    if (_customTextColor)
        text = "<color=#" + HexRGB(_textColor) + ">" + text + "</color>";
    _text = text;
    if (_textMesh) {
        _textMesh->SetText(text);
        // Comes after SetText, so that the layout is worked out with the new text.
        RebuildLayout(_textMesh->GetNode());
    }
}

} // namespace game
