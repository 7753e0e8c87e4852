/*
 * Ties the release of one asset handle to the life of a node. SetHandle stores the handle with its
 * lifetime and release type, and the disable and destroy hooks release it when the lifetime
 * matches; with Manual, neither does.
 */
#include "foundation/assets/AsyncOperationLifetimeHandler.h"

namespace foundation {
namespace {
const RegisterComponent<AsyncOperationLifetimeHandler> REGISTERED;
}

void AsyncOperationLifetimeHandler::Describe(Fields<AsyncOperationLifetimeHandler>& fields) {
    fields.Optional("lifetime", &AsyncOperationLifetimeHandler::_lifetime);
}

void AsyncOperationLifetimeHandler::SetHandle(AssetHandle handle, AddressableReleaseType releaseType) {
    // Keeps the lifetime already set, by the scene field or by an earlier call.
    SetHandle(std::move(handle), _lifetime, releaseType);
}

void AsyncOperationLifetimeHandler::SetHandle(AssetHandle handle, AsyncOperationHandleLifetime lifetime,
                                              AddressableReleaseType releaseType) {
    _handle = std::move(handle);
    _lifetime = lifetime;
    _addressableReleaseType = releaseType;
}

void AsyncOperationLifetimeHandler::ReleaseHandle() {
    // The field is emptied first. Releasing an instance destroys its node, and if that leads back
    // here through OnDestroy, the second pass finds an empty handle.
    AssetHandle handle = std::exchange(_handle, {});
    Log::Info("Releasing AsyncOperationHandle for object: {} - handle is valid: {}", GetNode().Name(),
              handle.IsValid() ? "True" : "False");
    if (_addressableReleaseType == AddressableReleaseType::Instance)
        handle.ReleaseInstance();
    else
        handle.Release();
}

void AsyncOperationLifetimeHandler::OnDisable() {
    if (_lifetime == AsyncOperationHandleLifetime::ReleaseOnDisable)
        ReleaseHandle();
}

void AsyncOperationLifetimeHandler::OnDestroy() {
    if (_lifetime == AsyncOperationHandleLifetime::ReleaseOnDestroy)
        ReleaseHandle();
}

} // namespace foundation
