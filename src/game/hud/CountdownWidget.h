#pragma once

#include "game/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {
class ILocalisationProvider;
}

namespace game {

/// How a countdown is written.
enum class CountingTypes { Short = 0, Translated = 1, TranslatedMedium = 2 };

/// The small timer text of panels, tips, counting icons and event screens. Its owner gives it a function of
/// the seconds left; it asks once per interval of real time, and calls its time-up action once when the time
/// has run out, after which it rests until the next `Init`.
class CountdownWidget final : public Component {
public:
    static void Describe(Fields<CountdownWidget>& fields);

    void Init(std::function<int()> getSecFunc, std::function<void()> onTimeUpAction, bool cleanWhenDisable,
              CountingTypes countingType, int maxDigits);
    /// Also with no function.
    bool IsCountdownExpired() const { return !_getSecFunc || _getSecFunc() < 1; }
    const std::string& Text() const { return _text; }

    /// Called once when the time has run out. `Init` replaces whatever it held.
    Event<> OnTimeUpAction;

private:
    void Inject(Injector& inject) override { inject(_localisationProvider); }
    void Update() override;
    void OnDisable() override;
    void UpdateText();

    Ref<Label> _textMesh;
    std::string _textLocalisationKey;
    bool _customTextColor = false;
    Color _textColor = Color::White();
    bool _hasTimeUpText = false;
    std::string _timeUpText;
    float _intervalSeconds = 1;

    Ref<ILocalisationProvider> _localisationProvider;
    std::function<int()> _getSecFunc;
    bool _cleanWhenDisable = false;
    CountingTypes _countingType = CountingTypes::Short;
    int _maxDigits = 0;
    double _lastCheckTime = 0;
    std::string _localisedTimeUpText;
    std::vector<std::string> _timeTexts;
    std::string _text;
};

} // namespace game
