#include "store/RowArena.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// Maps a block aligned to a huge page and asks for huge pages for it; null when the
// system gives no memory this way.
char *mapHugeBlock(size_t size, size_t hugePage)
{
    const size_t spare = size + hugePage;
    void *mapped = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + hugePage - 1) & ~std::uintptr_t(hugePage - 1);
    // Only the aligned part is kept: the rest goes back at once.
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + spare - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE); // a hint: refused, small pages serve
#endif
    return reinterpret_cast<char *>(aligned);
}

} // namespace

RowArena::~RowArena()
{
    for (const Block &block : m_blocks) {
        if (block.mapped)
            munmap(block.data, block.size);
        else
            delete[] block.data;
    }
}

void RowArena::addBlock()
{
    const size_t size = m_blocks.empty() ? kFirstBlockSize : std::min(m_blocks.back().size * 2, kLargestBlockSize);
    Block block;
    block.size = size;
    if (size >= kHugePage) {
        block.data = mapHugeBlock(size, kHugePage);
        block.mapped = block.data != nullptr;
    }
    if (!block.data)
        block.data = new char[size];
    m_blocks.push_back(block);
    m_used = 0;
}
