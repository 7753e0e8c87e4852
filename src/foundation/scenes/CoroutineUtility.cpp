/*
 * Runs a routine with a cancellation token linked to this component's own, so that either the
 * returned handle or the component's destruction can stop it.
 */
#include "foundation/scenes/CoroutineUtility.h"

namespace foundation {
namespace {
const RegisterComponent<CoroutineUtility> REGISTERED;
}

CancellationSource CoroutineUtility::RunCoroutine(const std::function<Task<>(CancellationToken)>& routine) {
    const CancellationSource handle = CancellationSource::Linked({DestroyToken()});
    routine(handle.Token()).Forget();
    return handle;
}

} // namespace foundation
