#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// Download limits, the timing of saves and mail, and the addresses of the legal pages.
struct FoundationConfiguration {
    static void Describe(Fields<FoundationConfiguration>& fields);

    bool canUseOfflineDLC = true;
    int timeoutMilliseconds = 30000;
    int downloadRetriesPerFile = 3;
    /// Seconds that must pass before a queued save is made.
    float maxSaveFrequency = 5;
    /// Seconds after which a save is made although none was queued.
    float minSaveFrequency = 20;
    /// Seconds between two looks into the mailbox.
    float checkMailFrequency = 30;
    std::string privacyPolicyURL;
    std::string termsOfService;
    std::string doNotSellOrSharePersonalInfoURL;
};

} // namespace foundation
