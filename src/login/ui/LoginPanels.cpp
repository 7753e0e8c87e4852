/*
 * Dresses login panels and buttons from style files, signs the player in from two kinds of scene,
 * fills an account row and keeps a stack of menus. A panel or button reads its style on creation,
 * and the same update can be called again later. The two scene components start the login core in
 * a task they do not await, and one of them then switches scene. The account row holds the ids
 * given to Init until Recover hands them to the account provider. The stack opens and closes the
 * menus pushed on it, so the one on top shows.
 */
#include "login/ui/LoginPanels.h"

#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/CLog.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/scenes/ISceneLoader.h"
#include "login/LoginCore.h"
#include "login/persistence/IAccountProvider.h"
#include "login/ui/LoginScreens.h"

namespace login {
namespace {

const RegisterComponent<LoginPanel, LoginPanelButton, GameSceneUI, PeloraSceneFeedback, GuestAccountPanel>
    REGISTERED;

// Works on a copy of the label's present style, so whatever is not set here stays as the scene
// made it. The larger size becomes the style's size and the smaller one its lower bound.
void Dress(Label& label, const std::string& font, float minSize, float maxSize, bool bold) {
    TextStyle style = label.Style();
    style.font = font;
    style.minSize = minSize;
    style.size = maxSize;
    style.bold = bold;
    label.SetStyle(style);
}

// A style that names no sprite leaves the picture the scene already has.
void SetBackground(const Ref<Image>& background, const std::string& sprite) {
    if (background && !sprite.empty())
        background->SetSprite(Sprites::Get(sprite));
}

} // namespace

void LoginPanelConfig::Describe(Fields<LoginPanelConfig>& fields) {
    fields.Optional("backgroundSprite", &LoginPanelConfig::backgroundSprite);
    fields.Optional("titleFontAsset", &LoginPanelConfig::titleFontAsset);
    fields.Optional("titleFontMin", &LoginPanelConfig::titleFontMin);
    fields.Optional("titleFontMax", &LoginPanelConfig::titleFontMax);
    fields.Optional("titleFontBold", &LoginPanelConfig::titleFontBold);
    fields.Optional("descFontAsset", &LoginPanelConfig::descFontAsset);
    fields.Optional("descFontMin", &LoginPanelConfig::descFontMin);
    fields.Optional("descFontMax", &LoginPanelConfig::descFontMax);
    fields.Optional("descFontBold", &LoginPanelConfig::descFontBold);
}

void LoginPanelButtonConfig::Describe(Fields<LoginPanelButtonConfig>& fields) {
    fields.Optional("backgroundSprite", &LoginPanelButtonConfig::backgroundSprite);
    fields.Optional("titleFontAsset", &LoginPanelButtonConfig::titleFontAsset);
    fields.Optional("titleFontMin", &LoginPanelButtonConfig::titleFontMin);
    fields.Optional("titleFontMax", &LoginPanelButtonConfig::titleFontMax);
    fields.Optional("titleFontBold", &LoginPanelButtonConfig::titleFontBold);
}

void LoginPanel::Describe(Fields<LoginPanel>& fields) {
    fields.Optional("config", &LoginPanel::_config);
    fields.Optional("ignoreConfig", &LoginPanel::_ignoreConfig);
    fields.Optional("background", &LoginPanel::_background);
    fields.Optional("titleLabel", &LoginPanel::_titleLabel);
    fields.Optional("descLabel", &LoginPanel::_descLabel);
}

// The flag is looked at only here; a direct call to UpdateButtonFromConfig applies the style even
// when it is set.
void LoginPanel::OnCreated() {
    if (!_ignoreConfig)
        UpdateButtonFromConfig();
}

void LoginPanel::RefreshLabel(Label& text) {
    // Setting the style anew has the label laid out and drawn again.
    text.SetStyle(text.Style());
}

void LoginPanel::UpdateButtonFromConfig() {
    if (_config.empty())
        return;
    const auto config = Content::LoadJson<LoginPanelConfig>("config", _config);
    SetBackground(_background, config->backgroundSprite);
    // Both labels are optional in Describe, so a panel with only a title, or with neither, is
    // still dressed as far as it goes.
    if (_titleLabel) {
        Dress(*_titleLabel, config->titleFontAsset, config->titleFontMin, config->titleFontMax,
              config->titleFontBold);
        RefreshLabel(*_titleLabel);
    }
    if (_descLabel) {
        Dress(*_descLabel, config->descFontAsset, config->descFontMin, config->descFontMax,
              config->descFontBold);
        RefreshLabel(*_descLabel);
    }
}

void LoginPanelButton::Describe(Fields<LoginPanelButton>& fields) {
    fields.Optional("config", &LoginPanelButton::_config);
    fields.Optional("ignoreConfig", &LoginPanelButton::_ignoreConfig);
    fields.Optional("background", &LoginPanelButton::_background);
    fields.Optional("titleLabel", &LoginPanelButton::_titleLabel);
    fields.Optional("pressOffset", &LoginPanelButton::_pressOffset);
}

void LoginPanelButton::OnCreated() {
    if (!_ignoreConfig)
        UpdateButtonFromConfig();
}

void LoginPanelButton::UpdateButtonFromConfig() {
    if (_config.empty())
        return;
    const auto config = Content::LoadJson<LoginPanelButtonConfig>("config", _config);
    SetBackground(_background, config->backgroundSprite);
    if (_titleLabel) {
        Dress(*_titleLabel, config->titleFontAsset, config->titleFontMin, config->titleFontMax,
              config->titleFontBold);
        // The label must not take the pointer, or a press on the text might not reach the button
        // that moves.
        _titleLabel->SetBlocksPointer(false);
        LoginPanel::RefreshLabel(*_titleLabel);
    }
}

void LoginPanelButton::OnPointerDown(const PointerEventPtr&) {
    if (!_background)
        return;
    // The resting place is taken once, at the first press, and later presses start from it. With
    // rest at (100, 40) and the offset (5, -5), a press puts the picture at (105, 35), and a
    // second press without a release between them puts it there again instead of at (110, 30).
    if (!_startPosition)
        _startPosition = _background->GetNode().AnchoredPosition();
    _background->GetNode().SetAnchoredPosition(*_startPosition + _pressOffset);
}

// A release with no press before it finds no resting place and moves nothing.
void LoginPanelButton::OnPointerUp(const PointerEventPtr&) {
    if (_background && _startPosition)
        _background->GetNode().SetAnchoredPosition(*_startPosition);
}

// Start cannot wait for a task, so the sign-in is set going here and left to run by itself.
void GameSceneUI::Start() {
    Run().Forget();
}

Task<> GameSceneUI::Run() {
    co_await _loginCore->StartEngine();
}

void PeloraSceneFeedback::Describe(Fields<PeloraSceneFeedback>& fields) {
    fields.Add("feedbackText", &PeloraSceneFeedback::_feedbackText);
    fields.Optional("betaText", &PeloraSceneFeedback::_betaText);
    fields.Add("backing", &PeloraSceneFeedback::_backing);
    fields.Add("title", &PeloraSceneFeedback::_title);
}

void PeloraSceneFeedback::OnCreated() {
    _feedbackText->SetTextExplicit("");
    if (_betaText)
        _betaText->SetKeyAndUpdate("BETA_WARNING");
    Startup().Forget();
}

Task<> PeloraSceneFeedback::Startup() {
    CLog::Log("PeloraSceneFeedback.Startup()");
    // The scene is switched only after the engine has started, so the game scene does not open
    // ahead of the sign-in.
    co_await _loginCore->StartEngine();
    co_await _sceneLoader->SwitchMainScene("GameScene");
    CLog::Log("Game scene should be Loaded");
}

void PeloraSceneFeedback::ResizeBackgroundAndLogo() {
    const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Screen pixels become canvas units, in which the nodes are measured: 1920 pixels at a scale
    // of 1.5 are 1280 units. Without a canvas the scale is 1.
    const Vec2 screen = Screen::Size() / scale;
    const Vec2 backing = _backing->Size();
    // A backing without a size would make the next step divide by zero.
    if (backing.x <= 0 || backing.y <= 0)
        return;
    // The larger ratio makes the backing cover the whole screen and keeps its shape. A screen of
    // 1600 by 900 and a backing of 800 by 600 give 2 and 1.5, so k is 2 and the backing becomes
    // 1600 by 1200, running over in height.
    const float k = std::max(screen.x / backing.x, screen.y / backing.y);
    _backing->SetSize(backing * k);
    const Vec2 title = _title->Size();
    // The width levels off as the title grows: on a screen 1000 wide, a title of 200 becomes 200 *
    // 1000 / (200 + 200) = 500. The height follows the backing's factor instead.
    _title->SetSize({title.x * screen.x / (0.2f * screen.x + title.x), k * title.y});
    _title->SetAnchoredPosition({0, 0.5f * screen.y - 0.2f * screen.y});
}

void GuestAccountPanel::Describe(Fields<GuestAccountPanel>& fields) {
    fields.Add("nameText", &GuestAccountPanel::_nameText);
    fields.Add("userIDText", &GuestAccountPanel::_userIDText);
    fields.Add("accountIDText", &GuestAccountPanel::_accountIDText);
    fields.Add("startedText", &GuestAccountPanel::_startedText);
    fields.Add("updatedText", &GuestAccountPanel::_updatedText);
    fields.Add("recoverButton", &GuestAccountPanel::_recoverButton);
}

void GuestAccountPanel::OnCreated() {
    _recoverButton->OnClick.Add(this, &GuestAccountPanel::Recover);
}

// Must run before Recover, which saves the two ids kept here. A missing user or game gives empty
// text or 0, and a time of 0 is shown as the date of the Unix epoch.
void GuestAccountPanel::Init(const UserData& account) {
    _accountID = account.userAccount.account_id.value_or("");
    _userGameID = account.userGame ? account.userGame->id : 0;
    _nameText->SetKeyAndUpdate("ACCOUNT_NAME", {account.user ? account.user->username.value_or("") : ""});
    _userIDText->SetKeyAndUpdate("ACCOUNT_USERID", {_userGameID});
    _accountIDText->SetKeyAndUpdate("ACCOUNT_ACCOUNTID", {_accountID});
    const uint32_t started = account.user ? account.user->created_on : 0;
    const uint32_t updated = account.user ? account.user->updated_on : 0;
    _startedText->SetKeyAndUpdate("ACCOUNT_STARTED",
                                  {LoginGuestAccountPanel::ConvertUnixToDateTime(started)});
    _updatedText->SetKeyAndUpdate("ACCOUNT_UPDATED",
                                  {LoginGuestAccountPanel::ConvertUnixToDateTime(updated)});
}

// Listeners are told last, once both ids are stored and the provider has set the account.
void GuestAccountPanel::Recover() {
    _accountProvider->SetLocalSaveAccountID(_accountID, AccountTypes::GUEST);
    _accountProvider->SetLocalSaveUserGameID(_userGameID);
    _accountProvider->SetAccount();
    OnAccountSelected.Raise();
}

void Menu::Open() {
    if (_ui)
        _ui->SetActive(true);
}

void Menu::Close() {
    if (_ui)
        _ui->SetActive(false);
}

// The menu does not open itself; Push does it, after closing the one below.
void Menu::OpenAndPushToStack(MenuStack& stack) {
    stack.Push(this);
}

// Pop takes whatever is on top, so this menu must be the top one when it is called.
void Menu::CloseAndPopFromStack(MenuStack& stack) {
    stack.Pop();
}

// The menu must not be null. Pushing A and then B leaves A closed but still stacked under B, and a
// Pop then closes B and opens A again.
void MenuStack::Push(const Ref<Menu>& menu) {
    CLog::Log("Showing " + menu->ClassName());
    if (!_menus.empty() && _menus.back())
        _menus.back()->Close();
    _menus.push_back(menu);
    menu->Open();
}

void MenuStack::Pop() {
    if (_menus.empty())
        return;
    // An entry may be null by now; it is still removed, so that the menu below gets its turn.
    if (const Ref<Menu> top = _menus.back())
        top->Close();
    _menus.pop_back();
    if (!_menus.empty() && _menus.back())
        _menus.back()->Open();
}

// Unlike repeated calls of Pop, this opens no menu on the way down.
void MenuStack::PopAll() {
    for (const Ref<Menu>& menu : _menus) {
        if (menu)
            menu->Close();
    }
    _menus.clear();
}

} // namespace login
