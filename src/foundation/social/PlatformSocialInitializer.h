#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// The sign-in to a platform's achievement and leaderboard service.
class ISocialPlatformImplementation {
public:
    virtual ~ISocialPlatformImplementation() = default;
    /// Either callback may be empty. `externalOnComplete` is told whether the platform is ready.
    virtual Task<> Setup(std::function<void()> onComplete, std::function<void(bool)> externalOnComplete) = 0;
    virtual bool IsAuthenticated() const = 0;
};

/// Stands in where there is no such service: nobody is ever signed in.
class DummySocialInitializer final : public ISocialPlatformImplementation {
public:
    Task<> Setup(std::function<void()> onComplete, std::function<void(bool)> externalOnComplete) override;
    bool IsAuthenticated() const override { return false; }
};

/// Holds the platform's implementation, which on a desktop is the dummy.
class PlatformSocialInitializer final : public Object {
public:
    explicit PlatformSocialInitializer(
        std::shared_ptr<ISocialPlatformImplementation> implementation = nullptr);

    Task<> Setup(std::function<void()> onComplete, std::function<void(bool)> externalOnComplete);
    bool IsAuthenticated() const { return _impl->IsAuthenticated(); }

private:
    std::shared_ptr<ISocialPlatformImplementation> _impl;
};

/// What the platform's features share: they do nothing unless the player is signed in.
class PlatformSocialFeature : public Object {
public:
    /// `done` is told whether the platform is ready.
    Task<> SetupAsync(std::function<void(bool)> done);

protected:
    void Inject(Injector& inject) override { inject(_platformSocialInitializer); }
    /// Takes the place of a step that needs a platform.
    Task<> LogWhenSignedIn(std::string_view line) const;

private:
    Ref<PlatformSocialInitializer> _platformSocialInitializer;
};

} // namespace foundation
