/*
 * Writes the application's version into a label once, when the component is created, and searches
 * its own node only if no label was set beforehand.
 */
#include "foundation/scenes/VersionDisplay.h"

#include "engine/ui/Label.h"
#include "foundation/config/ApplicationVersion.h"

namespace foundation {
namespace {
const RegisterComponent<VersionDisplay> REGISTERED;
}

void VersionDisplay::Describe(Fields<VersionDisplay>& fields) {
    fields.Optional("versionText", &VersionDisplay::_versionText);
}

void VersionDisplay::OnCreated() {
    if (!_versionText)
        _versionText = GetNode().Get<Label>();
    _versionText->SetText(ApplicationVersion());
}

} // namespace foundation
