#pragma once

#include "engine/input/PointerEvent.h"
#include "foundation/scenes/UIViewBase.h"
#include "login/Prelude.h"
#include "platform/records/UserData.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class EventBus;
class ISceneLoader;
class LocalisedText;
} // namespace foundation

namespace login {

class IAccountProvider;
class LoginCore;

/// The shared look of a login panel, from content/config.
struct LoginPanelConfig {
    static void Describe(Fields<LoginPanelConfig>& fields);

    std::string backgroundSprite;
    std::string titleFontAsset = "Quicksand";
    float titleFontMin = 26;
    float titleFontMax = 56;
    bool titleFontBold = true;
    std::string descFontAsset = "Quicksand";
    float descFontMin = 26;
    float descFontMax = 40;
    bool descFontBold = false;
};

/// The shared look of a login button.
struct LoginPanelButtonConfig {
    static void Describe(Fields<LoginPanelButtonConfig>& fields);

    std::string backgroundSprite;
    std::string titleFontAsset = "Quicksand";
    float titleFontMin = 26;
    float titleFontMax = 44;
    bool titleFontBold = true;
};

/// Dresses a panel from its style, unless it keeps the one its scene gives it.
class LoginPanel final : public Component {
public:
    static void Describe(Fields<LoginPanel>& fields);

    void UpdateButtonFromConfig();
    static void RefreshLabel(Label& text);

protected:
    void OnCreated() override;

private:
    /// The name of a file in content/config; empty for none.
    std::string _config;
    bool _ignoreConfig = false;
    Ref<Image> _background;
    Ref<Label> _titleLabel;
    Ref<Label> _descLabel;
};

/// Dresses a button from its style, and moves its picture while it is held.
class LoginPanelButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Fields<LoginPanelButton>& fields);

    void UpdateButtonFromConfig();
    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;

protected:
    void OnCreated() override;

private:
    std::string _config;
    bool _ignoreConfig = false;
    Ref<Image> _background;
    Ref<Label> _titleLabel;
    Vec2 _pressOffset{5, -5};
    std::optional<Vec2> _startPosition;
};

/// Signs the player in when its scene starts, for a scene that is played on its own.
class GameSceneUI final : public foundation::UIViewBase {
protected:
    void Inject(Injector& inject) override { inject(_loginCore, _eventBus); }
    void Start() override;

private:
    Task<> Run();

    Ref<LoginCore> _loginCore;
    Ref<EventBus> _eventBus;
};

/// Signs the player in, then switches to "GameScene", and keeps its backing and title in proportion
/// to the screen meanwhile.
class PeloraSceneFeedback final : public Component {
public:
    static void Describe(Fields<PeloraSceneFeedback>& fields);

    Task<> Startup();
    void ResizeBackgroundAndLogo();

protected:
    void Inject(Injector& inject) override { inject(_loginCore, _sceneLoader); }
    void OnCreated() override;
    void OnResized() override { ResizeBackgroundAndLogo(); }

private:
    Ref<LoginCore> _loginCore;
    Ref<ISceneLoader> _sceneLoader;
    Ref<LocalisedText> _feedbackText;
    Ref<LocalisedText> _betaText;
    Ref<Node> _backing;
    Ref<Node> _title;
};

/// An older account row. Nothing makes one.
class GuestAccountPanel final : public Component {
public:
    static void Describe(Fields<GuestAccountPanel>& fields);

    void Init(const UserData& account);
    void Recover();

    Event<> OnAccountSelected;

protected:
    void Inject(Injector& inject) override { inject(_accountProvider); }
    void OnCreated() override;

private:
    Ref<LocalisedText> _nameText;
    Ref<LocalisedText> _userIDText;
    Ref<LocalisedText> _accountIDText;
    Ref<LocalisedText> _startedText;
    Ref<LocalisedText> _updatedText;
    Ref<Button> _recoverButton;
    Ref<IAccountProvider> _accountProvider;
    std::string _accountID;
    uint32_t _userGameID = 0;
};

class MenuStack;

/// A menu that shows or hides its `UI` node. Nothing derives from it.
class Menu : public Component {
public:
    virtual void Open();
    virtual void Close();
    void OpenAndPushToStack(MenuStack& stack);
    void CloseAndPopFromStack(MenuStack& stack);

protected:
    Ref<Node> _ui;
};

/// Menus, last in first out: only the top one is open.
class MenuStack final : public Object {
public:
    void Push(const Ref<Menu>& menu);
    void Pop();
    void PopAll();

private:
    std::vector<Ref<Menu>> _menus;
};

} // namespace login
