#pragma once

#include "foundation/Prelude.h"

namespace foundation {

// Settings for a tool that packages the game for phones. The running game reads none of them.

/// How the game is packaged for Android.
struct BuildConfigurationAndroid {
    static void Describe(Fields<BuildConfigurationAndroid>& fields);

    bool buildAAB = false;
    bool useExpansionFile = false;
    std::string debugKeystoreAlias;
    std::string prodKeystoreAlias;
};

/// The names and permission texts of an iOS package in one language.
struct LanguageLookup {
    static void Describe(Fields<LanguageLookup>& fields);

    std::string languageCode;
    std::string cfBundleName;
    std::string cfBundleDisplayName;
    std::string nsCameraUsageDescription;
    std::string nsMicrophoneUsageDescription;
    std::string nsLocationWhenInUseUsageDescription;
    std::string nsUserTrackingUsageDescription;
};

/// A system library that an iOS package links.
struct FrameworkSetting {
    static void Describe(Fields<FrameworkSetting>& fields);

    std::string name;
    /// 0 for the main project, 1 for the engine's.
    int target = 0;
    bool optional = false;
};

/// The options of the cloud capability.
struct BuildIOSCapabilityICloud {
    static void Describe(Fields<BuildIOSCapabilityICloud>& fields);

    static constexpr char CAPABILITY_ID[] = "com.apple.iCloud";

    bool enableKeyValueStorage = false;
    bool enableICloudDocument = false;
    bool enableCloudKit = true;
    bool requireAppleArcade = false;
    bool enableProductionEnvironment = true;
    bool addDefaultContainers = true;
    std::vector<std::string> customContainers;
    std::vector<std::string> customIdentifiers;
};

/// A right that an iOS package asks for.
struct BuildIOSCapabilityBasic {
    static void Describe(Fields<BuildIOSCapabilityBasic>& fields);

    std::string capabilityID;
    /// Set for the cloud capability only.
    std::optional<BuildIOSCapabilityICloud> cloud;
};

/// How the game is packaged for iOS.
struct BuildConfigurationIOS {
    static void Describe(Fields<BuildConfigurationIOS>& fields);

    bool disableBitcode = false;
    bool only64Bit = true;
    /// Each is a name, a "|" and a comma-separated list of schemes.
    std::vector<std::string> bundleURLSchemes;
    bool includeMultiLanguageSupport = true;
    std::vector<LanguageLookup> supportedLanguageIDs;
    std::string adsApplicationID;
    std::string nsPhotoLibraryUsageDescription =
        "Allow access to send a screenshot to our lovely Support Team";
    std::string nsPhotoLibraryAddUsageDescription = "Allow access to save snaps to your device";
    std::string nsUserTrackingUsageDescription =
        "This identifier is used to help us create more relevant ads, which helps support our small studio. "
        "You can turn it off anytime through Settings -> Privacy.";
    bool includeSignInWithAppleCapability = true;
    std::vector<BuildIOSCapabilityBasic> iosCapabilities;
    bool fixStickerPList = false;
    bool addAttributionNetworks = true;
    std::string attributionReportEndpoint;
    std::vector<std::string> mainOtherLinkerFlags;
    std::vector<std::string> frameworkOtherLinkerFlags;
    std::vector<FrameworkSetting> additionalFrameworks;
};

} // namespace foundation
