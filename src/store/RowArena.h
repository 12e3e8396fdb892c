#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

#include <vector>

// Large blocks that hold the row buffers of a loaded table, so that a million rows
// cost a handful of allocations instead of a million. Rows point into the blocks
// without owning them (QByteArray::fromRawData); a row that changes gets a buffer of
// its own. The blocks live as long as the table and its copies.
// The big blocks of a big table are laid on huge pages (see HugePages).
class RowArena
{
public:
    RowArena() = default;
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;
    ~RowArena();

    // A row that refers to a copy of the bytes kept in the arena.
    QByteArray store(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return QByteArray();
        const auto size = size_t(bytes.size());
        if (size > kRowLimit)
            return QByteArray(bytes.data(), bytes.size()); // big rows own their buffer
        if (m_blocks.empty() || m_used + size > m_blocks.back().size)
            addBlock();
        char *target = m_blocks.back().data + m_used;
        std::memcpy(target, bytes.data(), size);
        m_used += size;
        return QByteArray::fromRawData(target, bytes.size());
    }

private:
    struct Block
    {
        char *data = nullptr;
        size_t size = 0;
        bool mapped = false; // from mmap, else from new[]
    };
    // Blocks start small, so that small tables stay small, and grow to the largest size.
    static constexpr size_t kFirstBlockSize = 16 << 10;
    static constexpr size_t kLargestBlockSize = 8 << 20;
    static constexpr size_t kRowLimit = 256 << 10;
    void addBlock();

    std::vector<Block> m_blocks;
    size_t m_used = 0;
};
