#pragma once

#include "engine/io/Files.h"
#include "platform/Constants.h"
#include "platform/Prelude.h"

namespace platform {

struct Device;
struct ServerConstants;

/// The client's caches, queues and markers, by kind. Nothing is held in memory.
class CacheStore final : public Object {
public:
    std::filesystem::path PathOf(CacheKind kind) const;
    bool IsFilePresent(CacheKind kind) const;
    void Write(CacheKind kind, const std::string& text) const;
    /// Written on the writing thread, which `done` hears from once it is on the disk or has failed.
    /// Reading, deleting, writing and `IsFilePresent` see it at once.
    void WriteInBackground(CacheKind kind, std::string text, Files::WriteDone done = {}) const;
    void DeleteCacheFile(CacheKind kind) const;
    /// Every cache, queue and marker but those of the kinds kept.
    void DeleteAllBut(std::initializer_list<CacheKind> kept) const;

    /// Nothing when the file is missing. One that is not JSON is set aside, and then counts as missing.
    std::optional<Json> Read(CacheKind kind) const;

    /// Adds an entry to the end of a queue.
    void Queue(CacheKind kind, Json entry) const;
    /// A queue's entries, oldest first.
    Json::Array ReadQueue(CacheKind kind) const;

protected:
    void Inject(Injector& inject) override;

private:
    std::map<CacheKind, std::string> FileNames() const;

    std::shared_ptr<ServerConstants> _constants;
    std::shared_ptr<Device> _device;
};

} // namespace platform
