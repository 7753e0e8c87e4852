/*
 * Queues the levels a player reaches and shows them one at a time in a popup with numerals,
 * rewards and a confirm button. A queued level starts a run or joins the one in progress. The run
 * waits for the popup limiter, then loads the view, shows the front level and unloads the view
 * again until the queue is empty. The view reports back only through `OnCloseRequested`, raised
 * after its hide clip. `_sequenceCompletionSource` marks a run in progress and is what joined
 * callers wait on.
 */
#include "game/missions/LevelUpView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/hud/RewardItem.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

const RegisterComponent<LevelUpView> REGISTERED;

constexpr const char* SHOW_UP_CLIP = "LevelUpViewShowUp";
constexpr const char* HIDE_OFF_CLIP = "LevelUpViewHideOff";

} // namespace

// Catches only `std::runtime_error` and what derives from it; another exception still leaves
// through the task.
Task<> FlyRewardToCounter(Ref<RewardItem> reward, bool tileToo) {
    try {
        co_await reward->ClaimReward(tileToo);
    } catch (const std::runtime_error& error) {
        Log::Warning("A reward did not fly to the HUD: {}", error.what());
    }
}

void LevelUpView::Describe(Fields<LevelUpView>& fields) {
    fields.Add("numberSprites", &LevelUpView::_numberSprites);
    fields.Add("xSprite", &LevelUpView::_xSprite);
    fields.Add("pSprite", &LevelUpView::_pSprite);
    fields.Add("animation", &LevelUpView::_viewAnim);
    fields.Add("rewardLabel", &LevelUpView::_rewardLabel);
    fields.Add("numerals", &LevelUpView::_fancyXpNum);
    fields.Add("rewards", &LevelUpView::_rewardItems);
    fields.Add("confirmButton", &LevelUpView::_confirmButton);
    fields.Add("group", &LevelUpView::_group);
}

// `ShowLevelAsync` indexes the two images without a check, so a wrong count is refused here,
// before the button is wired.
void LevelUpView::OnCreated() {
    if (_fancyXpNum.size() != 2)
        throw std::invalid_argument("LevelUpView needs two numeral images, the tens and the ones");
    _confirmButton->OnClick.Add(this, &LevelUpView::OnConfirmButtonClicked);
}

// Accepts a sprite whose key is the bare name or ends in a slash and the name: digit 3 matches
// `FancyNumeral3` and `ui/FancyNumeral3`, but not `BigFancyNumeral3`. A digit without a sprite
// throws.
SpritePtr LevelUpView::NumeralSprite(int digit) const {
    const std::string name = fmt::format(fmt::runtime(NUM_SPRITE_NAME), digit);
    for (const SpritePtr& sprite : _numberSprites) {
        const std::string& key = sprite->Key();
        if (key == name || key.ends_with("/" + name))
            return sprite;
    }
    throw std::out_of_range("LevelUpView has no sprite " + name);
}

Task<> LevelUpView::ShowLevelAsync(int level, bool isMaxLevel, std::vector<ItemInfo> rewardItems) {
    const Ref<Image> tens = _fancyXpNum[0];
    const Ref<Image> ones = _fancyXpNum[1];
    if (isMaxLevel) {
        tens->GetNode().SetActive(true);
        tens->SetSprite(_xSprite);
        ones->SetSprite(_pSprite);
    } else {
        // Level 27 gives 2 and 7. Level 7 gives 0 and 7, and the tens image is hidden instead of
        // showing a leading zero.
        const int tensDigit = level / 10;
        const int onesDigit = level - 10 * tensDigit;
        tens->GetNode().SetActive(tensDigit != 0);
        if (tensDigit != 0)
            tens->SetSprite(NumeralSprite(tensDigit));
        ones->SetSprite(NumeralSprite(onesDigit));
    }
    tens->SetNativeSize();
    ones->SetNativeSize();
    _rewardLabel->SetKeyAndUpdate(isMaxLevel ? "MAX_LEVEL_REACHED" : "NEW_LEVEL");

    // With four tiles and two rewards, tiles 0 and 1 are filled and tiles 2 and 3 are switched
    // off.
    for (size_t i = 0; i < _rewardItems.size(); ++i) {
        _rewardItems[i]->GetNode().SetActive(i < rewardItems.size());
        if (i < rewardItems.size())
            _rewardItems[i]->ShowRewardWithNameAsync(rewardItems[i], false).Forget();
    }

    SetInteractable(false);
    _viewAnim->Stop();
    const float length = _viewAnim->Play(SHOW_UP_CLIP);
    co_await Delay(length, DestroyToken());
    SetInteractable(true);
}

