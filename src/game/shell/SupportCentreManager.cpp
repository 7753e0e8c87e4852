/*
 * Opens the help centre and feeds it the game's data. Both public ways in go through one opening
 * routine, which either makes the screens from a template and waits for the help desk, or shows
 * again the ones already made. Work that needs a ready desk, such as showing an article, travels
 * along as a callback. Article, category and field names all become ids through the same lookup.
 */
#include "game/shell/SupportCentreManager.h"

#include "engine/scene/Factory.h"
#include "game/menus/SupportDesk.h"

namespace game {
namespace {

/// The fields that every support request carries, in this order.
constexpr std::array<std::string_view, 4> HIDDEN_FIELDS{"userID", "gameName", "gameVersion", "deviceInfo"};
/// How often the desk is asked whether it is ready.
constexpr float READY_POLL_SECONDS = 0.1f;

} // namespace

void SupportCentreConstants::Describe(Fields<SupportCentreConstants>& fields) {
    fields.Add("supportArticles", &SupportCentreConstants::supportArticles);
}

void SupportCentreManager::Inject(Injector& inject) {
    // The loading screen holds on to the manager before anything opens it.
    inject.Optional(_configFactory);
    // Both may be missing at injection; the lack shows only on use, when Open or
    // GetArticleIDFromName throws.
    inject.Optional(_constants);
}

void SupportCentreManager::OpenMain() {
    Open({});
}

// On a first opening the callback runs only after the desk is ready, so it keeps its own copy of
// the name and tests its reference to the manager before using it.
void SupportCentreManager::OpenArticle(const std::string& name) {
    const Ref<SupportCentreManager> self = this;
    Open([self, name] {
        if (self)
            self->ShowArticle(name);
    });
}

int64_t SupportCentreManager::GetArticleIDFromName(const std::string& name) const {
    if (!_constants)
        throw std::logic_error("The help centre's ids are not loaded");
    if (const auto found = _constants->supportArticles.find(name); found != _constants->supportArticles.end())
        return found->second;
    Log::Info("[SupportCentre] Article {} not found, opening the default one", name);
    // The constants must therefore hold a "default" entry.
    return _constants->supportArticles.at("default");
}

void SupportCentreManager::Open(std::function<void()> followUp) {
    if (!_config) {
        if (!_configFactory)
            throw std::logic_error("The help centre has no template to make its screens from");
        _config = _configFactory->Create();
        _config->GetNode().SetName(std::string(OBJECT_NAME));
        Log::Info("[SupportCentre] Added the help centre to the scene");
        // Runs on its own while Open returns at once; Initialise raises OnShown and calls the
        // follow-up itself at its end.
        Initialise(std::move(followUp)).Forget();
        return;
    }
    Log::Info("[SupportCentre] The help centre is in the scene already");
    _config->UIRoot()->SetActive(true);
    OnShown.Raise();
    if (followUp)
        followUp();
}

void SupportCentreManager::HandleBack() {
    // Before the first opening there are no screens, and a back press does nothing.
    if (_screens)
        _screens->Back();
}

Task<> SupportCentreManager::Initialise(std::function<void()> followUp) {
    const Ref<SupportCentreConfig> config = _config;
    config->LoadingPage()->SetActive(true);
    _desk = config->GetNode().GetInChildren<ISupportDesk>(Inactive::Include);
    _screens = config->GetNode().GetInChildren<ISupportDeskScreens>(Inactive::Include);
    if (!_desk || !_screens)
        throw ContentError("The help centre's template has no help desk or no screens");
    // The wait belongs to the object it waits for, and ends with it.
    const CancellationToken token = config->DestroyToken();
    // Tests before waiting, so a ready desk costs no delay; one that needs 0.25 seconds is noticed
    // after the third wait, at about 0.3.
    while (!_desk->IsInitialised()) {
        Log::Info("[SupportCentre] The help desk is not ready yet");
        co_await Delay(READY_POLL_SECONDS, token);
    }
    config->LoadingPage()->SetActive(false);
    // Removing this manager's handlers before adding them keeps each one single, so a form gets
    // its hidden fields once.
    _screens->OnRequestFormOpened.RemoveAll(this);
    _screens->OnRequestFormOpened.Add(this, &SupportCentreManager::AddHiddenFields);
    _screens->OnClosed.RemoveAll(this);
    _screens->OnClosed.Add(this, [this] { OnHidden.Raise(); });
    const int64_t category = GetArticleIDFromName("FAQCategory");
    _screens->SetCategoryFilter([category](int64_t id) { return id == category; });
    Log::Info("[SupportCentre] The help centre is ready");
    _screens->ShowHelpCentre();
    OnShown.Raise();
    if (followUp)
        followUp();
}

void SupportCentreManager::AddHiddenFields() {
    Log::Info("[SupportCentre] Adding the hidden fields to the request");
    // The ids and values are gathered before the first is added, so a lookup that throws leaves
    // the form without a partial set. A field with no getter, or an empty one, is sent as
    // "unknown".
    std::vector<std::pair<int64_t, std::string>> fields;
    for (const std::string_view name : HIDDEN_FIELDS) {
        const auto getter = CustomFieldGetters.find(std::string(name));
        fields.emplace_back(GetArticleIDFromName(std::string(name)),
                            getter != CustomFieldGetters.end() && getter->second ? getter->second()
                                                                                 : "unknown");
    }
    for (const auto& [id, value] : fields)
        _screens->AddHiddenField(id, value);
}

void SupportCentreManager::ShowArticle(const std::string& name) {
    const int64_t id = GetArticleIDFromName(name);
    const Ref<ISupportDeskScreens> screens = _screens;
    screens->SetLoading(true);
    // The answer may come after the screens are gone, hence the test inside. Without an article,
    // the same id is taken as that of a section: a name that stands for a section opens its list
    // this way.
    _desk->RequestArticle(id, [screens, id](std::optional<SupportArticle> article) {
        if (!screens)
            return;
        screens->ShowHelpCentre();
        screens->SetLoading(false);
        if (article)
            screens->ShowArticle(*article);
        else
            screens->ShowSection(id);
    });
}

} // namespace game
