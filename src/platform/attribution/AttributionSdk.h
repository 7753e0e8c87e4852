#pragma once

#include "platform/Prelude.h"

namespace platform {

/// A service that learns where players come from and what their ads earn.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    /// Whether it is set to start before it knows the player, which the game does not support.
    virtual bool StartsByItself() const = 0;
    virtual void Start() = 0;
    virtual void SetCustomUserID(const std::string& userID) = 0;
    virtual void ReportAdRevenue(const std::string& adPlatform, const std::string& currency,
                                 double amount) = 0;
    virtual void LimitDataSharing(bool limited) = 0;
    virtual void OptInToTracking() = 0;
};

/// The desktop tells nobody: what it is told goes to the log.
class LoggingAttributionSdk final : public Object, public IAttributionSdk {
public:
    bool StartsByItself() const override { return false; }
    void Start() override;
    void SetCustomUserID(const std::string& userID) override;
    void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double amount) override;
    void LimitDataSharing(bool limited) override;
    void OptInToTracking() override;
};

} // namespace platform
