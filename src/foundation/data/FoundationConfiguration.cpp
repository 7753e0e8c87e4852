/*
 * Ties each setting to its key in the configuration's JSON. The keys follow several spellings,
 * some with a leading underscore, so they have to match the data and can't be derived from the
 * member names.
 */
#include "foundation/data/FoundationConfiguration.h"

namespace foundation {

void FoundationConfiguration::Describe(Fields<FoundationConfiguration>& fields) {
    fields.Optional("_canUseOfflineDLC", &FoundationConfiguration::canUseOfflineDLC);
    fields.Optional("_timeoutMilliseconds", &FoundationConfiguration::timeoutMilliseconds);
    fields.Optional("_downloadRetriesPerFile", &FoundationConfiguration::downloadRetriesPerFile);
    // Both values are intervals in seconds, so the highest frequency is the smaller number: 5 by
    // default, against 20 for the lowest.
    fields.Optional("MaxSaveFrequency", &FoundationConfiguration::maxSaveFrequency);
    fields.Optional("MinSaveFrequency", &FoundationConfiguration::minSaveFrequency);
    fields.Optional("CheckMailFrequency", &FoundationConfiguration::checkMailFrequency);
    fields.Optional("PrivacyPolicyURL", &FoundationConfiguration::privacyPolicyURL);
    fields.Optional("TermsOfService", &FoundationConfiguration::termsOfService);
    fields.Optional("DoNotSellOrSharePersonalInfoURL",
                    &FoundationConfiguration::doNotSellOrSharePersonalInfoURL);
}

} // namespace foundation
