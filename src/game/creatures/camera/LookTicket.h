#pragma once

namespace game {

class CameraController;

/// Names a look that the camera was asked for with its locks, for the zoom back after it: that zoom back is
/// the look's own, and leaves alone the look of someone else that plays, or holds the locks, since. None
/// where the look was refused.
class LookTicket {
public:
    LookTicket() = default;
    bool Taken() const { return _number > 0; }

private:
    friend class CameraController;
    explicit LookTicket(int number) : _number(number) {}
    int _number = 0;
};

} // namespace game
