#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// Binds the foundation's services, its settings from content/config and one table for each
/// configured kind of record. It stands first in the bootstrap scene.
class GildryGlobalInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override;

private:
    static void InstallLocalisation(Context& context);
    static void InstallDatabases(Context& context);
};

/// For a scene that needs an installer and adds no bindings.
class EmptyInstaller final : public Installer {
public:
    void InstallBindings(Context&) override {}
};

} // namespace foundation
