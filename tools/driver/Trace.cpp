#include "driver/Trace.h"

#include "driver/Script.h"
#include "driver/Session.h"
#include "driver/View.h"
#include "engine/io/Crypto.h"

namespace driver {
namespace {

/// Enough of a digest to tell two runs apart, short enough to read down a column.
constexpr size_t DIGEST_LENGTH = 16;

bool IsUuidAt(std::string_view text, size_t at) {
    constexpr std::string_view SHAPE = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() - at < SHAPE.size())
        return false;
    for (size_t i = 0; i < SHAPE.size(); ++i) {
        const char c = text[at + i];
        if (SHAPE[i] == '-' ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

/// The game names its records, and the device itself, with UUIDs from the system's randomness, which no
/// seed repeats: each is digested as the order in which it first appears, so that two runs which made the
/// same records in the same order read the same.
std::string Digest(std::string_view text) {
    std::string named;
    named.reserve(text.size());
    std::map<std::string_view, size_t> uuids;
    for (size_t at = 0; at < text.size();) {
        if (!IsUuidAt(text, at)) {
            named += text[at++];
            continue;
        }
        const auto [found, isNew] = uuids.try_emplace(text.substr(at, 36), uuids.size() + 1);
        named += fmt::format("uuid{}", found->second);
        at += 36;
    }
    return Crypto::Sha256Hex(named).substr(0, DIGEST_LENGTH);
}

} // namespace

Trace::Trace(const std::filesystem::path& file, int every) : _file(file), _every(every) {
    if (!_file)
        throw Failure("cannot write the trace " + file.string());
    if (every < 1)
        throw Failure("a trace needs a line every 1 frame or more");
}

void Trace::AfterFrame(Session& session) {
    if (++_frames % _every != 0)
        return;
    const std::optional<Json> save = session.SaveIfAny();
    const std::string outline = View().Outline();
    _file << fmt::format("{} save {} screen {} nodes {}\n", _frames, save ? Digest(save->Dump()) : "-",
                         Digest(outline), std::ranges::count(outline, '\n'))
          << std::flush;
}

} // namespace driver
