#include "store/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace HugePages {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    return (bytes + kSize - 1) / kSize * kSize;
}

} // namespace

void *map(std::size_t bytes)
{
    const std::size_t size = wholePages(bytes);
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
    munmap(memory, wholePages(bytes));
}

} // namespace HugePages
