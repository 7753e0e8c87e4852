/*
 * Answers help requests from a catalogue kept with the game and shows that catalogue on screen.
 * `HelpDesk` loads the data, turns text keys into text and answers article requests a frame later.
 * `HelpDeskScreens` reads the same catalogue through `_desk` and moves between four pages, with
 * `ShowPage` deciding what is visible. The sections and the articles of one section share a list
 * page, whose rows are built anew each time. `_page` and `_sectionID` are what `Back` goes by.
 */
#include "desktop/HelpDesk.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "foundation/localisation/ILocalisationProvider.h"

namespace desktop {
namespace {

const RegisterComponent<HelpDesk, HelpDeskScreens> REGISTERED;

} // namespace

void HelpDeskCatalogue::Article::Describe(Fields<Article>& fields) {
    fields.Add("id", &Article::id);
    fields.Add("title", &Article::title);
    fields.Add("body", &Article::body);
}

void HelpDeskCatalogue::Section::Describe(Fields<Section>& fields) {
    fields.Add("id", &Section::id);
    fields.Add("title", &Section::title);
    fields.Add("articles", &Section::articles);
}

void HelpDeskCatalogue::Category::Describe(Fields<Category>& fields) {
    fields.Add("id", &Category::id);
    fields.Add("sections", &Category::sections);
}

void HelpDeskCatalogue::Describe(Fields<HelpDeskCatalogue>& fields) {
    fields.Add("categories", &HelpDeskCatalogue::categories);
}

// The desk.

void HelpDesk::Describe(Fields<HelpDesk>& fields) {
    // Optional, so the default in the class stands when no value is given.
    fields.Optional("startupSeconds", &HelpDesk::_startupSeconds);
}

void HelpDesk::OnCreated() {
    _catalogue = Content::LoadConfig<HelpDeskCatalogue>();
    GetReady().Forget();
}

// Until the delay is over `IsInitialised` is false, though the catalogue is loaded already. The
// token ties the wait to the life of the desk.
Task<> HelpDesk::GetReady() {
    co_await Delay(_startupSeconds, DestroyToken());
    _ready = true;
}

std::string HelpDesk::Text(const std::string& key) const {
    return _localisation->GetString(key);
}

// The pointer leads into `_catalogue`, so it is good for as long as that catalogue is held. An id
// that is not there gives null.
const HelpDeskCatalogue::Section* HelpDesk::FindSection(int64_t id) const {
    for (const HelpDeskCatalogue::Category& category : _catalogue->categories)
        for (const HelpDeskCatalogue::Section& section : category.sections)
            if (section.id == id)
                return &section;
    return nullptr;
}

void HelpDesk::RequestArticle(int64_t id, std::function<void(std::optional<SupportArticle>)> answer) {
    Answer(id, std::move(answer)).Forget();
}

// The callback is taken by value because the coroutine outlives the call that started it, and a
// reference would dangle after the first wait.
Task<> HelpDesk::Answer(int64_t id, std::function<void(std::optional<SupportArticle>)> answer) {
    // An answer never comes within the question, as a server's would not.
    co_await NextFrame(DestroyToken());
    std::optional<SupportArticle> found;
    for (const HelpDeskCatalogue::Category& category : _catalogue->categories)
        for (const HelpDeskCatalogue::Section& section : category.sections)
            for (const HelpDeskCatalogue::Article& article : section.articles)
                if (article.id == id)
                    found = SupportArticle{.id = id,
                                           .sectionID = section.id,
                                           .title = Text(article.title),
                                           .body = Text(article.body)};
    // An id that is not in the catalogue is answered too, with none. The search does not stop at a
    // match, so the last of several articles with one id would be the answer.
    answer(found);
}

// The screens.

void HelpDeskScreens::Describe(Fields<HelpDeskScreens>& fields) {
    fields.Add("desk", &HelpDeskScreens::_desk);
    fields.Add("root", &HelpDeskScreens::_root);
    fields.Add("listPage", &HelpDeskScreens::_listPage);
    fields.Add("listTitle", &HelpDeskScreens::_listTitle);
    fields.Add("rows", &HelpDeskScreens::_rows);
    fields.Add("row", &HelpDeskScreens::_row);
    fields.Add("articlePage", &HelpDeskScreens::_articlePage);
    fields.Add("articleTitle", &HelpDeskScreens::_articleTitle);
    fields.Add("articleBody", &HelpDeskScreens::_articleBody);
    fields.Add("formPage", &HelpDeskScreens::_formPage);
    fields.Add("formMessage", &HelpDeskScreens::_formMessage);
    fields.Add("sendButton", &HelpDeskScreens::_sendButton);
    fields.Add("sentNote", &HelpDeskScreens::_sentNote);
    fields.Add("loading", &HelpDeskScreens::_loading);
    fields.Add("contactButton", &HelpDeskScreens::_contactButton);
    fields.Add("backButton", &HelpDeskScreens::_backButton);
    fields.Add("closeButton", &HelpDeskScreens::_closeButton);
}

void HelpDeskScreens::OnCreated() {
    _loading->SetActive(false);
    _contactButton->OnClick.Add(this, &HelpDeskScreens::OpenForm);
    _sendButton->OnClick.Add(this, &HelpDeskScreens::Send);
    _backButton->OnClick.Add(this, &HelpDeskScreens::Back);
    _closeButton->OnClick.Add(this, &HelpDeskScreens::Close);
}

// The one place that turns `_root` on. `ShowSection` and `ShowArticle` change the page beneath it
// and leave the root as it is.
void HelpDeskScreens::ShowHelpCentre() {
    _root->SetActive(true);
    ShowSections();
}

void HelpDeskScreens::SetLoading(bool loading) {
    _loading->SetActive(loading);
}

// The list page serves two values of `Page`. For `Page::Section`, for example, the list is on, the
// article and the form are off, and both the contact and back buttons show. The contact button
// goes away on the form, and the back button on the first page.
void HelpDeskScreens::ShowPage(Page page) {
    _page = page;
    _listPage->SetActive(page == Page::Sections || page == Page::Section);
    _articlePage->SetActive(page == Page::Article);
    _formPage->SetActive(page == Page::Form);
    _contactButton->GetNode().SetActive(page != Page::Form);
    _backButton->GetNode().SetActive(page != Page::Sections);
}

// The row template needs a `Button` on its own node and a `Label` somewhere below it.
void HelpDeskScreens::AddRow(const std::string& text, std::function<void()> open) {
    const Ref<Node> row = _row.Instantiate(_rows);
    row->GetInChildren<Label>()->SetText(text);
    row->Get<Button>()->OnClick.Add(this, std::move(open));
}

void HelpDeskScreens::ShowSections() {
    _rows->DestroyChildren();
    _listTitle->SetText(_desk->Text("HELP_CENTRE_HEADING"));
    for (const HelpDeskCatalogue::Category& category : _desk->Catalogue().categories) {
        // With no filter set, all categories are listed. The filter is read as the list is built,
        // so a new one shows at the next `ShowSections`.
        if (_keepCategory && !_keepCategory(category.id))
            continue;
        for (const HelpDeskCatalogue::Section& section : category.sections) {
            const int64_t id = section.id;
            AddRow(_desk->Text(section.title), [this, id] { ShowSection(id); });
        }
    }
    ShowPage(Page::Sections);
}

void HelpDeskScreens::ShowSection(int64_t sectionID) {
    const HelpDeskCatalogue::Section* section = _desk->FindSection(sectionID);
    // `Back` can come here with the section of an article that the game passed in, which the
    // catalogue need not hold. The full list is shown then.
    if (!section) {
        ShowSections();
        return;
    }
    // Not checked against the category filter, so a section that `ShowSections` leaves out can
    // still be opened by its id.
    _sectionID = sectionID;
    _rows->DestroyChildren();
    _listTitle->SetText(_desk->Text(section->title));
    for (const HelpDeskCatalogue::Article& article : section->articles) {
        const SupportArticle shown{.id = article.id,
                                   .sectionID = sectionID,
                                   .title = _desk->Text(article.title),
                                   .body = _desk->Text(article.body)};
        // The row keeps its own copy of the article, with its texts as they were when the list was
        // built.
        AddRow(shown.title, [this, shown] { ShowArticle(shown); });
    }
    ShowPage(Page::Section);
}

void HelpDeskScreens::ShowArticle(const SupportArticle& article) {
    _sectionID = article.sectionID;
    _articleTitle->SetText(article.title);
    _articleBody->SetText(article.body);
    ShowPage(Page::Article);
}

void HelpDeskScreens::OpenForm() {
    // Cleared before `OnRequestFormOpened` is raised, so that fields which its listeners add with
    // `AddHiddenField` belong to this request and are not wiped.
    _hiddenFields.clear();
    _formMessage->SetText("");
    _sentNote->SetActive(false);
    // Undoes what `Send` did to the button and the note the last time.
    _sendButton->GetNode().SetActive(true);
    ShowPage(Page::Form);
    OnRequestFormOpened.Raise();
}

void HelpDeskScreens::Send() {
    if (_formMessage->Text().empty())
        return;
    // There is no support team behind a desktop's desk; the request goes as far as the log.
    Log::Info("[HelpDesk] A request of {} characters, with {} hidden fields", _formMessage->Text().size(),
              _hiddenFields.size());
    // With the button gone the same message cannot be sent twice; opening the form again brings it
    // back.
    _sendButton->GetNode().SetActive(false);
    _sentNote->SetActive(true);
}

void HelpDeskScreens::Back() {
    switch (_page) {
    case Page::Article: ShowSection(_sectionID); break;
    case Page::Section:
    // The form does not remember where it was opened from, so going back from it leads to the
    // sections even when an article was showing.
    case Page::Form: ShowSections(); break;
    // The back button is hidden on this page, but `Back` is public and can be called here as well.
    case Page::Sections: Close(); break;
    }
}

void HelpDeskScreens::Close() {
    // Hidden before the event, so listeners find the screens already closed.
    _root->SetActive(false);
    OnClosed.Raise();
}

} // namespace desktop
