#pragma once

#include "engine/data/Assets.h"
#include "foundation/Prelude.h"

namespace foundation {

/// Releasing an instance also destroys its node.
enum class AddressableReleaseType { Asset, Instance };
enum class AsyncOperationHandleLifetime { ReleaseOnDestroy, ReleaseOnDisable, Manual };

/// Holds one handle, and releases it when its node is destroyed or deactivated, or on request.
class AsyncOperationLifetimeHandler final : public Component {
public:
    static void Describe(Fields<AsyncOperationLifetimeHandler>& fields);

    void SetHandle(AssetHandle handle, AddressableReleaseType releaseType = AddressableReleaseType::Asset);
    void SetHandle(AssetHandle handle, AsyncOperationHandleLifetime lifetime,
                   AddressableReleaseType releaseType);
    void ReleaseHandle();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    AsyncOperationHandleLifetime _lifetime = AsyncOperationHandleLifetime::ReleaseOnDestroy;
    AssetHandle _handle;
    AddressableReleaseType _addressableReleaseType = AddressableReleaseType::Asset;
};

} // namespace foundation
