/*
 * Connects a theme's scene to the map objects it alters. The map's ThemeObjectController indexes
 * its themable objects by id and registers with ThemeController, through which ThemeScene looks up
 * each target. Enabling and disabling walk the same four lists, gather one task per target found
 * and wait for them together. Targets that cannot be found are skipped, so the rest of the theme
 * still applies.
 */
#include "game/events/themes/ThemeScene.h"

#include "game/world/effects/SimpleEffects.h"

namespace game {
namespace {

const RegisterComponent<ThemeObjectController, ThemeScene> REGISTERED;

} // namespace

// A later registration replaces the earlier one, so look-ups go to the newest map.
void ThemeController::RegisterThemeObjectController(const Ref<ThemeObjectController>& controller) {
    _themeObjectController = controller;
}

// The identity check matters when maps overlap: if map B registers before map A is destroyed, A's
// call arrives last and must leave B in place.
void ThemeController::UnregisterThemeObjectController(const Ref<ThemeObjectController>& controller) {
    if (_themeObjectController.Identity() == controller.Identity())
        _themeObjectController = {};
}

Ref<ThemableSprite> ThemeController::GetSprite(const std::string& objectID) const {
    return _themeObjectController ? _themeObjectController->GetSprite(objectID) : Ref<ThemableSprite>{};
}

Ref<ThemableObject> ThemeController::GetObject(const std::string& objectID) const {
    return _themeObjectController ? _themeObjectController->GetObject(objectID) : Ref<ThemableObject>{};
}

void ThemeObjectController::Describe(Fields<ThemeObjectController>& fields) {
    fields.Optional("objects", &ThemeObjectController::_themableObjects);
}

void ThemeObjectController::Inject(Injector& inject) {
    // A map made without a game, as for a check of its rooms, has no themes to serve.
    inject.Optional(_themeController);
}

void ThemeObjectController::OnCreated() {
    // Inactive objects are included, since one that begins hidden must still be reachable by its
    // id.
    if (_themableObjects.empty())
        _themableObjects = GetNode().GetAllInChildren<ThemableObject>(Inactive::Include);
    for (const Ref<ThemableObject>& object : _themableObjects) {
        if (!object)
            continue;
        // The first keeps the id; a theme could only ever reach one of them.
        if (!_themableObjectLookup.emplace(object->ObjectID(), object).second)
            Log::Warning("ThemableObject ID {} is used twice in the map", object->ObjectID());
    }
    // Registered only once the look-up is filled, so a theme cannot query a half-built index.
    if (_themeController)
        _themeController->RegisterThemeObjectController(Ref(this));
}

void ThemeObjectController::OnDestroy() {
    if (_themeController)
        _themeController->UnregisterThemeObjectController(Ref(this));
}

Ref<ThemableObject> ThemeObjectController::GetObject(const std::string& objectID) const {
    const auto found = _themableObjectLookup.find(objectID);
    // Empty references were never indexed, so the second test covers one that has become empty
    // since.
    if (found == _themableObjectLookup.end() || !found->second) {
        Log::Warning("Could not find ThemableObject with ID {}", objectID);
        return {};
    }
    return found->second;
}

// A missing id logs twice, once from GetObject and once here; an object of another kind logs only
// here.
Ref<ThemableSprite> ThemeObjectController::GetSprite(const std::string& objectID) const {
    const Ref<ThemableSprite> sprite = GetObject(objectID).As<ThemableSprite>();
    if (!sprite)
        Log::Warning("ThemableObject with ID {} is not a ThemableSprite", objectID);
    return sprite;
}

void ThemeScene::SpriteSwap::Describe(Fields<SpriteSwap>& fields) {
    fields.Add("ObjectID", &SpriteSwap::ObjectID);
    fields.Add("Sprite", &SpriteSwap::Sprite);
}

void ThemeScene::Describe(Fields<ThemeScene>& fields) {
    fields.Optional("spriteSwaps", &ThemeScene::_spriteSwaps);
    fields.Optional("lightSwaps", &ThemeScene::_lightSwaps);
    fields.Optional("disableSprites", &ThemeScene::_disableSprites);
    fields.Optional("fadeInObjects", &ThemeScene::_fadeInObjects);
}

void ThemeScene::Inject(Injector& inject) {
    inject(_themeController);
}

// Runs before EnableThemeAsync, whose fade-in expects these objects to be hidden still.
void ThemeScene::OnCreated() {
    if (_fadeInObjects.empty())
        _fadeInObjects = GetNode().GetAllInChildren<SimpleFadeInObject>(Inactive::Include);
    // The theme's own things wait, unseen, for the theme to bring them in.
    for (const Ref<SimpleFadeInObject>& object : _fadeInObjects)
        if (object)
            object->GetNode().SetActive(false);
}

// The changes run on this component's own destroy token, not on one from the caller, so they last
// no longer than the theme's scene. FadeAsync takes a length instead of a flag, hence a duration
// of 0 for an immediate change.
Task<> ThemeScene::EnableThemeAsync(bool immediate) {
    const CancellationToken token = DestroyToken();
    const float duration = immediate ? 0 : ThemableObject::FADE_DURATION;
    std::vector<Task<>> tasks;
    for (const Ref<SimpleFadeInObject>& object : _fadeInObjects)
        if (object)
            tasks.push_back(object->FadeAsync(duration, true, token));
    for (const SpriteSwap& swap : _spriteSwaps)
        if (const Ref<ThemableSprite> sprite = _themeController->GetSprite(swap.ObjectID))
            tasks.push_back(sprite->SetSprite(swap.Sprite, immediate, token));
    for (const std::string& id : _disableSprites)
        if (const Ref<ThemableObject> object = _themeController->GetObject(id))
            tasks.push_back(object->SetEnabled(false, immediate, token));
    // Lights come through the general look-up and a cast, so an id that belongs to something other
    // than a light is passed over without a warning.
    for (const LightSwap& swap : _lightSwaps)
        if (const Ref<ThemableLight> light = _themeController->GetObject(swap.ObjectID).As<ThemableLight>())
            tasks.push_back(light->SetLight(immediate, swap, token));
    // Waiting for all at once keeps the whole change to one fade: three pictures and a light take
    // about 5 seconds, not 20.
    co_await WhenAll(std::move(tasks));
}

// Needs no record of what was applied, because each themable object remembers its own original
// state. The swaps serve only for their ids here; their sprites, colours and intensities are not
// read.
Task<> ThemeScene::DisableThemeAsync(bool immediate) {
    const CancellationToken token = DestroyToken();
    const float duration = immediate ? 0 : ThemableObject::FADE_DURATION;
    std::vector<Task<>> tasks;
    for (const Ref<SimpleFadeInObject>& object : _fadeInObjects)
        if (object)
            tasks.push_back(object->FadeAsync(duration, false, token));
    for (const SpriteSwap& swap : _spriteSwaps)
        if (const Ref<ThemableSprite> sprite = _themeController->GetSprite(swap.ObjectID))
            tasks.push_back(sprite->ResetSprite(immediate, token));
    // ResetEnabled rather than SetEnabled(true), so that an object which was hidden before the
    // theme is hidden again afterwards.
    for (const std::string& id : _disableSprites)
        if (const Ref<ThemableObject> object = _themeController->GetObject(id))
            tasks.push_back(object->ResetEnabled(immediate, token));
    for (const LightSwap& swap : _lightSwaps)
        if (const Ref<ThemableLight> light = _themeController->GetObject(swap.ObjectID).As<ThemableLight>())
            tasks.push_back(light->ResetLight(immediate, token));
    co_await WhenAll(std::move(tasks));
}

} // namespace game
