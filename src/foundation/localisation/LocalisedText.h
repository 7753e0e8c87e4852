#pragma once

#include "engine/io/Format.h"
#include "foundation/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {

class ILocalisationProvider;

/// Shows the text of a key on a label, by default that of its own node. Without a key of its own it
/// takes the label's written text for one, unless it is dynamic and so waits for code to fill it.
class LocalisedText final : public Component {
public:
    static void Describe(Fields<LocalisedText>& fields);

    const std::string& Key() const { return _key; }
    /// The arguments fill "{0}", "{1:N0}" and so on. A text that does not fit them throws.
    void SetKeyAndUpdate(std::string key, std::vector<FormatArgument> args = {});
    /// Shows the message as it is, until the next `SetKeyAndUpdate`.
    void SetTextExplicit(std::string message);
    /// The first string is the key and the rest are arguments, each localised if it is a key itself.
    void FormatLabel(const std::vector<std::string>& strings);
    void UpdateLabel();

    std::string GetCurrentText() const;
    Color GetColour() const;
    void SetColour(Color colour);
    bool DoesKeyExist(std::string_view key) const;
    Ref<Label> GetLabel() const;

    /// The key that will be shown when no code sets another; empty for a dynamic text without one.
    std::string AuthoredKey() const;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;

private:
    void Show(std::string text);
    /// The text with its arguments in their places, and each word in the form that its number asks for.
    std::string Filled(const std::string& text) const;

    Ref<ILocalisationProvider> _localisationProvider;
    Ref<Label> _label;
    std::string _key;
    std::vector<FormatArgument> _args;
    bool _disableLocalisation = false;
    bool _isDynamic = false;
    bool _shouldStripNewlines = false;
    /// Only for screens that stay open while the language changes.
    bool _detectLanguageChanges = false;
};

} // namespace foundation
