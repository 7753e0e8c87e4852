#pragma once

#include "extensions/Prelude.h"

namespace extensions {

/// Lets a task run on, and makes its failure a mere warning. `Task::Forget` makes it an exception in the
/// log, which the player is shown. A task that is cancelled already is passed over.
void Forget(Task<> task);
/// Lets a task run on, and logs its failure as an exception as soon as it happens.
void CatchErrors(Task<> task);
/// Ends in the first frame that finds the task over, however it ended.
Task<> AsEnumerator(Task<> task);

} // namespace extensions
