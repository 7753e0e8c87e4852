#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"

namespace engine {
class Label;
}

namespace foundation {
class IAudioController;
}

namespace game {

class AquapediaCard;
class AquapediaController;
class AquapediaSpeciesInfoController;
class AquapediaView;
class CollectionManager;
class MapManager;
class PeloraGameData;
class SoftGuidanceManager;
class SoftGuidanceViewController;
class SummonManager;

/// A page of the book.
class AquapediaSection : public Component {
public:
    virtual Task<> ShowAsync() = 0;
    /// Its cards stay until it is laid out again or cleared.
    virtual Task<> HideAsync();
    virtual Task<> ShowForIDAsync(std::string id) = 0;
    virtual bool CanShowForID(const std::string&) const { return false; }
    virtual void Clear() {}
};

/// A tab of the book, standing for one or more of its sections.
class AquapediaTab final : public Component {
public:
    static void Describe(Fields<AquapediaTab>& fields);

    bool CanSelect(const Ref<AquapediaSection>& section) const;
    void Select();
    void Deselect();
    void SetAttentionBadgeCount(int count);
    const std::vector<Ref<AquapediaSection>>& Sections() const { return _sections; }

private:
    Ref<Node> _deSelectedImage;
    Ref<Node> _selectedImage;
    std::vector<Ref<AquapediaSection>> _sections;
    Ref<Node> _attentionBadgeObject;
    Ref<Label> _attentionBadgeText;
};

/// The tab strip of the book.
class AquapediaTabs final : public Component {
public:
    static void Describe(Fields<AquapediaTabs>& fields);

    void OnTabClicked(const Ref<AquapediaSection>& section);
    void HighlightTab(const Ref<AquapediaSection>& section);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<AquapediaView> _view;
    std::vector<Ref<AquapediaTab>> _tabs;
    Ref<IAudioController> _audioController;
};

/// The book's screen: one section at a time, chosen by its tabs.
class AquapediaView final : public ChildSceneView {
public:
    static void Describe(Fields<AquapediaView>& fields);

    const Ref<AquapediaSection>& CurrentSection() const { return _currentSection; }

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    /// The first section, shown afresh.
    Task<> ShowAsync();
    /// The first section that can show the set; nothing changes when none can, or it is on show already.
    Task<> ShowForIDAsync(std::string setID);
    /// Nothing changes for the section on show.
    Task<> ShowSectionAsync(Ref<AquapediaSection> newSection);
    template <class TSection>
    Task<> ShowSectionAsync() {
        for (const Ref<AquapediaSection>& section : _sections)
            if (section && section.template As<TSection>())
                return ShowSectionAsync(section);
        return {};
    }
    void FocusSection();
    /// The species card that the species section has handed out, if any.
    Ref<AquapediaCard> GetCardForSpecies(const std::string& speciesID) const;

    /// After a tab has shown its section.
    Event<> OnSectionRefreshed;

private:
    void Inject(Injector& inject) override;
    void RequestClose() override;

    Ref<AquapediaTabs> _tabs;
    std::vector<Ref<AquapediaSection>> _sections;
    Ref<AquapediaSection> _currentSection;
    Ref<IAudioController> _audioController;
    Ref<SoftGuidanceViewController> _softGuidanceViewController;
};

/// Opens and closes the book. Making an egg on a species' page closes it.
class AquapediaController final : public ChildSceneControllerBase<AquapediaView> {
public:
    std::string SceneName() const override { return "AquapediaView"; }
    bool SupportsBackButton() const override { return true; }

    /// Opens the book on its first section.
    Task<> ShowUI(CancellationToken token) override;
    /// Opens the book on the section that shows the set.
    Task<> ShowPageForIDAsync(std::string setID, CancellationToken token = {});
    /// None while the book is closed.
    Ref<AquapediaCard> GetButtonForSpecies(const std::string& speciesID) const;
    Task<> UnloadView() override;
    void HandleOnSpeciesCreated(const std::string& speciesID);

    /// Each time `ShowUI` has shown the book.
    Event<> OnDisplayed;
    /// Its listeners hear the view's tab switches from the next `ShowUI` on.
    Event<> OnSectionRefreshed;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    /// Each loaded view is heard once.
    void ForwardSectionRefreshes(const Ref<AquapediaView>& view);
    void RaiseSectionRefreshed() { OnSectionRefreshed.Raise(); }

    Ref<AquapediaSpeciesInfoController> _speciesInfoController;
    Ref<SoftGuidanceManager> _softGuidanceManager;
    Ref<AquapediaView> _forwardingView;
};

/// The HUD's way into the book, with the pond's population and a count of news.
class AquapediaButton final : public SimpleChildControllerButton<AquapediaController> {
public:
    static void Describe(Fields<AquapediaButton>& fields);

    void UpdateVisibility();
    void UpdatePopulationCount();
    void RefreshAttentionBadge();
    Color GetPopulationTextColor() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;
    void OnClick() override;
    void OnTutorialCompleted(const std::string&) { UpdateVisibility(); }
    void OnSpeciesNews(const std::string&) { RefreshAttentionBadge(); }
    void OnCanSummonAny(bool canSummon);

    Ref<Label> entityInfoText;
    Ref<Node> _createableEffect;
    Color _roomAvailableColor{1, 1, 1, 1};
    Color _roomFullColor{0.9f, 0.4f, 0.35f, 1};
    Ref<Node> _attentionBadge;
    Ref<MapManager> _mapManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<CollectionManager> _collectionManager;
    Ref<SummonManager> _summonManager;
};

} // namespace game
