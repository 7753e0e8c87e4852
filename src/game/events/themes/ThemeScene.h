#pragma once

#include "engine/render/Sprite.h"
#include "game/events/themes/ThemableObjects.h"

namespace game {

class SimpleFadeInObject;
class ThemeObjectController;

/// The link between a loaded theme and the map's themable objects. Without a map, every look-up finds
/// nothing, and says nothing of it.
class ThemeController final : public Object {
public:
    void RegisterThemeObjectController(const Ref<ThemeObjectController>& controller);
    /// Only the one that is registered unregisters.
    void UnregisterThemeObjectController(const Ref<ThemeObjectController>& controller);

    Ref<ThemableSprite> GetSprite(const std::string& objectID) const;
    Ref<ThemableObject> GetObject(const std::string& objectID) const;

private:
    Ref<ThemeObjectController> _themeObjectController;
};

/// The map's registry of what a theme may change, by object id. It finds its objects below itself when the
/// scene does not list them.
class ThemeObjectController final : public Component {
public:
    static void Describe(Fields<ThemeObjectController>& fields);

    /// Warns, and gives nothing, for an id that the map lacks.
    Ref<ThemableObject> GetObject(const std::string& objectID) const;
    /// Warns, and gives nothing, when the id is missing or is not a picture.
    Ref<ThemableSprite> GetSprite(const std::string& objectID) const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;

    std::vector<Ref<ThemableObject>> _themableObjects;
    std::map<std::string, Ref<ThemableObject>, std::less<>> _themableObjectLookup;
    Ref<ThemeController> _themeController;
};

/// The root of a theme's scene: which of the map's pictures it swaps, which lights it recolours, which
/// things it hides, and the things of its own that fade in with it. Those start hidden.
class ThemeScene final : public Component {
public:
    struct SpriteSwap {
        static void Describe(Fields<SpriteSwap>& fields);

        std::string ObjectID;
        SpritePtr Sprite;
    };

    static void Describe(Fields<ThemeScene>& fields);

    /// Every change at once, or each over `ThemableObject::FADE_DURATION`; ends when all have. Unloading
    /// the scene stops the changes where they are.
    Task<> EnableThemeAsync(bool immediate);
    Task<> DisableThemeAsync(bool immediate);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<ThemeController> _themeController;
    std::vector<SpriteSwap> _spriteSwaps;
    std::vector<LightSwap> _lightSwaps;
    std::vector<std::string> _disableSprites;
    std::vector<Ref<SimpleFadeInObject>> _fadeInObjects;
};

} // namespace game
