#pragma once

#include "game/Prelude.h"

namespace engine {
class Camera;
class Canvas;
class Label;
} // namespace engine

namespace foundation {
struct BuildConfiguration;
class ILocalisationProvider;
} // namespace foundation

namespace login {
class IAccountProvider;
class IPersistenceManager;
} // namespace login

namespace game {

/// The anchors that keep a rectangle inside the safe part of a screen, both in pixels.
Rect SafeAreaAnchors(Rect safe, Vec2 screen);

/// Keeps its rectangle inside the safe area of the screen. On the desktop that is the whole window,
/// whatever its size, so it is fitted once.
class SafeAreaFitter : public Component {
public:
    static void Describe(Fields<SafeAreaFitter>& fields);

protected:
    void Start() override;
    virtual void Apply(Rect anchors);

    Ref<Node> _rectangle;
};

/// The same for the sides only: the top and bottom anchors keep their values.
class SafeAreaFitterHorizontal final : public SafeAreaFitter {
public:
    static void Describe(Fields<SafeAreaFitterHorizontal>& fields);

private:
    void Apply(Rect anchors) override;
};

/// Gives a screen's canvas the main camera and puts it on the interface's layer, for a screen whose
/// pictures are placed from the pond's positions.
class ScreenSpaceCanvasCameraHandler final : public Component {
public:
    static void Describe(Fields<ScreenSpaceCanvasCameraHandler>& fields);

    static constexpr char SORTING_LAYER_NAME[] = "UI";

    const Ref<Camera>& MainCamera() const { return _mainCamera; }

private:
    void OnCreated() override;

    Ref<Canvas> _canvas;
    Ref<Camera> _mainCamera;
};

/// Writes the version and the build number: "1.2.0 (34)".
class AppVersionDisplay final : public Component {
public:
    static void Describe(Fields<AppVersionDisplay>& fields);

private:
    void Inject(Injector& inject) override { inject(_buildConfiguration); }
    void Start() override;

    Ref<Label> _versionText;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
};

/// Writes the player's game identifier after its word.
class UserIDDisplay final : public Component {
public:
    static void Describe(Fields<UserIDDisplay>& fields);

private:
    void Inject(Injector& inject) override { inject(_accountProvider, _localisationProvider); }
    void Start() override;

    Ref<Label> _userIDText;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IAccountProvider> _accountProvider;
};

/// In developer builds, shows its object, an indicator, while saving is blocked.
class EnableWhenSavingBlocked final : public Component {
public:
    static void Describe(Fields<EnableWhenSavingBlocked>&) {}

private:
    void Inject(Injector& inject) override { inject(_persistenceManager, _buildConfiguration); }
    void Start() override;
    /// Runs while the object is inactive too, so that it can show it again.
    Task<> Watch();

    Ref<IPersistenceManager> _persistenceManager;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
};

/// A developer's button whose click raises an error, to show what the game does with one.
class DebugCrashButton final : public Component {
public:
    static void Describe(Fields<DebugCrashButton>&) {}

private:
    void OnCreated() override;
    void Crash();
};

} // namespace game
