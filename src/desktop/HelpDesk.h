#pragma once

#include "desktop/Prelude.h"
#include "engine/scene/Factory.h"
#include "game/menus/SupportDesk.h"

namespace engine {
class Button;
class Label;
class TextInput;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
}

namespace desktop {

/// The help centre's articles, kept with the game: categories of sections of articles, by the ids of the
/// help desk's account. Titles and bodies are text keys.
struct HelpDeskCatalogue {
    static void Describe(Fields<HelpDeskCatalogue>& fields);

    struct Article {
        static void Describe(Fields<Article>& fields);
        int64_t id = 0;
        std::string title;
        std::string body;
    };
    struct Section {
        static void Describe(Fields<Section>& fields);
        int64_t id = 0;
        std::string title;
        std::vector<Article> articles;
    };
    struct Category {
        static void Describe(Fields<Category>& fields);
        int64_t id = 0;
        std::vector<Section> sections;
    };

    std::vector<Category> categories;
};

/// The help desk of a desktop: it answers from the catalogue, once it has had a moment to get ready.
class HelpDesk final : public Component, public ISupportDesk {
public:
    static void Describe(Fields<HelpDesk>& fields);

    bool IsInitialised() const override { return _ready; }
    void RequestArticle(int64_t id, std::function<void(std::optional<SupportArticle>)> answer) override;

    const HelpDeskCatalogue& Catalogue() const { return *_catalogue; }
    const HelpDeskCatalogue::Section* FindSection(int64_t id) const;
    std::string Text(const std::string& key) const;

private:
    void Inject(Injector& inject) override { inject(_localisation); }
    void OnCreated() override;
    Task<> GetReady();
    Task<> Answer(int64_t id, std::function<void(std::optional<SupportArticle>)> answer);

    float _startupSeconds = 0.5f;
    std::shared_ptr<HelpDeskCatalogue> _catalogue;
    Ref<ILocalisationProvider> _localisation;
    bool _ready = false;
};

/// The help desk's screens: the sections of the help centre, a section's articles, one article, and the
/// form for writing to the support team.
class HelpDeskScreens final : public Component, public ISupportDeskScreens {
public:
    static void Describe(Fields<HelpDeskScreens>& fields);

    void ShowHelpCentre() override;
    void SetLoading(bool loading) override;
    void ShowArticle(const SupportArticle& article) override;
    void ShowSection(int64_t sectionID) override;
    void SetCategoryFilter(std::function<bool(int64_t)> keep) override { _keepCategory = std::move(keep); }
    void AddHiddenField(int64_t fieldID, const std::string& value) override {
        _hiddenFields[fieldID] = value;
    }
    void Back() override;

    const std::map<int64_t, std::string>& HiddenFields() const { return _hiddenFields; }

private:
    enum class Page { Sections, Section, Article, Form };

    void OnCreated() override;
    void ShowSections();
    void ShowPage(Page page);
    void AddRow(const std::string& text, std::function<void()> open);
    void OpenForm();
    void Send();
    void Close();

    Ref<HelpDesk> _desk;
    Ref<Node> _root;
    Ref<Node> _listPage;
    Ref<Label> _listTitle;
    Ref<Node> _rows;
    Template<Node> _row;
    Ref<Node> _articlePage;
    Ref<Label> _articleTitle;
    Ref<Label> _articleBody;
    Ref<Node> _formPage;
    Ref<TextInput> _formMessage;
    Ref<Button> _sendButton;
    Ref<Node> _sentNote;
    Ref<Node> _loading;
    Ref<Button> _contactButton;
    Ref<Button> _backButton;
    Ref<Button> _closeButton;

    std::function<bool(int64_t)> _keepCategory;
    std::map<int64_t, std::string> _hiddenFields;
    Page _page = Page::Sections;
    int64_t _sectionID = 0;
};

} // namespace desktop
