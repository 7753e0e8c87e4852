#pragma once

#include "game/Prelude.h"

namespace game {

/// What the video service tells of one video.
struct AdInfo {
    std::string adNetwork;
    /// In US dollars.
    std::optional<double> revenue;
};

struct AdError {
    std::string description;
    std::string ToString() const { return "AdError: " + description; }
};

struct AdPlacement {
    std::string name;
};

/// One video seen, for the books.
struct AdImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adFormat;
    std::optional<double> revenue;
};

/// Rewarded videos: whether one is ready, showing one, and what came of it.
class IAdService {
public:
    virtual ~IAdService() = default;

    /// Asked anew each time; nothing is remembered.
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Returns at once; the outcome comes as events.
    virtual void ShowRewardedVideo(const std::string& placementID) = 0;

    Event<AdInfo> OnAdClosedEvent;
    Event<AdInfo> OnAdOpenedEvent;
    Event<AdPlacement, AdInfo> OnAdRewardedEvent;
    Event<AdInfo> OnAdAvailableEvent;
    Event<> OnAdUnavailableEvent;
    Event<AdError, AdInfo> OnAdShowFailedEvent;
    Event<AdPlacement, AdInfo> OnAdClickedEvent;
};

/// The video provider that the game's video service stands on.
class IRewardedVideoSdk {
public:
    virtual ~IRewardedVideoSdk() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual void SetNetworkTracking(bool enabled) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(const std::string& placementID) = 0;
    /// The name that the books give it.
    virtual std::string PlatformName() const = 0;

    Event<> OnInitialisationCompleted;
    Event<std::optional<AdImpressionData>> OnImpressionData;
    Event<AdInfo> OnOpened;
    Event<AdInfo> OnClosed;
    Event<AdPlacement, AdInfo> OnRewarded;
    Event<AdError, AdInfo> OnShowFailed;
    Event<AdInfo> OnAvailable;
    Event<> OnUnavailable;
    Event<AdPlacement, AdInfo> OnClicked;
};

} // namespace game
