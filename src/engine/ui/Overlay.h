#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Marks a screen that is drawn over the world on behalf of what lies below it, such as a guide's words,
/// pointers and hints, and not one that the player has opened. Whoever keeps the screens in order covers
/// it while such a screen is up: its canvas is then neither drawn nor pressed, and it comes back as it was,
/// having gone on in the meantime.
class Overlay final : public Component {
public:
    static void Describe(Fields<Overlay>&) {}
    Overlay();
    ~Overlay() override;
    /// Every overlay there is, shown or not, in no particular order.
    static const std::vector<Overlay*>& All();

    bool IsCovered() const { return _covered; }
    /// Switches the canvas of its node off, or on again.
    void SetCovered(bool covered);

private:
    bool _covered = false;
};

} // namespace engine
