/*
 * Keeps spline neighbours inside the list: open lists repeat an end element, looped ones wrap
 * around.
 */
#include "extensions/math/CatmullRomSpline.h"

#include <algorithm>

namespace extensions {

int CatmullRomClampListPos(int pos, int length, bool loop) {
    if (!loop)
        return std::max(0, std::min(pos, length - 1));
    if (pos < 0)
        return length - 1;
    return pos < length ? pos : std::min(pos - length, 1);
}

} // namespace extensions
