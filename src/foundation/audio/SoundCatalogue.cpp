/*
 * Reads the settings of the game's sounds and checks them against the clips on disk. Load
 * completes the records, so that each one exists and names a clip. FindProblems relies on this,
 * since it reads audioID through the pointer without a null check.
 */
#include "foundation/audio/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"

namespace foundation {

void SoundCatalogue::Describe(Fields<SoundCatalogue>& fields) {
    fields.Add("events", &SoundCatalogue::events).Required();
}

SoundCatalogue SoundCatalogue::Load() {
    SoundCatalogue catalogue = std::move(*Content::LoadJson<SoundCatalogue>("sounds", "Catalogue"));
    for (auto& [id, data] : catalogue.events) {
        // This must come before the audioID test, which goes through the pointer.
        if (!data)
            data = std::make_shared<CustomAudioEventData>();
        if (data->audioID.empty())
            data->audioID = id;
    }
    return catalogue;
}

std::vector<std::string> SoundCatalogue::FindProblems() const {
    std::vector<std::string> problems;
    std::set<std::string> keys;
    for (const auto& file : Content::List("sounds", ".ogg")) {
        // The key is the last folder and the bare name, so "sounds/ui/click.ogg" becomes
        // "ui/click", the form an audioID must have to be found.
        keys.insert(file.parent_path().filename() / file.stem());
        // Constructing the clip is the test. Catching inside the loop lets one bad file be
        // reported without hiding the rest.
        try {
            const AudioClip clip(file);
        } catch (const std::runtime_error& error) {
            problems.emplace_back(error.what());
        }
    }
    const auto file = Content::Require("sounds", "Catalogue", ".json");
    const Json written = Json::Parse(Content::ReadText(file));
    for (const auto& [id, data] : events) {
        if (!keys.contains(data->audioID)) {
            // The parsed records keep no line numbers, so the raw JSON is consulted for the place
            // to report.
            const int line = written.At("events").At(id).Line();
            problems.emplace_back(
                ContentError(file, line, "there is no clip '" + data->audioID + "'").what());
        }
    }
    return problems;
}

} // namespace foundation
