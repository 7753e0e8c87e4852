#pragma once

#include "foundation/audio/AudioTools.h"

namespace foundation {

/// The settings of the sounds that the game plays by id: content/sounds/Catalogue.json.
struct SoundCatalogue {
    static void Describe(Fields<SoundCatalogue>& fields);
    /// Reads the file into new records. An entry that names no clip plays the one of its own id.
    static SoundCatalogue Load();

    /// A line for each entry that has no clip, and for each sound file that cannot be played.
    std::vector<std::string> FindProblems() const;

    OrderedMap<std::string, AudioEventPtr> events;
};

} // namespace foundation
