#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Factory.h"
#include "game/Prelude.h"

namespace engine {
class Animator;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
}

namespace game {

class AquapediaSpeciesNotificationCardPool;
class CollectionManager;
class EggSlotEntityPool;
class FishEntity;
class FishEntityPool;
class MapViewController;
class ProgressBar;

/// The card that a release puts up on the HUD: the species' picture, its releases towards the next
/// milestone, and a backing for the milestones reached, which cross-fades when the release reached one.
/// It waits while a full-screen screen covers the pond, stays a few seconds and goes.
class AquapediaSpeciesNotificationCard final : public Component {
public:
    static constexpr char SHOW[] = "Show";
    static constexpr char HIDE[] = "Hide";

    static void Describe(Fields<AquapediaSpeciesNotificationCard>& fields);

    const std::string& ShowingSpeciesID() const { return _showingSpeciesID; }
    /// Starts the show, which ends with `onFinish` unless the card is destroyed first.
    void Show(std::string species, std::function<void()> onFinish);
    void UpdateReleaseProgress(const std::string& speciesID, bool animateProgress);
    SpritePtr GetBackingForStage(int stage) const;
    Task<> FadeToNewBackingImageAsync(SpritePtr originalImage, SpritePtr newImage, float transitionDuration,
                                      CancellationToken token);

private:
    void Inject(Injector& inject) override;
    void OnEnable() override { _hasBeenDisabled = false; }
    void OnDisable() override;
    Task<> Display(std::string speciesID, std::function<void()> onFinish);

    Ref<Animator> _showAnimator;
    Ref<AsyncImage> _speciesImage;
    Ref<ProgressBar> _releaseMilestoneProgressBar;
    Ref<Label> _releaseCountText;
    Ref<Image> _backingImage;
    Ref<Image> _fadingBackingImage;
    float _backingCrossfadeDuration = 1;
    float _showTime = 3;
    std::string addressableBasePathName = "Aquapedia_Image_{0}";
    std::vector<SpritePtr> _stageBackings;
    Ref<CollectionManager> _collectionManager;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<MapViewController> _mapViewController;
    std::string _showingSpeciesID;
    float _displayTimer = 0;
    bool _hasBeenDisabled = false;
};

/// The cards of releases, made as needed and kept for the next.
class AquapediaSpeciesNotificationCardPool final : public Object {
public:
    static constexpr int DEFAULT_CAPACITY = 10;
    static constexpr int MAX_SIZE = 10000;

    explicit AquapediaSpeciesNotificationCardPool(Template<AquapediaSpeciesNotificationCard> card)
        : _card(std::move(card)) {}

    /// An active card, under `parent`.
    Ref<AquapediaSpeciesNotificationCard> Create(const Ref<Node>& parent);
    /// Throws for a card that is back already; one beyond the limit is destroyed.
    void ReleaseCard(const Ref<AquapediaSpeciesNotificationCard>& notification);
    void Cleanup();

private:
    Template<AquapediaSpeciesNotificationCard> _card;
    std::vector<Ref<AquapediaSpeciesNotificationCard>> _idle;
};

/// Hears each release and puts up its card, the newest on top, at the place that the scene marks.
class AquapediaSpeciesNotification final : public Component {
public:
    static void Describe(Fields<AquapediaSpeciesNotification>& fields);

private:
    void Inject(Injector& inject) override;
    void Start() override;
    void OnDestroy() override;
    void OnSpeciesReleased(const Ref<FishEntity>& fish);

    Ref<AquapediaSpeciesNotificationCardPool> _aquapediaSpeciesNotificationCardPool;
    Ref<Node> _placeholderCard;
    Vec2 _startingPosition{};
};

} // namespace game
