/*
 * Moves the bar from the position it draws to the position it aims at, one frame at a time. AddXP
 * works out the whole target at once, and a single AnimateBar loop chases it, so points added
 * midway only move the goal. ManualStart must come first, since it brings both positions in line
 * with the provider. The progress label has its own small life beside this: added points show it
 * for a time, while presses and releases fade it under a shared hold token.
 */
#include "game/missions/XPLevelBar.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/ILevelProvider.h"
#include "game/hud/AsyncUtils.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

const RegisterComponent<XPLevelBar> REGISTERED;

constexpr float LEVEL_PROGRESS_FADE_SECONDS = 0.1f;

} // namespace

void XPLevelBar::Describe(Fields<XPLevelBar>& fields) {
    fields.Add("slider", &XPLevelBar::_xpBarSlider);
    fields.Add("levelLabel", &XPLevelBar::_levelLabel);
    fields.Optional("speed", &XPLevelBar::_xpPercentSpeed);
    fields.Add("progressLabel", &XPLevelBar::_levelProgressLabel);
    fields.Optional("progressDuration", &XPLevelBar::_showLevelProgressDuration);
    fields.Optional("attentionBadge", &XPLevelBar::_attentionBadge);
}

// Injection puts the player's manager in place, so a derived bar must set its own provider after
// this or it is overwritten.
void XPLevelBar::Inject(Injector& inject) {
    inject(_playerLevelManager, _localisationProvider);
    _levelProvider = &*_playerLevelManager;
}

int XPLevelBar::Required(int level) const {
    return _levelProvider->GetXPRequiredForLevel(level);
}

// Judged by the goal, so it can be true while the bar still fills through earlier levels.
bool XPLevelBar::IsTargetLevelMaxLevel() const {
    return _targetLevel >= _levelProvider->MaxLevel();
}

void XPLevelBar::ManualStart() {
    _currentLevel = _levelProvider->CurrentLevel();
    // At the top level the points are set to the full need, which draws a full bar.
    _currentXP = _levelProvider->IsMaxLevel() ? static_cast<float>(Required(_currentLevel + 1))
                                              : static_cast<float>(_levelProvider->CurrentXpThisLevel());
    _targetLevel = _currentLevel;
    _targetXP = static_cast<int>(_currentXP);
    UpdateSliderAndText(_currentLevel, _currentXP);
    ShowLevelProgressForDuration();
    ShowLevelProgress(false);
    _holdToken.emplace(CancellationSource::Linked({DestroyToken()}));
}

// Points carry over from level to level. At level 3 with 80 points, where level 4 needs 100 and
// level 5 needs 150, adding 130 gives 210; 100 are spent on level 4, and the target becomes level
// 4 with 110.
void XPLevelBar::AddXP(int xp) {
    _targetXP += xp;
    const int maxLevel = _levelProvider->MaxLevel();
    int need = Required(_targetLevel + 1);
    while (_targetLevel < maxLevel && _targetXP >= need) {
        _targetXP -= need;
        ++_targetLevel;
        if (_targetLevel < maxLevel)
            need = Required(_targetLevel + 1);
    }
    // At the top the bar stays full.
    if (_targetLevel >= maxLevel)
        _targetXP = need;
    // The running loop reads the target on each pass, so it needs no second loop beside it.
    if (_animating)
        return;
    AnimateBar().Forget();
    ShowLevelProgressForDuration();
}

