#pragma once

#include "platform/Constants.h"
#include "platform/settings/CalendarItem.h"

namespace platform {

/// A version of the downloadable content. Despite its name, `maxBuild` is the first build that takes it.
struct DLCBuildVersionPair {
    static void Describe(Fields<DLCBuildVersionPair>& fields);

    float maxBuild = 0;
    std::optional<std::string> dlcVersion;
};

/// The calendars of the platform's games. This game's is `brennock`.
struct InnerPlatformSettings {
    static void Describe(Fields<InnerPlatformSettings>& fields);

    std::optional<CorvaneGameCalendar> pelora;
    std::optional<CorvaneGameCalendar> dunmore;
    std::optional<CorvaneGameCalendar> quenby;
    std::optional<CorvaneGameCalendar> pawtrell;
    std::optional<CorvaneGameCalendar> wrenlow;
    std::optional<CorvaneGameCalendar> kettleby;
    std::optional<CorvaneGameCalendar> ashgrove;
    std::optional<CorvaneGameCalendar> brennock;
    std::optional<CorvaneGameCalendar> halvane;
};

struct InnerSettings {
    static void Describe(Fields<InnerSettings>& fields);

    std::vector<DLCBuildVersionPair> dlcVersionsiOS;
    std::vector<DLCBuildVersionPair> dlcVersionsAndroid;
    std::vector<DLCBuildVersionPair> dlcVersionsAmazon;
    InnerPlatformSettings platformSettings;
};

/// The first document that the server is asked for.
struct PlatformSettingsData {
    static void Describe(Fields<PlatformSettingsData>& fields);

    bool HasErrors() const { return !errors.empty(); }
    /// In offline mode, first takes one `OFFLINE_OK` and one `OFFLINE_NOPE` out of `errors`.
    bool HasErrors(bool inOfflineMode);

    /// The content's version follows this directly.
    std::optional<std::string> dlc_url;
    std::vector<Errors> errors;
    int id = 0;
    bool maintenance = false;
    std::string name;
    /// The version of the server's data, which the answer to every save must match.
    int version = 0;
    int64_t updated_on = 0;
    std::string update_desc;
    std::string store_url_amazon;
    std::string store_url_android;
    std::string store_url_ios;
    std::string store_url_web;
    /// The server's time, which becomes the game's.
    int64_t time = 0;
    float max_analytics_version_amazon = 0;
    float max_analytics_version_android = 0;
    float max_analytics_version_ios = 0;
    float min_version_amazon = 0;
    float min_version_android = 0;
    float min_version_ios = 0;
    float recommended_version_amazon = 0;
    float recommended_version_android = 0;
    float recommended_version_ios = 0;
    InnerSettings settings;
};

} // namespace platform
