/*
 * Ties the build settings to their keys and reports on the developer switches. Both reports read
 * the raw fields, while the header's accessors also demand the master switch, so the two views can
 * differ. The build steps and command line actions have no key here.
 */
#include "foundation/config/BuildConfiguration.h"

namespace foundation {

// The keys follow no single style, so copy each as it stands. Renaming a member leaves the file
// format alone; renaming a key changes it.
void BuildConfiguration::Describe(Fields<BuildConfiguration>& fields) {
    fields.Optional("ApplicationName", &BuildConfiguration::applicationName);
    // BuildNumber() returns this value, and not androidVersionCode, on every platform.
    fields.Optional("iosBuildNumber", &BuildConfiguration::iosBuildNumber);
    fields.Optional("androidVersionCode", &BuildConfiguration::androidVersionCode);
    fields.Optional("EnableDeveloperFeatures", &BuildConfiguration::enableDeveloperFeatures);
    fields.Optional("_debugMenuEnabled", &BuildConfiguration::debugMenuEnabled);
    fields.Optional("_showDetailedErrors", &BuildConfiguration::showDetailedErrors);
    fields.Optional("_useStagingServer", &BuildConfiguration::useStagingServer);
    fields.Optional("allowOfflinePlay", &BuildConfiguration::allowOfflinePlay);
    fields.Optional("EnableDebuggingLogs", &BuildConfiguration::enableDebuggingLogs);
    fields.Optional("RebuildStreamingAssets", &BuildConfiguration::rebuildStreamingAssets);
    fields.Optional("RebuildAddressables", &BuildConfiguration::rebuildAddressables);
    fields.Optional("AndroidBuildSettings", &BuildConfiguration::androidBuildSettings);
    fields.Optional("EnableXCodeProjectPostProcessing",
                    &BuildConfiguration::enableXCodeProjectPostProcessing);
    fields.Optional("XCodeBuildSettings", &BuildConfiguration::xcodeBuildSettings);
}

// One raw switch is enough to fail: with only debugMenuEnabled set, DebugMenuEnabled() is false,
// yet this returns false as well.
bool BuildConfiguration::IsProductionSetupCorrect() const {
    return !(enableDeveloperFeatures || debugMenuEnabled || showDetailedErrors || useStagingServer);
}

// Each name brings its own separator, so the text ends in ", " when a switch is on. With only the
// staging switch set it is "Debug options: Use Staging Server, "; with none set, just the prefix
// remains.
std::string BuildConfiguration::GetDebugOptionsSet() const {
    std::string text = "Debug options: ";
    text += enableDeveloperFeatures ? "Enable Developer Features, " : "";
    text += debugMenuEnabled ? "Dev Menu Enabled, " : "";
    text += showDetailedErrors ? "Show Detailed Errors, " : "";
    text += useStagingServer ? "Use Staging Server, " : "";
    return text;
}

} // namespace foundation
