#include "engine/task/HandOffBlocks.h"

#include <algorithm>
#include <new>

namespace engine {
namespace {

constexpr size_t Aligned(size_t bytes) {
    return (bytes + HandOffBlocks::ALIGN - 1) / HandOffBlocks::ALIGN * HandOffBlocks::ALIGN;
}

/// Where a block's records begin, after its count of those read.
constexpr size_t HEADER = Aligned(sizeof(std::atomic<uint32_t>));

} // namespace

std::atomic<uint32_t>& HandOffBlocks::Block::ReadCount() const {
    return *std::launder(reinterpret_cast<std::atomic<uint32_t>*>(bytes.get()));
}

void HandOffBlocks::Restart() {
    _begun = 0;
    _block = 0;
    _used = 0;
}

HandOffBlocks::Record HandOffBlocks::Make(size_t bytes) {
    bytes = Aligned(bytes);
    if (_begun == 0 || _used + bytes > _blocks[_block].size)
        Begin(bytes);
    Block& block = _blocks[_block];
    std::byte* const start = block.bytes.get() + _used;
    _used += bytes;
    ++block.made;
    return {start, &block.ReadCount()};
}

void HandOffBlocks::Begin(size_t bytes) {
    const auto fits = [&](const Block& block) { return block.size >= HEADER + bytes; };
    size_t next = _begun;
    for (size_t i = 0; i < _begun; ++i) {
        // The reader's count is taken with what it read before it counted, so that nothing is laid over a
        // record that it may still be reading.
        if (i != _block && fits(_blocks[i]) &&
            _blocks[i].ReadCount().load(std::memory_order_acquire) == _blocks[i].made) {
            next = i;
            break;
        }
    }
    if (next == _begun) {
        if (_begun == _blocks.size() || !fits(_blocks[_begun])) {
            const size_t size = std::max(BLOCK_BYTES, HEADER + bytes);
            _blocks.insert(_blocks.begin() + static_cast<ptrdiff_t>(_begun),
                           {std::make_unique_for_overwrite<std::byte[]>(size), size});
            ::new (_blocks[_begun].bytes.get()) std::atomic<uint32_t>(0);
        }
        ++_begun;
    }
    _block = next;
    _used = HEADER;
    _blocks[_block].made = 0;
    _blocks[_block].ReadCount().store(0, std::memory_order_relaxed);
}

} // namespace engine
