#pragma once

#include "engine/scene/Factory.h"
#include "foundation/audio/IAudioController.h"
#include "game/Prelude.h"
#include "game/shell/BackButtonProvider.h"

namespace game {

class SupportCentreManager;

/// One help article as the help desk answers it.
struct SupportArticle {
    int64_t id = 0;
    int64_t sectionID = 0;
    std::string title;
    std::string body;
};

/// The help desk itself, which the platform supplies: it gets ready on its own, and answers for articles.
class ISupportDesk {
public:
    virtual ~ISupportDesk() = default;

    virtual bool IsInitialised() const = 0;
    /// Answers, possibly later, with the article of that id, or with none when there is no such article.
    virtual void RequestArticle(int64_t id, std::function<void(std::optional<SupportArticle>)> answer) = 0;
};

/// The help desk's screens: the help centre, its articles, and the form for writing to the support team.
class ISupportDeskScreens {
public:
    virtual ~ISupportDeskScreens() = default;

    /// Shows the screens, on the help centre's first page.
    virtual void ShowHelpCentre() = 0;
    virtual void SetLoading(bool loading) = 0;
    virtual void ShowArticle(const SupportArticle& article) = 0;
    /// The list of the articles of a section.
    virtual void ShowSection(int64_t sectionID) = 0;
    /// The help centre lists only the categories that this keeps.
    virtual void SetCategoryFilter(std::function<bool(int64_t)> keep) = 0;
    /// A field that the player does not see, sent with the request that is being written.
    virtual void AddHiddenField(int64_t fieldID, const std::string& value) = 0;
    /// The back button: one page back, and from the first page out of the help centre.
    virtual void Back() = 0;

    /// The player has opened the form of a new request.
    Event<> OnRequestFormOpened;
    /// The help centre has been put away.
    Event<> OnClosed;
};

/// The help desk's screens as the game places them: their root, and a page that shows until the desk is
/// ready. The desk and its screens are components below it.
class SupportCentreConfig final : public Component {
public:
    static void Describe(Fields<SupportCentreConfig>& fields);

    const Ref<Node>& UIRoot() const { return _uiRoot; }
    const Ref<Node>& LoadingPage() const { return _loadingPage; }

private:
    Ref<Node> _uiRoot;
    Ref<Node> _loadingPage;
};

/// A small "?" placed in a screen that opens one help article.
class SupportInfoButton final : public Component {
public:
    static void Describe(Fields<SupportInfoButton>& fields);

    void OnButtonPress(const std::string& name);

private:
    void Inject(Injector& inject) override { inject(_supportCentreManager, _audioController); }
    void OnCreated() override;

    std::string _article;
    Ref<SupportCentreManager> _supportCentreManager;
    Ref<IAudioController> _audioController;
};

/// Gives the game's back button to the help centre while it shows over a game. The help centre belongs
/// to the application, below every game's stack of screens, so without this a back press would close
/// the screen under it.
class SupportCentreBackButton final : public Object, public IBackButtonConsumer {
public:
    void HandleBackButtonPressed() override;

private:
    void Inject(Injector& inject) override { inject(_supportCentreManager, _backButtonProvider); }
    void OnCreated() override;
    void OnShown();
    void OnHidden();

    Ref<SupportCentreManager> _supportCentreManager;
    Ref<BackButtonProvider> _backButtonProvider;
    bool _isRegistered = false;
};

/// Binds the template of the help centre's screens, and the ids of its account, for the manager that the
/// game's start binds beside it.
class SupportCentreInstaller final : public Installer {
public:
    static void Describe(Fields<SupportCentreInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<SupportCentreConfig> _template;
};

} // namespace game
