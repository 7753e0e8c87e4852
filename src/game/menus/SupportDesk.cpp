/*
 * Connects the help centre to the game's screens: buttons that open an article, the back button
 * while the centre shows, and the bindings its manager needs. The work itself goes to
 * SupportCentreManager, whose shown and hidden events decide when back presses are taken.
 */
#include "game/menus/SupportDesk.h"

#include "engine/ui/Button.h"
#include "game/shell/SupportCentreManager.h"

namespace game {
namespace {

const RegisterComponent<SupportCentreConfig, SupportInfoButton, SupportCentreInstaller> REGISTERED;

} // namespace

void SupportCentreConfig::Describe(Fields<SupportCentreConfig>& fields) {
    fields.Add("uiRoot", &SupportCentreConfig::_uiRoot);
    fields.Add("loadingPage", &SupportCentreConfig::_loadingPage);
}

void SupportInfoButton::Describe(Fields<SupportInfoButton>& fields) {
    fields.Add("article", &SupportInfoButton::_article);
}

void SupportInfoButton::OnCreated() {
    // Without a Button on the same node nothing is hooked up, and OnButtonPress can still be
    // called directly.
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, [this] { OnButtonPress(_article); });
}

void SupportInfoButton::OnButtonPress(const std::string& name) {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    _supportCentreManager->OpenArticle(name);
}

void SupportCentreBackButton::OnCreated() {
    _supportCentreManager->OnShown.Add(this, &SupportCentreBackButton::OnShown);
    _supportCentreManager->OnHidden.Add(this, &SupportCentreBackButton::OnHidden);
}

// _isRegistered keeps registrations paired, so a repeated event neither registers twice nor
// unregisters something that was not registered.
void SupportCentreBackButton::OnShown() {
    if (_isRegistered)
        return;
    _isRegistered = true;
    _backButtonProvider->RegisterForBackbuttonCalls(this);
}

void SupportCentreBackButton::OnHidden() {
    if (!_isRegistered)
        return;
    _isRegistered = false;
    _backButtonProvider->UnregisterForBackbuttonCalls(this);
}

void SupportCentreBackButton::HandleBackButtonPressed() {
    _supportCentreManager->HandleBack();
}

void SupportCentreInstaller::Describe(Fields<SupportCentreInstaller>& fields) {
    fields.Add("template", &SupportCentreInstaller::_template);
}

// The constants are loaded while the bindings are installed, so they are bound as a finished
// instance, whereas the screens are bound as a factory over the template.
void SupportCentreInstaller::InstallBindings(Context& context) {
    context.Bind<Factory<SupportCentreConfig>>(_template);
    context.BindInstance(Content::LoadConfig<SupportCentreConstants>());
}

} // namespace game
