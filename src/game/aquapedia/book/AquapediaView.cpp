/*
 * Runs the book's screen, from the HUD button that opens it to the section on show. The controller
 * loads the view, and the view keeps one current section: a swap hides the old one, records the
 * new one, has the tab strip highlight it and then shows it. A tab click enters the view by the
 * same route, and the event raised after it reaches outside listeners through the controller. Soft
 * guidance is paused when the controller shows the book and resumed when it unloads. The HUD
 * button keeps its texts and badge current through messages it hears from Start to OnDestroy.
 */
#include "game/aquapedia/book/AquapediaView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/audio/IAudioController.h"
#include "game/aquapedia/book/AquapediaSpeciesCards.h"
#include "game/aquapedia/crafting/SummonManager.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/SharedWidgets.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/MapManager.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"

namespace game {
namespace {

const RegisterComponent<AquapediaTab, AquapediaTabs, AquapediaView, AquapediaButton> REGISTERED;

} // namespace

// The node is switched off before the task is returned, so even a caller that forgets the task
// gets a hidden section.
Task<> AquapediaSection::HideAsync() {
    GetNode().SetActive(false);
    return {};
}

void AquapediaTab::Describe(Fields<AquapediaTab>& fields) {
    fields.Add("deselected", &AquapediaTab::_deSelectedImage);
    fields.Add("selected", &AquapediaTab::_selectedImage);
    fields.Add("sections", &AquapediaTab::_sections);
    fields.Add("badge", &AquapediaTab::_attentionBadgeObject);
    fields.Add("badgeText", &AquapediaTab::_attentionBadgeText);
}

// Compares references, not types or IDs. A tab that stands for several sections matches each of
// them, so it stays highlighted while the view moves between them.
bool AquapediaTab::CanSelect(const Ref<AquapediaSection>& section) const {
    return std::ranges::find(_sections, section) != _sections.end();
}

void AquapediaTab::Select() {
    _deSelectedImage->SetActive(false);
    _selectedImage->SetActive(true);
}

void AquapediaTab::Deselect() {
    _deSelectedImage->SetActive(true);
    _selectedImage->SetActive(false);
}

// At nought or below the badge is hidden and its text keeps the old number, which nobody sees. A
// count of 3 shows the badge with "3".
void AquapediaTab::SetAttentionBadgeCount(int count) {
    _attentionBadgeObject->SetActive(count >= 1);
    if (count >= 1)
        _attentionBadgeText->SetText(std::to_string(count));
}

void AquapediaTabs::Describe(Fields<AquapediaTabs>& fields) {
    fields.Add("view", &AquapediaTabs::_view);
    fields.Add("tabs", &AquapediaTabs::_tabs);
}

void AquapediaTabs::Inject(Injector& inject) {
    inject(_audioController);
}

void AquapediaTabs::OnCreated() {
    for (const Ref<AquapediaTab>& tab : _tabs) {
        const Ref<Button> button = tab->GetNode().Get<Button>();
        // A tab without a button or without sections gets no handler; the check also keeps front()
        // away from an empty list. A click opens the first section of a tab, even when the tab
        // stands for more.
        if (!button || tab->Sections().empty())
            continue;
        const Ref<AquapediaSection> section = tab->Sections().front();
        button->OnClick.Add(this, [this, section] { OnTabClicked(section); });
    }
}

void AquapediaTabs::OnTabClicked(const Ref<AquapediaSection>& section) {
    // The switch runs detached, so the sound starts without waiting for the sections. It also
    // plays for a click on the tab already open, where the view changes nothing.
    _view->ShowSectionAsync(section).Forget();
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
}

// Goes through the whole strip rather than just the new tab, since that is what puts out the tab
// lit before.
void AquapediaTabs::HighlightTab(const Ref<AquapediaSection>& section) {
    for (const Ref<AquapediaTab>& tab : _tabs) {
        if (tab->CanSelect(section))
            tab->Select();
        else
            tab->Deselect();
    }
}

void AquapediaView::Describe(Fields<AquapediaView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("tabs", &AquapediaView::_tabs);
    fields.Add("sections", &AquapediaView::_sections);
}

void AquapediaView::Inject(Injector& inject) {
    inject(_audioController);
    // Optional, so the uses of this controller below test it for null first.
    inject.Optional(_softGuidanceViewController);
}

Task<bool> AquapediaView::Startup(CancellationToken) {
    Log::Info("AquapediaView Startup");
    if (_softGuidanceViewController && _softGuidanceViewController->IsLoaded())
        _softGuidanceViewController->SetVisibility(false);
    // All sections begin hidden, whatever state the scene was saved in, and the later show call
    // brings up just one.
    for (const Ref<AquapediaSection>& section : _sections)
        if (section)
            section->HideAsync().Forget();
    MessagePost::Broadcast(MessageIDs::OnAquapediaViewed);
    return Completed(true);
}

Task<> AquapediaView::CleanupSelf() {
    if (_currentSection)
        _currentSection->Clear();
    // Also when the hint has ended meanwhile: the next one must not start hidden.
    if (_softGuidanceViewController)
        _softGuidanceViewController->SetVisibility(true);
    return {};
}

void AquapediaView::RequestClose() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_aquapedia_closed");
    OnCloseRequested.Raise();
}

