#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// Hosts routines for things that are not components, and stops them when it is destroyed.
class CoroutineUtility final : public Component {
public:
    /// Starts the routine now. Cancelling the result stops it.
    CancellationSource RunCoroutine(const std::function<Task<>(CancellationToken)>& routine);
};

} // namespace foundation