void LevelUpView::SetInteractable(bool interactable) {
    _interactable = interactable;
    _group->SetInteractable(interactable);
}

void LevelUpView::OnConfirmButtonClicked() {
    if (!_interactable)
        return;
    ConfirmAsync().Forget();
}

Task<> LevelUpView::ConfirmAsync() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    _audioController->PlayAudioEvent("SFX/sfx_com_pop_chest_2");
    // Comes before the first wait, so a second press during the hide clip stops at the check in
    // `OnConfirmButtonClicked`.
    SetInteractable(false);
    // The flights are not awaited: the popup closes when the hide clip ends, whether or not they
    // have landed.
    for (const Ref<RewardItem>& reward : _rewardItems)
        if (reward->GetNode().IsActive() && reward->Item())
            FlyRewardToCounter(reward).Forget();
    const float length = _viewAnim->Play(HIDE_OFF_CLIP);
    co_await Delay(length, DestroyToken());
    OnCloseRequested.Raise();
}

void LevelUpViewController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_playerLevelManager, _popupLimiter, _audioController);
}

// The level is queued before the check, so a run in progress finds it in its loop. A caller that
// joins gets that run's outcome, and its own token is not used.
Task<> LevelUpViewController::QueueLevelUpAsync(int level, CancellationToken token) {
    _levelsToShow.push_back(level);
    if (_sequenceCompletionSource) {
        co_await _sequenceCompletionSource->AsTask();
        co_return;
    }
    co_await RunSequence(std::move(token));
}

Task<> LevelUpViewController::RunSequence(CancellationToken token) {
    // Made before the first wait, so that every level queued from now on joins this run.
    const TaskSource<> completion = _sequenceCompletionSource.emplace();
    const CancellationSource linked = CancellationSource::Linked({token, MasterCancellationToken()});
    const CancellationToken sequence = linked.Token();
    // The exception is kept because C++ allows no `co_await` inside a catch handler, and the
    // cleanup has to await `UnloadView`.
    std::exception_ptr failure;
    try {
        token.ThrowIfCancelled();
        _popupRequest = co_await _popupLimiter->RequestPermission("LevelUp", 50, PopupLimiter::FullScreen,
                                                                  PopupLimiter::FullScreen, token);
        _audioController->PlayAudioEvent("SFX/stg_level_up");
        co_await ShowQueuedLevels(sequence);
    } catch (...) {
        failure = std::current_exception();
    }
    // However the run ends, it gives the screen back and lets the next level start a run of its own: a run
    // given up would otherwise keep every later popup, and every later level, waiting for it for good.
    _sequenceCompletionSource.reset();
    _popupLimiter->ReleasePermission(std::exchange(_popupRequest, {}));
    if (!failure) {
        completion.SetResult();
        co_return;
    }
    // Levels not yet closed are still queued here, and the next run would otherwise begin with
    // them.
    _levelsToShow.clear();
    completion.SetError(failure);
    co_await UnloadView();
    std::rethrow_exception(failure);
}

Task<> LevelUpViewController::ShowQueuedLevels(CancellationToken sequence) {
    while (!_levelsToShow.empty()) {
        co_await LoadView(sequence);
        sequence.ThrowIfCancelled();
        const Ref<LevelUpView> view = View();
        if (!view)
            throw MissingReference("LevelUpView did not load");
        // The handler shares ownership of the flag, which therefore lives as long as the handler
        // does.
        const auto closeRequested = std::make_shared<bool>(false);
        view->OnCloseRequested.Add(this, [closeRequested] { *closeRequested = true; });

        const int level = _levelsToShow.front();
        const bool isMaxLevel = level >= _playerLevelManager->MaxLevel();
        view->ShowLevelAsync(level, isMaxLevel, _playerLevelManager->GetRewardsForLevel(level)).Forget();
        // A popup closed by anything else than its button counts as seen.
        while (!*closeRequested && view)
            co_await NextFrame(sequence);
        co_await UnloadView();
        // Removed only after the popup is gone, so `LevelsToShow` still includes the level on
        // show.
        _levelsToShow.pop_front();
    }
}

} // namespace game