Task<> XPLevelBar::AnimateBar() {
    if (_animating)
        co_return;
    const CancellationToken token = DestroyToken();
    while (_currentLevel < _targetLevel || _currentXP < static_cast<float>(_targetXP)) {
        _animating = true;
        const int need = Required(_currentLevel + 1);
        // Speed is in bars a second, not points: at speed 1 with a need of 200, a frame of 0.05
        // seconds adds 10 points.
        _currentXP += Time::Delta() * _xpPercentSpeed * static_cast<float>(need);
        // Only the last level is capped at the target; earlier ones must reach their need to be
        // crossed.
        if (_currentLevel == _targetLevel)
            _currentXP = std::min(_currentXP, static_cast<float>(_targetXP));
        UpdateSliderAndText(_currentLevel, _currentXP);
        if (_currentLevel < _targetLevel && _currentXP >= static_cast<float>(need)) {
            // The overshoot is dropped without loss, because the target already holds the exact
            // remainder. At most one level is crossed a frame, so each raises its own event.
            _currentXP = 0;
            ++_currentLevel;
            UpdateSliderAndText(_currentLevel, 0);
            OnLevelReached.Raise(_currentLevel);
        }
        co_await NextFrame(token);
    }
    // A target below the drawn points skips the loop, and the bar drops to it here at once.
    _currentXP = static_cast<float>(_targetXP);
    _currentLevel = _targetLevel;
    UpdateSliderAndText(_currentLevel, _currentXP);
    _animating = false;
}

void XPLevelBar::UpdateSliderAndText(int level, float xp) {
    _levelLabel->SetText(level >= _levelProvider->MaxLevel() ? _localisationProvider->GetString("MAX")
                                                             : std::to_string(level));
    const int need = Required(level + 1);
    _levelProgressLabel->SetText(extensions::AddCommasToNumber(static_cast<int64_t>(xp)) + "/" +
                                 extensions::AddCommasToNumber(need));
    // A provider is meant to ask for something at every level; an empty bar is the safe reading otherwise.
    const float fraction = need > 0 ? xp / static_cast<float>(need) : 0.0f;
    // The fraction is scaled to the slider's own range: 50 of 200 points on a slider with a
    // maximum of 100 sets 25.
    _xpBarSlider->SetValue(fraction * _xpBarSlider->Max());
}

void XPLevelBar::ShowLevelProgress(bool enable) {
    _levelProgressLabel->GetNode().SetActive(enable);
}

void XPLevelBar::ShowLevelProgressForDuration() {
    // A display loop that is already waiting reads this clock, so setting it back prolongs the
    // label.
    _timeLevelProgressVisible = 0;
    if (_levelProgressLabel->GetNode().IsActive())
        return;
    DisplayLevelProgress(DestroyToken()).Forget();
}

Task<> XPLevelBar::DisplayLevelProgress(CancellationToken token) {
    FadeInLevelProgress(token);
    _timeLevelProgressVisible = 0;
    while (_timeLevelProgressVisible < _showLevelProgressDuration) {
        co_await NextFrame(token);
        _timeLevelProgressVisible += Time::Delta();
    }
    FadeOutLevelProgress(token).Forget();
}

void XPLevelBar::FadeInLevelProgress(CancellationToken token) {
    Color colour = _levelProgressLabel->GetColor();
    // The label starts transparent so that it does not flash at its old opacity when its node is
    // switched on.
    colour.a = 0;
    _levelProgressLabel->SetColor(colour);
    AsyncUtils::FadeText(_levelProgressLabel, LEVEL_PROGRESS_FADE_SECONDS, 1, token).Forget();
    _levelProgressLabel->GetNode().SetActive(true);
}

Task<> XPLevelBar::FadeOutLevelProgress(CancellationToken token) {
    co_await AsyncUtils::FadeText(_levelProgressLabel, LEVEL_PROGRESS_FADE_SECONDS, 0, token);
    // Pressed again meanwhile: the label stays as the press left it.
    if (token.IsCancelled())
        co_return;
    _levelProgressLabel->GetNode().SetActive(false);
}

void XPLevelBar::OnPointerDown(const PointerEventPtr&) {
    // Cancelling the previous hold keeps the fade-out of an earlier release from hiding the label
    // during this press.
    if (_holdToken)
        _holdToken->Cancel();
    _holdToken.emplace(CancellationSource::Linked({DestroyToken()}));
    FadeInLevelProgress(_holdToken->Token());
}

void XPLevelBar::OnPointerUp(const PointerEventPtr&) {
    if (!_holdToken)
        _holdToken.emplace(CancellationSource::Linked({DestroyToken()}));
    // The release fades under the press's token, which lets the next press cancel it.
    FadeOutLevelProgress(_holdToken->Token()).Forget();
}

} // namespace game
