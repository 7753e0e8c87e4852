#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// What the component that stands for a screen owes to whoever loads and unloads its scene.
class IView {
public:
    virtual ~IView() = default;

    /// Ends once the view has let go of what it holds. Its scene is unloaded after that.
    virtual Task<> CleanupSelf() = 0;
    virtual void OnHideSelf() = 0;
};

} // namespace foundation
