/*
 * Passes the loop's focus signal on as the view's own event, and splits its pause signal by the
 * flag into OnGamePause and OnGameResume.
 */
#include "foundation/FoundationCoreView.h"

namespace foundation {
namespace {
const RegisterComponent<FoundationCoreView> REGISTERED;
}

void FoundationCoreView::OnCreated() {
    Loop::Current().OnFocus.Add(this, [this](bool isFocused) { OnAppFocusChange.Raise(isFocused); });
    Loop::Current().OnPause.Add(this,
                                [this](bool isPaused) { (isPaused ? OnGamePause : OnGameResume).Raise(); });
}

} // namespace foundation