// Has no check for the section already being current, unlike the two methods below, so calling it
// again hides and shows the first section once more. The list must not be empty: at(0) throws
// then.
Task<> AquapediaView::ShowAsync() {
    if (_currentSection)
        co_await _currentSection->HideAsync();
    _currentSection = _sections.at(0);
    FocusSection();
    co_await _currentSection->ShowAsync();
}

Task<> AquapediaView::ShowForIDAsync(std::string setID) {
    Ref<AquapediaSection> found;
    for (const Ref<AquapediaSection>& section : _sections)
        if (section && section->CanShowForID(setID)) {
            found = section;
            break;
        }
    if (!found || found == _currentSection)
        co_return;
    if (_currentSection)
        co_await _currentSection->HideAsync();
    // Set after the old section has finished hiding and before FocusSection, which reads this
    // field to choose the tab.
    _currentSection = found;
    FocusSection();
    co_await _currentSection->ShowForIDAsync(setID);
}

Task<> AquapediaView::ShowSectionAsync(Ref<AquapediaSection> newSection) {
    if (!newSection || newSection == _currentSection)
        co_return;
    if (_currentSection)
        co_await _currentSection->HideAsync();
    _currentSection = newSection;
    FocusSection();
    co_await _currentSection->ShowAsync();
    // The other two ways of showing a section end without this event, so opening the book or
    // jumping to a set does not count as a refresh.
    OnSectionRefreshed.Raise();
}

void AquapediaView::FocusSection() {
    _tabs->HighlightTab(_currentSection);
}

// Searches hidden sections as well as the current one. Hiding a section does not take its cards
// away, so the card returned may not be on screen.
Ref<AquapediaCard> AquapediaView::GetCardForSpecies(const std::string& speciesID) const {
    for (const Ref<AquapediaSection>& section : _sections) {
        if (!section)
            continue;
        if (const auto species = section.As<AquapediaSpeciesSetSection>())
            if (const Ref<AquapediaCard> card = species->GetCard(speciesID))
                return card;
    }
    return {};
}

void AquapediaController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_speciesInfoController, _softGuidanceManager);
}

void AquapediaController::OnCreated() {
    ChildSceneController::OnCreated();
    _speciesInfoController->OnSpeciesCreated.Add(this, &AquapediaController::HandleOnSpeciesCreated);
}

Task<> AquapediaController::ShowUI(CancellationToken token) {
    // Paused before loading starts, so that guidance is already still while the scene comes in.
    // UnloadView holds the matching resume.
    _softGuidanceManager->PauseSystem();
    co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<AquapediaView> view = View();
    if (!view)
        co_return;
    co_await view->ShowAsync();
    OnDisplayed.Raise();
    ForwardSectionRefreshes(view);
}

void AquapediaController::ForwardSectionRefreshes(const Ref<AquapediaView>& view) {
    // The controller's own listeners hear the view through it, so that leaving the controller is enough.
    if (_forwardingView == view)
        return;
    // Remembering the view keeps a second ShowUI on the same loaded view from adding the handler
    // again, which would raise the event twice for one tab switch.
    _forwardingView = view;
    view->OnSectionRefreshed.Add(this, &AquapediaController::RaiseSectionRefreshed);
}

Task<> AquapediaController::ShowPageForIDAsync(std::string setID, CancellationToken token) {
    Log::Info("Show Aquapedia Page For SetID {} Async", setID);
    co_await LoadView(token);
    token.ThrowIfCancelled();
    if (const Ref<AquapediaView> view = View())
        co_await view->ShowForIDAsync(setID);
}

Ref<AquapediaCard> AquapediaController::GetButtonForSpecies(const std::string& speciesID) const {
    const Ref<AquapediaView> view = View();
    return view ? view->GetCardForSpecies(speciesID) : Ref<AquapediaCard>();
}

Task<> AquapediaController::UnloadView() {
    _softGuidanceManager->ResumeSystem();
    co_await ChildSceneController::UnloadView();
}

// Leaves the ID unused, as the book closes whichever species was made. The unloading is detached
// because an event handler cannot await it.
void AquapediaController::HandleOnSpeciesCreated(const std::string&) {
    UnloadView().Forget();
}

