/*
 * Maps each kind of cache to a file in the data folder, and passes its text through a serialiser
 * made anew for each call. Queues are JSON lists in such files, rewritten whole for each new
 * entry. Damaged files end up as missing ones, so callers have a single case to handle.
 */
#include "platform/client/CacheStore.h"

#include "engine/io/Files.h"
#include "platform/Device.h"
#include "platform/ServerConstants.h"
#include "platform/client/ReturnedDataSerialiser.h"

namespace platform {

void CacheStore::Inject(Injector& inject) {
    inject(_constants, _device);
}

std::map<CacheKind, std::string> CacheStore::FileNames() const {
    // The names depend on the device's identifier, so they are worked out on each call.
    return Constants::CacheFileNames(_device->uniqueIdentifier);
}

std::filesystem::path CacheStore::PathOf(CacheKind kind) const {
    return _constants->cachedDataPath / FileNames().at(kind);
}

bool CacheStore::IsFilePresent(CacheKind kind) const {
    return Files::Exists(PathOf(kind));
}

void CacheStore::Write(CacheKind kind, const std::string& text) const {
    ReturnedDataSerialiser(*_constants).Serialise(text, FileNames().at(kind));
}

void CacheStore::WriteInBackground(CacheKind kind, std::string text, Files::WriteDone done) const {
    ReturnedDataSerialiser(*_constants)
        .SerialiseInBackground(std::move(text), FileNames().at(kind), std::move(done));
}

void CacheStore::DeleteCacheFile(CacheKind kind) const {
    Files::Remove(PathOf(kind));
}

void CacheStore::DeleteAllBut(std::initializer_list<CacheKind> kept) const {
    for (const auto& [kind, name] : FileNames()) {
        if (std::ranges::find(kept, kind) == kept.end()) {
            DeleteCacheFile(kind);
        }
    }
}

std::optional<Json> CacheStore::Read(CacheKind kind) const {
    if (!IsFilePresent(kind)) {
        return std::nullopt;
    }
    try {
        return Json::Parse(ReturnedDataSerialiser(*_constants).Deserialise(FileNames().at(kind)));
    } catch (const InvalidDataError& error) {
        // `Deserialise` has set the file aside before it throws this. The branch below must do so
        // itself, since there the text was deciphered and only the parsing failed.
        Log::Warning("{}", error.what());
    } catch (const JsonError&) {
        Log::Warning("{} is not JSON", PathOf(kind).string());
        Files::SetAside(PathOf(kind));
    }
    return std::nullopt;
}

void CacheStore::Queue(CacheKind kind, Json entry) const {
    // With [a, b] stored, adding c writes [a, b, c]. A missing or damaged queue reads as empty, so
    // the new entry then starts a fresh list.
    Json::Array entries = ReadQueue(kind);
    entries.push_back(std::move(entry));
    Write(kind, Json(std::move(entries)).Dump());
}

Json::Array CacheStore::ReadQueue(CacheKind kind) const {
    const std::optional<Json> queue = Read(kind);
    if (!queue)
        return {};
    if (!queue->IsArray()) {
        // Readable, but not a queue: damaged all the same, and kept for a look rather than written over.
        Log::Warning("{} is not a list", PathOf(kind).string());
        Files::SetAside(PathOf(kind));
        return {};
    }
    return queue->Items();
}

} // namespace platform
