/*
 * Scales the style of a label and then swaps its typeface, at most once for each component. Start
 * and the provider's events all lead to UpdateFont, which gives up while the label or the core
 * texts are missing. The style changes at once; the font follows when the awaited request ends.
 */
#include "foundation/localisation/LocalisedFont.h"

#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"

namespace foundation {
namespace {
const RegisterComponent<LocalisedFont> REGISTERED;
}

void LocalisedFont::Describe(Fields<LocalisedFont>& fields) {
    fields.Optional("label", &LocalisedFont::_label);
    fields.Optional("detectLanguageChanges", &LocalisedFont::_detectLanguageChanges);
}

void LocalisedFont::Inject(Injector& inject) {
    inject(_localisationProvider);
}

void LocalisedFont::OnCreated() {
    if (!_label)
        _label = GetNode().Get<Label>();
    if (_detectLanguageChanges)
        _localisationProvider->OnLanguageChanged.Add(this, &LocalisedFont::UpdateAndForget);
    if (!_localisationProvider->IsCoreLocalisationReady())
        _localisationProvider->OnCoreLocalisationReady.Add(this, &LocalisedFont::UpdateAndForget);
}

void LocalisedFont::UpdateAndForget() {
    UpdateFont().Forget();
}

Task<> LocalisedFont::UpdateFont() {
    // The flag comes last, so that a call made too early does not use up the single run. A second
    // run would scale again: size 20 at 1.1 would become 22, then 24.2.
    if (!_label || !_localisationProvider->IsCoreLocalisationReady() ||
        std::exchange(_languageSettingsProcessed, true))
        co_return;

    const TextStyleSheet& sheet = _localisationProvider->GetTextStyleSheet();
    TextStyle style = _label->Style();
    style.size *= sheet.sizeScale;
    style.lineSpacing *= sheet.lineSpacingScale;
    _label->SetStyle(style);

    const auto font = co_await _localisationProvider->GetFontForLanguageAsync(
        _localisationProvider->Language(), {style.font}, DestroyToken());
    if (font)
        _label->SetFont(font->family);
}

} // namespace foundation
