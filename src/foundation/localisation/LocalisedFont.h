#pragma once

#include "foundation/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {

class ILocalisationProvider;

/// Gives a label, by default that of its own node, the typeface and style sheet of the current
/// language. It does so once, as soon as the core texts are loaded.
class LocalisedFont final : public Component {
public:
    static void Describe(Fields<LocalisedFont>& fields);

    void UpdateAndForget();

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override { UpdateAndForget(); }

private:
    Task<> UpdateFont();

    Ref<ILocalisationProvider> _localisationProvider;
    Ref<Label> _label;
    bool _detectLanguageChanges = false;
    bool _languageSettingsProcessed = false;
};

} // namespace foundation
