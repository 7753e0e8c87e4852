#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// Gives the camera on its node a depth. The world lies flat at z = 0 and is seen from negative z, so to
/// stand further back is to see more of it.
class PerspectiveCamera final : public Component {
public:
    static void Describe(Fields<PerspectiveCamera>& fields);
    /// That of the main camera, which is given one when it has none. Throws when there is no camera.
    static Ref<PerspectiveCamera> Main();

    Vec3 Position() const;
    void SetPosition(Vec3 position);

    /// Half the width and height of what is seen at a distance in front of the camera.
    Vec2 HalfViewAt(float distance) const;
    /// The way from the camera through a point on the screen, as far as one unit along z.
    Vec3 RayThrough(Vec2 screenPoint) const;

private:
    void OnCreated() override;
    float Spread() const;

    /// From the bottom of the screen to the top, in degrees.
    float _fieldOfView = 60;
    float _z = 0;
};

} // namespace foundation
