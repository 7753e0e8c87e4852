/*
 * Shows a card with a species' release progress whenever a fish of it is released. The
 * notification listens for the release message, takes a card from the pool, places it and starts
 * its display. The card loads its picture, waits until it can be seen, fills in its numbers, stays
 * for its show time and hides; its finish callback then returns it to the pool. _displayTimer is
 * shared between the display loop and the methods that prolong or cut short the showing.
 */
#include "game/aquapedia/notifications/AquapediaSpeciesNotification.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/AsyncUtils.h"
#include "game/hud/SharedWidgets.h"
#include "game/progression/CollectionManager.h"
#include "game/shell/map/MapView.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

/// Binds the pool of the release cards, for the HUD that shows them.
class AquapediaSpeciesNotificationInstaller final : public Installer {
public:
    static void Describe(Fields<AquapediaSpeciesNotificationInstaller>& fields) {
        fields.Add("card", &AquapediaSpeciesNotificationInstaller::_card);
    }

    // One pool is made from the card template and bound as an instance, so those who inject it
    // share the same idle cards.
    void InstallBindings(Context& context) override {
        context.BindInstance(std::make_shared<AquapediaSpeciesNotificationCardPool>(_card));
    }

private:
    Template<AquapediaSpeciesNotificationCard> _card;
};

const RegisterComponent<AquapediaSpeciesNotificationCard, AquapediaSpeciesNotification,
                        AquapediaSpeciesNotificationInstaller>
    REGISTERED;

} // namespace

void AquapediaSpeciesNotificationCard::Describe(Fields<AquapediaSpeciesNotificationCard>& fields) {
    fields.Add("animator", &AquapediaSpeciesNotificationCard::_showAnimator);
    fields.Add("picture", &AquapediaSpeciesNotificationCard::_speciesImage);
    fields.Add("bar", &AquapediaSpeciesNotificationCard::_releaseMilestoneProgressBar);
    fields.Add("count", &AquapediaSpeciesNotificationCard::_releaseCountText);
    fields.Add("backing", &AquapediaSpeciesNotificationCard::_backingImage);
    fields.Add("fadingBacking", &AquapediaSpeciesNotificationCard::_fadingBackingImage);
    fields.Optional("crossfadeDuration", &AquapediaSpeciesNotificationCard::_backingCrossfadeDuration);
    fields.Optional("showTime", &AquapediaSpeciesNotificationCard::_showTime);
    fields.Optional("pictureName", &AquapediaSpeciesNotificationCard::addressableBasePathName);
    fields.Add("stageBackings", &AquapediaSpeciesNotificationCard::_stageBackings);
}

void AquapediaSpeciesNotificationCard::Inject(Injector& inject) {
    inject(_collectionManager, _fishEntityPool, _eggSlotEntityPool);
    inject.Optional(_mapViewController);
}

// Cuts a showing short. With the timer at _showTime, the loop in Display ends as soon as a frame
// adds some time, and the flag ends the wait for the hiding animation.
void AquapediaSpeciesNotificationCard::OnDisable() {
    _hasBeenDisabled = true;
    _displayTimer = _showTime;
}

void AquapediaSpeciesNotificationCard::Show(std::string species, std::function<void()> onFinish) {
    Display(std::move(species), std::move(onFinish)).Forget();
}

