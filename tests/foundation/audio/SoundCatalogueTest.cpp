/*
 * Runs the catalogue's own check twice: over the content as it stands, then with a broken clip and
 * a different catalogue put in.
 */
#include "foundation/audio/SoundCatalogue.h"

#include "support/EngineTest.h"

namespace foundation {
namespace {

using SoundCatalogueTest = EngineTest;
using testing::HasSubstr;

TEST_F(SoundCatalogueTest, TheCheckPassesTheGamesSoundsAndFindsMissingAndDamagedClips) {
    EXPECT_THAT(SoundCatalogue::Load().FindProblems(), testing::IsEmpty());

    AddContent("sounds/SFX/damaged.ogg", "OggS");
    AddContent("sounds/Catalogue.json", R"({"events": {
        "SFX/renamed": {"clip": "SFX/sfx_tap_card"},
        "SFX/missing": {"volume": 1}}})");
    EXPECT_THAT(SoundCatalogue::Load().FindProblems(),
                testing::ElementsAre(HasSubstr("damaged.ogg"),
                                     HasSubstr("Catalogue.json:3: there is no clip 'SFX/missing'")));
}

} // namespace
} // namespace foundation
