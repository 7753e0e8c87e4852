/*
 * Turns a key and its arguments into the text on a label. Start settles the key, and UpdateLabel
 * looks it up, fills in the arguments and hands the result to Show. SetKeyAndUpdate and language
 * changes come back to UpdateLabel, while FormatLabel and SetTextExplicit call Show themselves. An
 * explicit message raises _disableLocalisation, which holds back UpdateLabel until SetKeyAndUpdate
 * lowers it.
 */
#include "foundation/localisation/LocalisedText.h"

#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/PluralRules.h"

namespace foundation {
namespace {
const RegisterComponent<LocalisedText> REGISTERED;
}

void LocalisedText::Describe(Fields<LocalisedText>& fields) {
    fields.Optional("key", &LocalisedText::_key);
    fields.Optional("label", &LocalisedText::_label);
    fields.Optional("dynamic", &LocalisedText::_isDynamic);
    fields.Optional("stripNewlines", &LocalisedText::_shouldStripNewlines);
    fields.Optional("detectLanguageChanges", &LocalisedText::_detectLanguageChanges);
}

void LocalisedText::Inject(Injector& inject) {
    // Optional, so that the kit's templates also serve where there are no texts.
    inject.Optional(_localisationProvider);
}

void LocalisedText::OnCreated() {
    if (_localisationProvider && _detectLanguageChanges)
        _localisationProvider->OnLanguageChanged.Add(this, &LocalisedText::UpdateLabel);
}

void LocalisedText::Start() {
    if (_isDynamic || _disableLocalisation)
        return;
    // Read before UpdateLabel overwrites the label, whose written text may be the key. Storing it
    // lets later refreshes look up the key instead of a translation.
    _key = AuthoredKey();
    UpdateLabel();
}

std::string LocalisedText::AuthoredKey() const {
    return _key.empty() && !_isDynamic ? GetCurrentText() : _key;
}

void LocalisedText::SetKeyAndUpdate(std::string key, std::vector<FormatArgument> args) {
    _disableLocalisation = false;
    _key = std::move(key);
    _args = std::move(args);
    UpdateLabel();
}

void LocalisedText::SetTextExplicit(std::string message) {
    _disableLocalisation = true;
    Show(std::move(message));
}

void LocalisedText::FormatLabel(const std::vector<std::string>& strings) {
    // An empty list throws here, before subspan(1) could reach past its end.
    _key = strings.at(0);
    // Kept, so that a later refresh does not show the text with its places unfilled.
    _args.clear();
    for (const std::string& argument : std::span(strings).subspan(1))
        _args.emplace_back(DoesKeyExist(argument) ? _localisationProvider->GetString(argument) : argument);
    Show(Filled(_localisationProvider->GetString(_key)));
}

std::string LocalisedText::Filled(const std::string& text) const {
    std::vector<std::string> shown;
    for (const FormatArgument& argument : _args)
        shown.push_back(argument.ToString());
    // Forms are chosen before the places are filled. In English, "{0} {0|egg|eggs}" with 2 first
    // becomes "{0} eggs" and then "2 eggs".
    return FormatArguments(PluralRules::Choose(text, shown, _localisationProvider->Language()), _args);
}

void LocalisedText::UpdateLabel() {
    if (_disableLocalisation || !_localisationProvider)
        return;
    std::string text = _localisationProvider->GetString(_key);
    try {
        if (!_args.empty())
            text = Filled(text);
    } catch (const std::exception&) {
        // Logs the key and passes the exception on; the label keeps its old text, as Show is not
        // reached.
        Log::Warning("Localised string format exception for :{}", _key);
        throw;
    }
    if (_shouldStripNewlines)
        std::erase(text, '\n');
    Show(std::move(text));
}

std::string LocalisedText::GetCurrentText() const {
    const Ref<Label> label = GetLabel();
    return label ? label->Text() : "";
}

Color LocalisedText::GetColour() const {
    const Ref<Label> label = GetLabel();
    return label ? label->GetColor() : Color::Black();
}

void LocalisedText::SetColour(Color colour) {
    if (const Ref<Label> label = GetLabel())
        label->SetColor(colour);
}

bool LocalisedText::DoesKeyExist(std::string_view key) const {
    return _localisationProvider->DoesKeyExist(key);
}

// Looks on the node at each call when no label is set. If there is none there either, the result
// is empty and Show does nothing.
Ref<Label> LocalisedText::GetLabel() const {
    return _label ? _label : GetNode().Get<Label>();
}

void LocalisedText::Show(std::string text) {
    if (const Ref<Label> label = GetLabel())
        label->SetText(std::move(text));
}

} // namespace foundation
