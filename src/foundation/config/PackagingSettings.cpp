/*
 * Ties the packaging settings for both phone platforms to their keys. The records nest: the iOS
 * one holds lists of languages, frameworks and capabilities, and a capability may hold the cloud
 * options, each described by its own Describe. All fields are registered as optional and take
 * their defaults from the header. A new member needs a line here as well, or it has no key.
 */
#include "foundation/config/PackagingSettings.h"

namespace foundation {

// By default both switches are off and both aliases are empty.
void BuildConfigurationAndroid::Describe(Fields<BuildConfigurationAndroid>& fields) {
    fields.Optional("BuildAAB", &BuildConfigurationAndroid::buildAAB);
    fields.Optional("UseExpansionFile", &BuildConfigurationAndroid::useExpansionFile);
    fields.Optional("DebugKeystoreAlias", &BuildConfigurationAndroid::debugKeystoreAlias);
    fields.Optional("ProdKeystoreAlias", &BuildConfigurationAndroid::prodKeystoreAlias);
}

// Apart from LanguageCode, the keys are spelled like the Info.plist entries they are named after,
// while the members start in lower case. Keep the spelling of the keys when renaming members.
void LanguageLookup::Describe(Fields<LanguageLookup>& fields) {
    fields.Optional("LanguageCode", &LanguageLookup::languageCode);
    fields.Optional("CFBundleName", &LanguageLookup::cfBundleName);
    fields.Optional("CFBundleDisplayName", &LanguageLookup::cfBundleDisplayName);
    fields.Optional("NSCameraUsageDescription", &LanguageLookup::nsCameraUsageDescription);
    fields.Optional("NSMicrophoneUsageDescription", &LanguageLookup::nsMicrophoneUsageDescription);
    fields.Optional("NSLocationWhenInUseUsageDescription",
                    &LanguageLookup::nsLocationWhenInUseUsageDescription);
    fields.Optional("NSUserTrackingUsageDescription", &LanguageLookup::nsUserTrackingUsageDescription);
}

// By default a framework has target 0, the main project, and is not optional.
void FrameworkSetting::Describe(Fields<FrameworkSetting>& fields) {
    fields.Optional("Name", &FrameworkSetting::name);
    fields.Optional("Target", &FrameworkSetting::target);
    fields.Optional("optional", &FrameworkSetting::optional);
}

// The defaults are mixed: CloudKit, the production environment and the default containers start
// on, while key-value storage, documents and the Apple Arcade requirement start off. An entry
// therefore has to switch off the first three if it does not want them.
void BuildIOSCapabilityICloud::Describe(Fields<BuildIOSCapabilityICloud>& fields) {
    fields.Optional("EnableKeyValueStorage", &BuildIOSCapabilityICloud::enableKeyValueStorage);
    fields.Optional("EnableICloudDocument", &BuildIOSCapabilityICloud::enableICloudDocument);
    fields.Optional("EnableCloudKit", &BuildIOSCapabilityICloud::enableCloudKit);
    fields.Optional("RequireAppleArcade", &BuildIOSCapabilityICloud::requireAppleArcade);
    fields.Optional("EnableProductionEnvironment", &BuildIOSCapabilityICloud::enableProductionEnvironment);
    fields.Optional("AddDefaultContainers", &BuildIOSCapabilityICloud::addDefaultContainers);
    fields.Optional("CustomContainers", &BuildIOSCapabilityICloud::customContainers);
    fields.Optional("CustomIdentifiers", &BuildIOSCapabilityICloud::customIdentifiers);
}

void BuildIOSCapabilityBasic::Describe(Fields<BuildIOSCapabilityBasic>& fields) {
    fields.Optional("CapabilityID", &BuildIOSCapabilityBasic::capabilityID);
    // Being a std::optional, this tells a capability without cloud options from one whose options
    // all have their default values.
    fields.Optional("Cloud", &BuildIOSCapabilityBasic::cloud);
}

void BuildConfigurationIOS::Describe(Fields<BuildConfigurationIOS>& fields) {
    fields.Optional("DISABLE_BITCODE", &BuildConfigurationIOS::disableBitcode);
    fields.Optional("ONLY_64_BIT", &BuildConfigurationIOS::only64Bit);
    // An entry such as "login|abc,def" pairs the name "login" with the schemes "abc" and "def". It
    // is kept here as one string, so whoever uses it has to split it.
    fields.Optional("BundleURLSchemes", &BuildConfigurationIOS::bundleURLSchemes);
    fields.Optional("IncludeMultiLanguageSupport", &BuildConfigurationIOS::includeMultiLanguageSupport);
    fields.Optional("SupportedLanguageIDs", &BuildConfigurationIOS::supportedLanguageIDs);
    fields.Optional("AdsApplicationID", &BuildConfigurationIOS::adsApplicationID);
    fields.Optional("NSPhotoLibraryUsageDescription", &BuildConfigurationIOS::nsPhotoLibraryUsageDescription);
    fields.Optional("NSPhotoLibraryAddUsageDescription",
                    &BuildConfigurationIOS::nsPhotoLibraryAddUsageDescription);
    // LanguageLookup has a field with the same key. This one has a default text, while the one for
    // a single language starts empty.
    fields.Optional("NSUserTrackingUsageDescription", &BuildConfigurationIOS::nsUserTrackingUsageDescription);
    // Sign in with Apple has a switch of its own, on by default, separate from the list of
    // capabilities below.
    fields.Optional("IncludeSignInWithAppleCapability",
                    &BuildConfigurationIOS::includeSignInWithAppleCapability);
    fields.Optional("IOSCapabilities", &BuildConfigurationIOS::iosCapabilities);
    fields.Optional("FixStickerPList", &BuildConfigurationIOS::fixStickerPList);
    fields.Optional("AddAttributionNetworks", &BuildConfigurationIOS::addAttributionNetworks);
    fields.Optional("AttributionReportEndpoint", &BuildConfigurationIOS::attributionReportEndpoint);
    fields.Optional("MainOtherLinkerFlags", &BuildConfigurationIOS::mainOtherLinkerFlags);
    fields.Optional("FrameworkOtherLinkerFlags", &BuildConfigurationIOS::frameworkOtherLinkerFlags);
    fields.Optional("AdditionalFrameworks", &BuildConfigurationIOS::additionalFrameworks);
}

} // namespace foundation
