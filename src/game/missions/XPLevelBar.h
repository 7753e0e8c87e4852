#pragma once

#include "engine/input/PointerEvent.h"
#include "game/Prelude.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class ILevelProvider;
class PlayerLevelManager;

/// The experience bar. It draws a level provider's level and the points gathered within it, and fills
/// towards points added later at a steady number of bars a second, one level after another. Pressing it
/// shows the points over what the next level needs.
class XPLevelBar : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Fields<XPLevelBar>& fields);

    /// Draws the provider as it is, without animation.
    void ManualStart();
    /// The provider holds the points already; the bar catches up.
    void AddXP(int xp);
    /// Draws a level and points at once, leaving the animation's goal alone.
    void UpdateSliderAndText(int level, float xp);
    void ShowLevelProgress(bool enable);
    /// Shows the progress label for a while, or longer if it shows already.
    void ShowLevelProgressForDuration();

    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;

    bool IsTargetLevelMaxLevel() const;
    int TargetLevel() const { return _targetLevel; }
    int TargetXP() const { return _targetXP; }
    int CurrentLevel() const { return _currentLevel; }
    float CurrentXP() const { return _currentXP; }
    bool IsAnimating() const { return _animating; }

    /// Raised as the bar crosses into each next level.
    Event<int> OnLevelReached;

protected:
    void Inject(Injector& inject) override;
    /// For a bar that reads another provider; set before `ManualStart`.
    void SetLevelProvider(ILevelProvider* levelProvider) { _levelProvider = levelProvider; }

    Ref<Node> _attentionBadge;

private:
    Task<> AnimateBar();
    Task<> DisplayLevelProgress(CancellationToken token);
    void FadeInLevelProgress(CancellationToken token);
    Task<> FadeOutLevelProgress(CancellationToken token);
    int Required(int level) const;

    Ref<Slider> _xpBarSlider;
    Ref<Label> _levelLabel;
    float _xpPercentSpeed = 1;
    Ref<Label> _levelProgressLabel;
    float _showLevelProgressDuration = 2;

    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<ILocalisationProvider> _localisationProvider;
    /// The player's level manager unless a derived bar sets another. Lives as long as the game's services.
    ILevelProvider* _levelProvider = nullptr;

    float _currentXP = 0;
    int _currentLevel = 0;
    int _targetXP = 0;
    int _targetLevel = 0;
    bool _animating = false;
    float _timeLevelProgressVisible = 0;
    std::optional<CancellationSource> _holdToken;
};

} // namespace game