// Runs a card's whole showing, from picture to callback. The picture is loaded first, so the card
// does not appear with the one from its previous use.
Task<> AquapediaSpeciesNotificationCard::Display(std::string speciesID, std::function<void()> onFinish) {
    const CancellationToken token = DestroyToken();
    _showingSpeciesID = speciesID;
    // The sprite's name is a pattern held in a field, with the species' id put in its placeholder;
    // fmt::runtime is needed because the pattern is not known at compile time.
    co_await _speciesImage->LoadSpriteFromAtlasAsync(
        _collectionManager->GetSetFromSpeciesID(speciesID),
        fmt::format(fmt::runtime(addressableBasePathName), speciesID), token);
    GetNode().SetActive(true);
    // Triggering the animation must wait for the animator to be ready, and the show time does not
    // run while the map covers the screen.
    while (!_showAnimator->IsInitialised() || (_mapViewController && _mapViewController->MapObscured()) ||
           _hasBeenDisabled)
        co_await NextFrame(token);
    // Filled before the show trigger, so the card comes into view with its numbers in place.
    UpdateReleaseProgress(speciesID, false);
    _showAnimator->SetTrigger(SHOW);
    _displayTimer = 0;
    while (_displayTimer <= _showTime) {
        co_await NextFrame(token);
        _displayTimer += Time::Delta();
    }
    _showAnimator->SetTrigger(HIDE);
    _showingSpeciesID.clear();
    // Lets the animation reach its end, at a normalised time of 1, before the card is switched
    // off.
    while (_showAnimator->NormalisedTime() < 1 && !_hasBeenDisabled)
        co_await NextFrame(token);
    GetNode().SetActive(false);
    if (onFinish)
        onFinish();
}

// Stages outside the list use its nearest end: with three backings, stage -1 gives the first and
// stage 5 the last. The milestone branch below relies on this, as it asks for stage - 1 even at
// stage 0. An empty list gives null.
SpritePtr AquapediaSpeciesNotificationCard::GetBackingForStage(int stage) const {
    if (_stageBackings.empty())
        return nullptr;
    return _stageBackings[static_cast<size_t>(
        std::clamp(stage, 0, static_cast<int>(_stageBackings.size()) - 1))];
}

// Draws the bar, count and backing from the species' current figures. With 3 released, 2 fish or
// eggs in the pond and a goal of 10, the bar fills to 0.3, its incoming part to 0.5, and the text
// reads "3/10".
void AquapediaSpeciesNotificationCard::UpdateReleaseProgress(const std::string& speciesID,
                                                             bool animateProgress) {
    const int stage = _collectionManager->GetCurrentMilestoneForSpecies(speciesID);
    const int released = _collectionManager->GetCurrentMilestoneReleaseCount(speciesID);
    const int goal = _collectionManager->GetCurrentMilestoneGoal(speciesID);
    const int inPond =
        _fishEntityPool->GetInSceneFishCount(speciesID) + _eggSlotEntityPool->GetInSceneEggCount(speciesID);
    // From stage 2 on, the bar is shown only while the count stands at nought, as when a milestone
    // has just been reached; at stage 2 with 1 released it is hidden.
    _releaseMilestoneProgressBar->GetNode().SetActive(stage < 2 || released < 1);
    // A goal of nought fills the bar rather than divide by it.
    const float share = goal > 0 ? 1.0f / static_cast<float>(goal) : 1.0f;
    _releaseMilestoneProgressBar->SetIncommingFill(static_cast<float>(released + inPond) * share);
    // A count of nought, or one at or past the goal, is taken as a milestone reached and goes to
    // the other branch.
    if (released != 0 && released < goal) {
        _backingImage->SetSprite(GetBackingForStage(stage));
        _releaseMilestoneProgressBar->SetFill(static_cast<float>(released) * share, animateProgress);
        _releaseCountText->SetText(fmt::format("{}/{}", released, goal));
    } else {
        // This release reached a milestone.
        FadeToNewBackingImageAsync(GetBackingForStage(stage - 1), GetBackingForStage(stage),
                                   _backingCrossfadeDuration, DestroyToken())
            .Forget();
        // The current goal already belongs to the next milestone, so the finished one is shown
        // from the previous goal: a goal of 10 reads "10/10" over a full bar.
        const int previous = _collectionManager->GetPreviousMilestoneGoal(speciesID);
        _releaseMilestoneProgressBar->SetFill(1, animateProgress);
        _releaseCountText->SetText(fmt::format("{}/{}", previous, previous));
    }
    // Restarts the show time, so an update to a card already on screen keeps it up for the full
    // time again.
    _displayTimer = 0;
}

