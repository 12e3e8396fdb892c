#include "store/HugePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

namespace HugePages {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    return (bytes + kSize - 1) / kSize * kSize;
}

// Blocks given back a moment ago, kept for the next block of about their size. A fresh
// block takes a page fault per huge page and the system must clear every page; a block
// used a moment before has its pages in place and is cleared far faster. A pass over a
// million books gives back its sort keys just before it asks for its output, and a list
// filled again asks for the same blocks as the fill before.
class KeptBlocks
{
public:
    // A kept block of at least `size` bytes and not much more, cleared for `bytes`;
    // null when there is none.
    void *take(std::size_t size, std::size_t bytes)
    {
        Block block;
        {
            std::lock_guard lock(m_mutex);
            Block *best = nullptr;
            for (Block &kept : m_blocks) {
                if (kept.memory && kept.size >= size && kept.size <= 2 * size && (!best || kept.size < best->size))
                    best = &kept;
            }
            if (!best)
                return nullptr;
            block = std::exchange(*best, Block());
            m_keptBytes -= block.size;
        }
        // Only the bytes asked for are read; the rest of the block stays as it was.
        std::memset(block.memory, 0, bytes);
        return block.memory;
    }

    // Keeps the block, giving back the oldest kept blocks beyond the limits.
    void keep(void *memory, std::size_t size)
    {
        if (size > kLimit) {
            munmap(memory, size);
            return;
        }
        std::array<Block, kSlots + 1> dropped{};
        std::size_t droppedCount = 0;
        {
            std::lock_guard lock(m_mutex);
            const auto oldestFirst = [](const Block &a, const Block &b) {
                return a.memory && (!b.memory || a.age < b.age);
            };
            m_keptBytes += size;
            while (m_keptBytes > kLimit ||
                   std::none_of(m_blocks.begin(), m_blocks.end(), [](const Block &b) { return !b.memory; })) {
                const auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(), oldestFirst);
                m_keptBytes -= oldest->size;
                dropped[droppedCount++] = std::exchange(*oldest, Block());
            }
            *std::find_if(m_blocks.begin(), m_blocks.end(), [](const Block &b) { return !b.memory; }) =
                Block{memory, size, ++m_age};
        }
        for (std::size_t i = 0; i < droppedCount; ++i)
            munmap(dropped[i].memory, dropped[i].size);
    }

private:
    struct Block
    {
        void *memory = nullptr;
        std::size_t size = 0;
        std::uint64_t age = 0;
    };
    static constexpr std::size_t kSlots = 8;
    static constexpr std::size_t kLimit = std::size_t(96) << 20;
    std::mutex m_mutex;
    std::array<Block, kSlots> m_blocks{};
    std::size_t m_keptBytes = 0;
    std::uint64_t m_age = 0;
};
// Never destroyed, so that blocks given back while the program ends are still taken.
static_assert(std::is_trivially_destructible_v<KeptBlocks>);

KeptBlocks &keptBlocks()
{
    static KeptBlocks blocks;
    return blocks;
}

} // namespace

void *map(std::size_t bytes)
{
    const std::size_t size = wholePages(bytes);
    if (void *kept = keptBlocks().take(size, bytes))
        return kept;
    const std::size_t spare = size + kSize;
    void *mapped = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kSize - 1) & ~std::uintptr_t(kSize - 1);
    // Only the aligned part is kept: the rest goes back at once.
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + spare - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE); // a hint: refused, small pages serve
#endif
    return reinterpret_cast<void *>(aligned);
}

void release(void *memory, std::size_t bytes)
{
    keptBlocks().keep(memory, wholePages(bytes));
}

} // namespace HugePages
