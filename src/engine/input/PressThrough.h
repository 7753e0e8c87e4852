#pragma once

namespace engine {

/// A component whose node, for a while, answers no press, or no tap. A press that it would not answer goes
/// to what is drawn beneath it, so that a character standing in front of a chest does not swallow the tap
/// meant for the chest; one that lets only taps through still takes a drag that begins on it. The open
/// space behind the world, which only the camera hears, is not something beneath: over that the node keeps
/// the press.
class IPressThrough {
public:
    virtual ~IPressThrough() = default;
    /// It answers neither a tap nor a drag now.
    virtual bool LetsPressesThrough() const = 0;
    /// It answers no tap now, though it may be dragged.
    virtual bool LetsTapsThrough() const { return LetsPressesThrough(); }
};

/// A component whose node, for a while, takes a press before whatever the world draws over it: the thing
/// that the player is shown to press, which a fish swimming past would otherwise hide. What a screen shows
/// over it still comes first. It may lie anywhere below the node that answers the press.
class IPressFirst {
public:
    virtual ~IPressFirst() = default;
    virtual bool TakesPressesFirst() const = 0;
};

} // namespace engine
