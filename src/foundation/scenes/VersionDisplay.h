#pragma once

#include "foundation/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {

/// Shows the application's version on a label, by default that of its own node.
class VersionDisplay final : public Component {
public:
    static void Describe(Fields<VersionDisplay>& fields);

protected:
    void OnCreated() override;

private:
    Ref<Label> _versionText;
};

} // namespace foundation
