#include "platform/settings/PlatformSettingsData.h"

#include "platform/records/ReturnedData.h"

namespace platform {

void DLCBuildVersionPair::Describe(Fields<DLCBuildVersionPair>& fields) {
    fields.Add("maxBuild", &DLCBuildVersionPair::maxBuild);
    fields.Add("dlcVersion", &DLCBuildVersionPair::dlcVersion);
}

void InnerPlatformSettings::Describe(Fields<InnerPlatformSettings>& fields) {
    fields.Add("Pelora", &InnerPlatformSettings::pelora);
    fields.Add("Dunmore", &InnerPlatformSettings::dunmore);
    fields.Add("Quenby", &InnerPlatformSettings::quenby);
    fields.Add("Pawtrell", &InnerPlatformSettings::pawtrell);
    fields.Add("Wrenlow", &InnerPlatformSettings::wrenlow);
    fields.Add("Kettleby", &InnerPlatformSettings::kettleby);
    fields.Add("Ashgrove", &InnerPlatformSettings::ashgrove);
    fields.Add("Brennock", &InnerPlatformSettings::brennock);
    fields.Add("Halvane", &InnerPlatformSettings::halvane);
}

void InnerSettings::Describe(Fields<InnerSettings>& fields) {
    fields.Add("dlcVersionsiOS", &InnerSettings::dlcVersionsiOS);
    fields.Add("dlcVersionsAndroid", &InnerSettings::dlcVersionsAndroid);
    fields.Add("dlcVersionsAmazon", &InnerSettings::dlcVersionsAmazon);
    fields.Add("platformSettings", &InnerSettings::platformSettings);
}

void PlatformSettingsData::Describe(Fields<PlatformSettingsData>& fields) {
    fields.Add("dlc_url", &PlatformSettingsData::dlc_url);
    fields.Add("errors", &PlatformSettingsData::errors);
    fields.Add("id", &PlatformSettingsData::id);
    fields.Add("maintenance", &PlatformSettingsData::maintenance);
    fields.Add("name", &PlatformSettingsData::name);
    fields.Add("version", &PlatformSettingsData::version);
    fields.Add("updated_on", &PlatformSettingsData::updated_on);
    fields.Add("update_desc", &PlatformSettingsData::update_desc);
    fields.Add("store_url_amazon", &PlatformSettingsData::store_url_amazon);
    fields.Add("store_url_android", &PlatformSettingsData::store_url_android);
    fields.Add("store_url_ios", &PlatformSettingsData::store_url_ios);
    fields.Add("store_url_web", &PlatformSettingsData::store_url_web);
    fields.Add("time", &PlatformSettingsData::time);
    fields.Add("max_analytics_version_amazon", &PlatformSettingsData::max_analytics_version_amazon);
    fields.Add("max_analytics_version_android", &PlatformSettingsData::max_analytics_version_android);
    fields.Add("max_analytics_version_ios", &PlatformSettingsData::max_analytics_version_ios);
    fields.Add("min_version_amazon", &PlatformSettingsData::min_version_amazon);
    fields.Add("min_version_android", &PlatformSettingsData::min_version_android);
    fields.Add("min_version_ios", &PlatformSettingsData::min_version_ios);
    fields.Add("recommended_version_amazon", &PlatformSettingsData::recommended_version_amazon);
    fields.Add("recommended_version_android", &PlatformSettingsData::recommended_version_android);
    fields.Add("recommended_version_ios", &PlatformSettingsData::recommended_version_ios);
    fields.Add("settings", &PlatformSettingsData::settings);
}

bool PlatformSettingsData::HasErrors(bool inOfflineMode) {
    if (inOfflineMode) {
        RemoveOneOfEach(errors, std::array{Errors::OFFLINE_OK, Errors::OFFLINE_NOPE});
    }
    return HasErrors();
}

} // namespace platform
