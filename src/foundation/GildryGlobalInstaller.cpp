/*
 * Fills the context with the foundation's bindings. Services are bound by class or under the
 * interface that their users ask for, while settings are loaded here and bound as finished
 * instances. Two helpers read their own configuration to choose the text provider and the record
 * tables.
 */
#include "foundation/GildryGlobalInstaller.h"

#include "engine/io/Preferences.h"
#include "foundation/EventBus.h"
#include "foundation/FoundationCore.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/LocalAnalyticsLog.h"
#include "foundation/assets/AssetLoader.h"
#include "foundation/assets/DLCDataManager.h"
#include "foundation/data/DatabaseConfiguration.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/data/RecordKind.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisationProvider.h"
#include "foundation/scenes/SceneLoader.h"

namespace foundation {
namespace {
// Registers EmptyInstaller as well, which is defined wholly in the header.
const RegisterComponent<GildryGlobalInstaller, EmptyInstaller> REGISTERED;
}

void GildryGlobalInstaller::InstallBindings(Context& context) {
    // FoundationCore asks for ISceneLoader, not for the class, so the interface has to be named
    // here.
    context.Bind<SceneLoader>().As<ISceneLoader>();
    context.Bind<FoundationCore>();
    context.Bind<FoundationUserData>();
    context.Bind<Preferences>();
    context.Bind<LocalAnalyticsLog>().As<IAnalyticsService>();
    context.Bind<AnalyticsManager>();
    context.Bind<EventBus>();
    context.Bind<TimeManager>();
    context.BindInstance(Content::LoadConfig<FoundationConfiguration>());
    InstallLocalisation(context);
    context.Bind<DLCDataManager>().As<IDownloadedContent>().Eager();
    context.Bind<AssetLoader>().Eager();
    InstallDatabases(context);
}

void GildryGlobalInstaller::InstallLocalisation(Context& context) {
    const auto configuration = Content::LoadConfig<LocalisationConfiguration>();
    // Done before binding, so that whoever receives the configuration finds the added tabs in it.
    configuration->AddUnlistedTabs();
    context.BindInstance(configuration);
    // Exactly one provider is bound, and users of the interface need not know which.
    if (configuration->gracefulLocalisation)
        context.Bind<PassthroughLocalisationProvider>().As<ILocalisationProvider>();
    else
        context.Bind<LocalisationProvider>().As<ILocalisationProvider>();
}

void GildryGlobalInstaller::InstallDatabases(Context& context) {
    const auto configuration = Content::LoadConfig<DatabaseConfiguration>();
    for (const DatabaseConfigurationItem& table : configuration->databaseTables) {
        // The try stands inside the loop, so a table that fails is logged and the ones after it
        // are still bound. An error from loading the configuration itself is not caught here.
        try {
            // The record type is only a name in the configuration; the kind found by that name
            // does the typed binding.
            RecordKind::Named(table.recordType).bindTable(context, table.AddressablePath());
        } catch (const std::exception& error) {
            Log::Error("Unable to create {} database\n{}", table.dbName, error.what());
        }
    }
}

} // namespace foundation
