/*
 * Loads the sound catalogue and passes on each problem that it finds in itself, as a message of
 * its own.
 */
#include "driver/ContentCheck.h"
#include "foundation/audio/SoundCatalogue.h"

namespace driver {
namespace {

void CheckSounds(ContentCheck& check) {
    check.Try([&] {
        for (const std::string& problem : foundation::SoundCatalogue::Load().FindProblems())
            check.Problem("{}", problem);
    });
}

const ContentCheck::Register REGISTERED("sounds", CheckSounds);

} // namespace
} // namespace driver
