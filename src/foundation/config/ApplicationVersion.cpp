/*
 * Gives the version text held in REEDMERE_VERSION as a string.
 */
#include "foundation/config/ApplicationVersion.h"

namespace foundation {

std::string ApplicationVersion() {
    return REEDMERE_VERSION;
}

} // namespace foundation
