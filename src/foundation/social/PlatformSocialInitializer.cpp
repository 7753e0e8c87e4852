/*
 * Passes sign-in calls from the social features through an injected initializer to a platform
 * implementation, with a dummy in place when none was given. A feature must have been injected
 * before it is set up or asked to log.
 */
#include "foundation/social/PlatformSocialInitializer.h"

namespace foundation {

Task<> DummySocialInitializer::Setup(std::function<void()> onComplete,
                                     std::function<void(bool)> externalOnComplete) {
    Log::Info("[Achievements] Dummy initializer - no platform active.");
    if (onComplete)
        onComplete();
    // False reports that no platform is ready. Both callbacks have run before the caller receives
    // the task.
    if (externalOnComplete)
        externalOnComplete(false);
    return {};
}

PlatformSocialInitializer::PlatformSocialInitializer(
    std::shared_ptr<ISocialPlatformImplementation> implementation)
    : _impl(std::move(implementation)) {
    // After this `_impl` is set, which lets the other methods call through it unchecked.
    if (!_impl) {
        Log::Info("[Achievements] No platform implementation enabled.");
        _impl = std::make_shared<DummySocialInitializer>();
    }
}

Task<> PlatformSocialInitializer::Setup(std::function<void()> onComplete,
                                        std::function<void(bool)> externalOnComplete) {
    return _impl->Setup(std::move(onComplete), std::move(externalOnComplete));
}

Task<> PlatformSocialFeature::SetupAsync(std::function<void(bool)> done) {
    return _platformSocialInitializer->Setup(nullptr, std::move(done));
}

Task<> PlatformSocialFeature::LogWhenSignedIn(std::string_view line) const {
    if (_platformSocialInitializer->IsAuthenticated())
        Log::Info("{}", line);
    return {};
}

} // namespace foundation
