#pragma once

#include "foundation/Prelude.h"
#include "foundation/config/BuildStep.h"
#include "foundation/config/PackagingSettings.h"

namespace foundation {

/// What kind of build is running: its number, and which developer features are on.
struct BuildConfiguration {
    static void Describe(Fields<BuildConfiguration>& fields);

    bool DebugMenuEnabled() const { return enableDeveloperFeatures && debugMenuEnabled; }
    bool ShowDetailedErrors() const { return enableDeveloperFeatures && showDetailedErrors; }
    bool UseStagingServer() const { return enableDeveloperFeatures && useStagingServer; }
    bool ShowBuildInformation() const { return enableDeveloperFeatures; }
    bool AllowOfflinePlay() const { return allowOfflinePlay; }
    /// What the server's minimum and recommended versions are compared with.
    int BuildNumber() const { return iosBuildNumber; }

    /// Whether every developer switch is off.
    bool IsProductionSetupCorrect() const;
    /// Lists the developer switches that are on, whatever the master switch says.
    std::string GetDebugOptionsSet() const;

    std::string applicationName = "Mirrow";
    int iosBuildNumber = 1;
    int androidVersionCode = 1;
    /// The master switch of the three that follow. Read those through their methods.
    bool enableDeveloperFeatures = true;
    bool debugMenuEnabled = false;
    bool showDetailedErrors = false;
    bool useStagingServer = false;
    bool allowOfflinePlay = false;
    /// From here on the settings are for packaging tools.
    bool enableDebuggingLogs = false;
    bool rebuildStreamingAssets = false;
    bool rebuildAddressables = false;
    BuildConfigurationAndroid androidBuildSettings;
    bool enableXCodeProjectPostProcessing = false;
    BuildConfigurationIOS xcodeBuildSettings;
    std::vector<std::shared_ptr<BuildStep>> preBuildSteps;
    std::vector<std::shared_ptr<CustomCommandLineAction>> customCommandLineActions;
};

} // namespace foundation
