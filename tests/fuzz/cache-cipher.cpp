// A file of the client's caches, as the disk gives it back: possibly cut short or overwritten.
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "platform/ServerConstants.h"
#include "platform/client/ReturnedDataSerialiser.h"

#include <cstdint>
#include <cstdlib>

using namespace platform;

namespace {

const ServerConstants& Keys() {
    static const ServerConstants constants = [] {
        ServerConstants made;
        made.CACHE_KEY = "0123456789abcdef";
        made.CACHE_IV = "fedcba9876543210";
        // The process id keeps fuzzers that run side by side out of each other's folder.
        made.cachedDataPath =
            std::filesystem::temp_directory_path() / fmt::format("reedmere-fuzz-cache-{}", getpid());
        std::filesystem::create_directories(made.cachedDataPath);
        return made;
    }();
    return constants;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ReturnedDataSerialiser serialiser(Keys());
    const std::filesystem::path file = Keys().cachedDataPath / "cache.dat";
    // The folder is emptied for each input, so a failure depends on that input alone and can be
    // repeated from it.
    std::filesystem::remove_all(Keys().cachedDataPath);
    std::filesystem::create_directories(Keys().cachedDataPath);
    engine::Files::Write(file, input);
    try {
        // Damaged data may be refused with InvalidDataError; any other exception escapes and ends
        // the run as a failure.
        serialiser.Deserialise("cache.dat");
    } catch (const InvalidDataError&) {
    }
    // What is written reads back as it was.
    serialiser.Serialise(input, "cache.dat");
    // This stands outside the try: refusing what was just written is as much a failure as reading
    // it back changed.
    if (serialiser.Deserialise("cache.dat") != input) {
        std::abort();
    }
    return 0;
}