// Crossfades by putting the new backing in place at full alpha and fading out the old one, held in
// a second image. Both alphas are reset first, since an earlier fade leaves the second image
// transparent.
Task<> AquapediaSpeciesNotificationCard::FadeToNewBackingImageAsync(SpritePtr originalImage,
                                                                    SpritePtr newImage,
                                                                    float transitionDuration,
                                                                    CancellationToken token) {
    _fadingBackingImage->SetSprite(originalImage);
    _backingImage->SetSprite(newImage);
    _fadingBackingImage->SetAlpha(1);
    _backingImage->SetAlpha(1);
    token.ThrowIfCancelled();
    co_await AsyncUtils::FadeImage(_fadingBackingImage, transitionDuration, 0, token);
    _backingImage->SetSprite(newImage);
}

// Hands out an idle card, the last returned first, or makes a new one when none is left. The
// number of cards in use at once is not limited here.
Ref<AquapediaSpeciesNotificationCard> AquapediaSpeciesNotificationCardPool::Create(const Ref<Node>& parent) {
    // An idle card may have been destroyed along with its parent node, so dead references are
    // dropped before one is picked.
    std::erase_if(_idle, [](const auto& card) { return !card; });
    Ref<AquapediaSpeciesNotificationCard> card;
    if (_idle.empty()) {
        card = _card.InstantiateFrom(*OwningContext(), parent);
    } else {
        card = _idle.back();
        _idle.pop_back();
        card->GetNode().SetParent(parent);
    }
    card->GetNode().SetActive(true);
    return card;
}

// Takes a card back, switched off. A card already idle is refused with std::logic_error, because a
// second entry would let Create hand the same card to two releases.
void AquapediaSpeciesNotificationCardPool::ReleaseCard(
    const Ref<AquapediaSpeciesNotificationCard>& notification) {
    if (std::ranges::find(_idle, notification) != _idle.end())
        throw std::logic_error("A release card went back to its pool twice");
    notification->GetNode().SetActive(false);
    // Keeps at most MAX_SIZE cards idle; one that comes back to a full pool is destroyed.
    if (std::ssize(_idle) >= MAX_SIZE) {
        notification->GetNode().Destroy();
        return;
    }
    _idle.push_back(notification);
}

// Destroys the idle cards; those still showing are not in the list and are left alone.
void AquapediaSpeciesNotificationCardPool::Cleanup() {
    for (const auto& card : _idle)
        if (card)
            card->GetNode().Destroy();
    _idle.clear();
}

void AquapediaSpeciesNotification::Describe(Fields<AquapediaSpeciesNotification>& fields) {
    fields.Add("placeholder", &AquapediaSpeciesNotification::_placeholderCard);
}

void AquapediaSpeciesNotification::Inject(Injector& inject) {
    inject(_aquapediaSpeciesNotificationCardPool);
}

void AquapediaSpeciesNotification::Start() {
    // Read before the children are destroyed, because the placeholder may be one of them. New
    // cards are placed at this position.
    _startingPosition = _placeholderCard->LocalPosition();
    GetNode().DestroyChildren();
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this,
                        &AquapediaSpeciesNotification::OnSpeciesReleased);
}

// Undoes the Listen in Start with the same id, object and method, so no message reaches a
// destroyed component.
void AquapediaSpeciesNotification::OnDestroy() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this,
                          &AquapediaSpeciesNotification::OnSpeciesReleased);
}

// Gives each release a card of its own, so several can be up at once, the newest placed last among
// its siblings.
void AquapediaSpeciesNotification::OnSpeciesReleased(const Ref<FishEntity>& fish) {
    const Ref<AquapediaSpeciesNotificationCard> card =
        _aquapediaSpeciesNotificationCardPool->Create(&GetNode());
    card->GetNode().SetLocalPosition(_startingPosition);
    card->GetNode().SetAsLastSibling();
    const Ref<AquapediaSpeciesNotificationCardPool> pool = _aquapediaSpeciesNotificationCardPool;
    const Ref<AquapediaSpeciesNotificationCard> shown = card;
    // The callback holds the pool and card by value and not this component, so it can run after
    // the component is gone. Both are tested because either may no longer exist by the time the
    // showing ends.
    card->Show(fish->SpeciesID(), [pool, shown] {
        if (pool && shown)
            pool->ReleaseCard(shown);
    });
}

} // namespace game
