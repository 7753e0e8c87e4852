#pragma once

#include "foundation/assets/AssetLoader.h"
#include "foundation/assets/AsyncOperationLifetimeHandler.h"

namespace foundation {

/// A service that makes copies of templates by key, injected from its own context. Each template
/// must have a T on its root.
template <class T>
class AddressablePrefabFactory : public Object {
public:
    Task<Ref<T>> InstantiateAsync(std::string addressablePath, Ref<Node> parent, bool instantiateInWorldSpace,
                                  CancellationToken token = {}) {
        InstanceHandle handle = co_await _assetLoader->InstantiateAsync(
            addressablePath, parent, instantiateInWorldSpace, token, OwningContext());
        const Ref<Node> node = handle.Result();
        if (!node)
            co_return nullptr;

        const Ref<T> component = node->template Get<T>();
        if (!component) {
            handle.ReleaseInstance();
            throw std::runtime_error(
                fmt::format("No component of type: {} on object: {}", TypeName<T>(), node->Name()));
        }
        // A handler that the template brings keeps the lifetime that was chosen there. One added here ends
        // with the copy's own context, like the copy, and not with the scene of the parent: a decoration is
        // made under the decorate menu's cursor and stays in the pond after the menu has gone.
        Ref<AsyncOperationLifetimeHandler> handler = node->template Get<AsyncOperationLifetimeHandler>();
        if (!handler)
            handler = node->template AddOwnedBy<AsyncOperationLifetimeHandler>(*OwningContext());
        handler->SetHandle(handle, AddressableReleaseType::Instance);
        co_return component;
    }

protected:
    void Inject(Injector& inject) override { inject(_assetLoader); }

private:
    Ref<AssetLoader> _assetLoader;
};

} // namespace foundation
