#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
}

namespace game {

class AbilityStrategy;
class AbilityStrategyFactory;
class CombinedDecorYieldDisplay;
class DecorCursorManager;
class DecorManager;
class DecorMenuController;
class DecorStatsItem;
enum class DecorMenuContext;
struct EntityBucketDecorData;

/// The count on a card.
class SpeciesCountBadge final : public Component {
public:
    static void Describe(Fields<SpeciesCountBadge>& fields);

    int Count() const { return _speciesCount; }
    void IncrementSpeciesCount();
    /// Never below 1.
    void DecrementSpeciesCount();
    bool HasMultiple() const { return _speciesCount > 1; }
    void UpdateTextDisplay();

private:
    Ref<Label> _speciesCountText;
    int _speciesCount = 1;
};

/// A decoration's level, and how far its fusion points have come towards the next.
class DecorLevelInfo final : public Component {
public:
    static void Describe(Fields<DecorLevelInfo>& fields);

    void UpdateInfo(std::shared_ptr<EntityBucketDecorData> decorData,
                    std::shared_ptr<DecorStatsItem> staticDecorData);
    void RefreshDisplay();

private:
    void SetupRarityElements();
    void UpdateLevelBadgeText();
    void UpdateProgressBar();

    Ref<Node> _uncommonBadgeImage;
    Ref<Node> _rareBadgeImage;
    Ref<Label> _levelText;
    Ref<Node> _progressBar;
    Ref<Image> _progressFill;
    Ref<Node> _upgradeTextContainer;
    Ref<Label> _upgradeAmountText;
    Ref<Node> _maxLevelBanner;
    std::shared_ptr<EntityBucketDecorData> _cachedDecorData;
    std::shared_ptr<DecorStatsItem> _cachedStaticDecorData;
};

/// The fusion points that a decoration gives when another consumes it. While placing it fades away.
class FusionIndicator final : public Component {
public:
    static void Describe(Fields<FusionIndicator>& fields);

    void Setup(const DecorStatsItem& staticDecorData, DecorMenuContext menuContext);
    void KillFadeSequence();
    /// "+5", "-5" or "0".
    static std::string FusionText(int fusionXPGiven);

private:
    void OnEnable() override;
    void OnDisable() override { KillFadeSequence(); }
    Task<> FadeOut(CancellationToken token);

    Ref<Label> _fusionPoints;
    bool _shouldDisplayFusionPoints = false;
    bool _shouldPersistDisplay = false;
    std::optional<CancellationSource> _fade;
};

/// One stored decoration in the decorate menu. Touching it starts a drag of the decoration.
class DecorCardDisplay final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Fields<DecorCardDisplay>& fields);

    /// The record, before injection.
    void Construct(std::shared_ptr<EntityBucketDecorData> decorData) { _decorData = std::move(decorData); }
    const std::shared_ptr<EntityBucketDecorData>& DecorData() const { return _decorData; }
    const Ref<SpeciesCountBadge>& GetSpeciesCountBadge() const { return _speciesCountBadge; }
    bool IsNew() const;
    bool IsPictureShown() const;

    Task<> SetupAsync();
    void UpdateYieldDisplayInfo();
    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowPicture(bool shown);

    Ref<AsyncImage> _heroAsyncImage;
    Ref<Node> _newBadge;
    Ref<SpeciesCountBadge> _speciesCountBadge;
    Ref<DecorLevelInfo> _levelInfo;
    Ref<CombinedDecorYieldDisplay> _combinedDecorYieldDisplay;
    Ref<FusionIndicator> _fusionIndicator;
    Ref<Image> _background;
    /// A faint copy of the picture, shown in its place while the decoration is carried out of the card, so
    /// that the card does not stand blank.
    Ref<Image> _ghost;
    SpritePtr _regularBackgroundSprite;
    SpritePtr _rareOrEpicBackgroundSprite;
    SpritePtr _activeEventBackgroundSprite;
    Ref<Label> _abilityNameTxt;
    Ref<Node> _abilityNameGameObject;

    Ref<IDatabaseTable<DecorStatsItem>> _decorStatsDatabaseTable;
    Ref<AbilityStrategyFactory> _abilityStrategyFactory;
    Ref<DecorCursorManager> _decorCursorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<DecorManager> _decorManager;
    std::shared_ptr<EntityBucketDecorData> _decorData;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
    std::shared_ptr<AbilityStrategy> _abilityStrategy;
    bool _wasShown = false;
    bool _pickedUp = false;
    bool _countLowered = false;
};

} // namespace game
