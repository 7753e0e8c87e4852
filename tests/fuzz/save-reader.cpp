// The game's save, as it comes from the data folder or from the server.
#include "engine/data/Json.h"
#include "game/data/save/PeloraGameData.h"

#include <cstdint>
#include <cstdlib>

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto save = std::make_shared<PeloraGameData>();
    try {
        save->FromJsonOverwrite(input);
    } catch (const std::exception&) {
        return 0;
    }
    // A save that was read must be written so that it reads back the same.
    const std::string written = save->ToJson();
    const auto again = std::make_shared<PeloraGameData>();
    try {
        again->FromJsonOverwrite(written);
    } catch (const std::exception& error) {
        fprintf(stderr, "A written save could not be read again: %s\n%s\n", error.what(), written.c_str());
        std::abort();
    }
    if (again->ToJson() != written) {
        fprintf(stderr, "A written save read back otherwise:\n%s\n%s\n", written.c_str(),
                again->ToJson().c_str());
        std::abort();
    }
    std::vector<std::string> skipped;
    const auto lenient = std::make_shared<PeloraGameData>();
    lenient->FromJsonLenient(engine::Json::Parse(input), skipped);
    return 0;
}