void AquapediaButton::Describe(Fields<AquapediaButton>& fields) {
    fields.Add("population", &AquapediaButton::entityInfoText);
    fields.Add("createableEffect", &AquapediaButton::_createableEffect);
    fields.Optional("roomAvailableColor", &AquapediaButton::_roomAvailableColor);
    fields.Optional("roomFullColor", &AquapediaButton::_roomFullColor);
    fields.Add("badge", &AquapediaButton::_attentionBadge);
}

void AquapediaButton::Inject(Injector& inject) {
    SimpleChildControllerButton::Inject(inject);
    inject(_mapManager, _peloraGameData, _collectionManager, _summonManager);
}

void AquapediaButton::OnCreated() {
    SimpleChildControllerButton::OnCreated();
}

// Fills the display once before listening, because the messages only tell of later changes.
void AquapediaButton::Start() {
    UpdateVisibility();
    UpdatePopulationCount();
    RefreshAttentionBadge();
    _createableEffect->SetActive(_summonManager->CanSummonAny());
    MessagePost::Listen(MessageIDs::OnTutorialCompleted, this, &AquapediaButton::OnTutorialCompleted);
    MessagePost::Listen(MessageIDs::OnPopulationUpdated, this, &AquapediaButton::UpdatePopulationCount);
    MessagePost::Listen(MessageIDs::OnCanSummonAnySpecies, this, &AquapediaButton::OnCanSummonAny);
    MessagePost::Listen(MessageIDs::OnUpdateSpeciesUnlockLevel, this, &AquapediaButton::OnSpeciesNews);
    MessagePost::Listen(MessageIDs::OnSpeciesChallengeReadyToClaim, this, &AquapediaButton::OnSpeciesNews);
    MessagePost::Listen(MessageIDs::OnSpeciesChallengeClaimed, this, &AquapediaButton::OnSpeciesNews);
}

// Mirrors the list in Start entry by entry. A message added there needs its counterpart here with
// the same handler.
void AquapediaButton::OnDestroy() {
    MessagePost::Unlisten(MessageIDs::OnTutorialCompleted, this, &AquapediaButton::OnTutorialCompleted);
    MessagePost::Unlisten(MessageIDs::OnPopulationUpdated, this, &AquapediaButton::UpdatePopulationCount);
    MessagePost::Unlisten(MessageIDs::OnCanSummonAnySpecies, this, &AquapediaButton::OnCanSummonAny);
    MessagePost::Unlisten(MessageIDs::OnUpdateSpeciesUnlockLevel, this, &AquapediaButton::OnSpeciesNews);
    MessagePost::Unlisten(MessageIDs::OnSpeciesChallengeReadyToClaim, this, &AquapediaButton::OnSpeciesNews);
    MessagePost::Unlisten(MessageIDs::OnSpeciesChallengeClaimed, this, &AquapediaButton::OnSpeciesNews);
}

void AquapediaButton::OnClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    SimpleChildControllerButton::OnClick();
    _audioController->PlayAudioEvent("SFX/sfx_ui_aquapedia_open");
}

void AquapediaButton::OnCanSummonAny(bool canSummon) {
    _createableEffect->SetActive(canSummon);
}

void AquapediaButton::UpdateVisibility() {
    // The button stays hidden until this step is in the completed list. The test runs again after
    // each finished tutorial, whichever it was.
    GetNode().SetActive(_peloraGameData->tutorialData.completeList.contains("tapChest"));
}

void AquapediaButton::UpdatePopulationCount() {
    const std::string count =
        fmt::format("{} / {}", _mapManager->CurrentPopulation(), _mapManager->CurrentMaxPopulation());
    entityInfoText->SetText(fmt::format("<color=#{}>{}</color>", HexRGB(GetPopulationTextColor()), count));
}

// The colour changes once the population reaches the maximum: 39 of 40 is still the available
// colour, 40 of 40 the full one, and so is anything above.
Color AquapediaButton::GetPopulationTextColor() const {
    return _mapManager->CurrentPopulation() < _mapManager->CurrentMaxPopulation() ? _roomAvailableColor
                                                                                  : _roomFullColor;
}

void AquapediaButton::RefreshAttentionBadge() {
    // Two new species and one challenge ready to claim show as 3.
    const int count =
        _collectionManager->GetSpeciesNewCount() + _collectionManager->GetReadyToClaimChallengeCount();
    _attentionBadge->SetActive(count > 0);
    // Inactive nodes are included because the line above may just have switched the badge off, and
    // its label would then not be found.
    if (const Ref<Label> label = _attentionBadge->GetInChildren<Label>(Inactive::Include))
        label->SetText(std::to_string(count));
}

} // namespace game
