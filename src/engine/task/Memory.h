#pragma once

#include <cstddef>

namespace engine {

/// The bytes that a processor fetches from memory at a time.
constexpr size_t CACHE_LINE = 64;

/// Asks the processor to fetch, without waiting for them, the lines that hold so many bytes from `start`.
inline void PrefetchMemory(const void* start, size_t bytes) {
    if (!start) {
        return;
    }
    for (size_t offset = 0; offset < bytes; offset += CACHE_LINE) {
        __builtin_prefetch(static_cast<const char*>(start) + offset);
    }
}

} // namespace engine
