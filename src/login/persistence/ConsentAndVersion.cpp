/*
 * Tells whether consent is given and how the build compares with the settings' versions, and
 * raises events for others to act on. Nothing is cached here, so each call asks the provider, the
 * settings or the build configuration again.
 */
#include "login/persistence/ConsentAndVersion.h"

#include "foundation/CLog.h"
#include "foundation/config/BuildConfiguration.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {

bool GDPRConsentManager::GetConsent() {
    if (IsConsentGiven())
        return true;
    OnGDPRConsentRequired.Raise();
    return false;
}

void GDPRConsentManager::GiveConsent(bool consent) {
    // Stored before the event goes out, so that its listeners run after the provider has the
    // answer.
    _provider->SetGDPRConsent(consent);
    if (consent)
        OnGDPRConsentNewlyGiven.Raise();
}

int ServerVersionChecker::CurrentVersion() const {
    return _buildConfiguration->BuildNumber();
}

float ServerVersionChecker::RequiredVersion() const {
    return _platformSettingsManager->MinVersion();
}

float ServerVersionChecker::RecommendedVersion() const {
    return _platformSettingsManager->RecommendedVersion();
}

void ServerVersionChecker::NotifyUpdate() {
    // Required wins when both apply: build 120 with 121 required and 122 recommended raises only
    // `OnUpdateRequired`.
    if (IsUpdateRequired())
        OnUpdateRequired.Raise();
    else
        OnUpdateRecommended.Raise();
}

void ServerVersionChecker::PrintVersions() const {
    CLog::LogFormat("Current version is ({0}), Recommended Version is ({1}), Required Version is ({2})",
                    CurrentVersion(), RecommendedVersion(), RequiredVersion());
}

} // namespace login
