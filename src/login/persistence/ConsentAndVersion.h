#pragma once

#include "login/persistence/IAccountProvider.h"

namespace foundation {
struct BuildConfiguration;
}

namespace platform {
class PlatformSettingsManager;
}

namespace login {

/// Whether the signed-in account has accepted the data-protection terms. The flag lives in the
/// account's user game, so it travels to the server with each save.
class GDPRConsentManager final : public Object {
public:
    bool IsConsentGiven() const { return _provider->GetGDPRConsent(); }
    /// True when consent is given; otherwise asks for it through `OnGDPRConsentRequired`.
    bool GetConsent();
    /// Stores the answer; only a yes raises `OnGDPRConsentNewlyGiven`.
    void GiveConsent(bool consent);

    Event<> OnGDPRConsentRequired;
    Event<> OnGDPRConsentNewlyGiven;

protected:
    void Inject(Injector& inject) override { inject(_provider); }

private:
    Ref<IAccountGDPRProvider> _provider;
};

/// Compares the build with the versions that the settings require and recommend.
class ServerVersionChecker final : public Object {
public:
    int CurrentVersion() const;
    float RequiredVersion() const;
    float RecommendedVersion() const;
    bool IsUpdateRequired() const { return RequiredVersion() > static_cast<float>(CurrentVersion()); }
    bool IsUpdateRecommended() const { return RecommendedVersion() > static_cast<float>(CurrentVersion()); }
    bool IsUpdateAvailable() const { return IsUpdateRequired() || IsUpdateRecommended(); }

    /// Raises exactly one of `OnUpdateRequired` and `OnUpdateRecommended`.
    void NotifyUpdate();
    void UpdateNotificationGiven() { OnUpdateNotificationGiven.Raise(); }
    void PrintVersions() const;

    Event<> OnUpdateRequired;
    Event<> OnUpdateRecommended;
    Event<> OnUpdateNotificationGiven;

protected:
    void Inject(Injector& inject) override { inject(_platformSettingsManager, _buildConfiguration); }

private:
    Ref<PlatformSettingsManager> _platformSettingsManager;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
};

} // namespace login
