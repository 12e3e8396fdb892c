/*
 * Adds blocks of doubling size to the arena and frees each one the way it was obtained.
 */
#include "store/RowArena.h"

#include "store/HugePages.h"

RowArena::~RowArena()
{
    for (const Block &block : m_blocks) {
        if (block.mapped)
            HugePages::release(block.data, block.size);
        else
            delete[] block.data;
    }
}

void RowArena::addBlock()
{
    const size_t size = m_blocks.empty() ? kFirstBlockSize : std::min(m_blocks.back().size * 2, kLargestBlockSize);
    Block block;
    block.size = size;
    if (size >= HugePages::kLeast) {
        block.data = static_cast<char *>(HugePages::map(size));
        block.mapped = block.data != nullptr;
    }
    // Also taken when the mapping gave null; mapped is then false, so the destructor uses
    // delete[].
    if (!block.data)
        block.data = new char[size];
    m_blocks.push_back(block);
    m_used = 0;
}
