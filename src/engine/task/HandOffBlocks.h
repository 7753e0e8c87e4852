#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Room for what one thread writes in a frame and another reads once, a little later and in the same order:
/// records laid one after another in blocks. Once every record of a block has been read, the writer lays new
/// ones over them in the same frame, so that a frame of many records keeps to the few blocks that the
/// writer's cache holds. A record that is never read keeps its block from being used again until the frame
/// restarts.
///
/// Only the writer calls `Restart` and `Make`; the reader calls `Record::Read` once for each record, after
/// the last look at it.
class HandOffBlocks {
public:
    /// Where a record was laid, and how to say that it has been read.
    struct Record {
        std::byte* start;
        /// Counts the records of its block that have been read.
        std::atomic<uint32_t>* read;

        void Read() const { read->fetch_add(1, std::memory_order_release); }
    };

    static constexpr size_t ALIGN = alignof(std::max_align_t);
    /// The size of a block, unless a record needs more.
    static constexpr size_t BLOCK_BYTES = 64 * 1024;

    /// Every block is free again: nothing of the records made before may be read after this.
    void Restart();
    /// Room for so many bytes, aligned as any type needs, in a block of its own or one whose records have all
    /// been read.
    Record Make(size_t bytes);
    /// How many blocks there are, for a test.
    size_t Blocks() const { return _blocks.size(); }

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
        /// Records laid in it since it was last begun. How many of them were read is at its start.
        uint32_t made = 0;

        std::atomic<uint32_t>& ReadCount() const;
    };
    /// Goes on to a block with room for so many bytes after its count: one of this frame's whose records have
    /// all been read, or else one that the frame has yet to begin.
    void Begin(size_t bytes);

    std::vector<Block> _blocks;
    /// How many blocks this frame has begun, the one being filled, and how much of that is.
    size_t _begun = 0;
    size_t _block = 0;
    size_t _used = 0;
};

} // namespace engine
