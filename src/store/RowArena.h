#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

#include <memory>
#include <vector>

// Large blocks that hold the row buffers of a loaded table, so that a million rows
// cost a handful of allocations instead of a million. Rows point into the blocks
// without owning them (QByteArray::fromRawData); a row that changes gets a buffer of
// its own. The blocks live as long as the table and its copies.
class RowArena
{
public:
    // A row that refers to a copy of the bytes kept in the arena.
    QByteArray store(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return QByteArray();
        const auto size = size_t(bytes.size());
        if (size > kBlockSize / 4)
            return QByteArray(bytes.data(), bytes.size()); // big rows own their buffer
        if (m_blocks.empty() || m_used + size > m_blockSize) {
            // Blocks start small, so that small tables stay small, and grow to a megabyte.
            m_blockSize = m_blocks.empty() ? kFirstBlockSize : qMin(m_blockSize * 2, kBlockSize);
            m_blocks.push_back(std::unique_ptr<char[]>(new char[m_blockSize]));
            m_used = 0;
        }
        char *target = m_blocks.back().get() + m_used;
        std::memcpy(target, bytes.data(), size);
        m_used += size;
        return QByteArray::fromRawData(target, bytes.size());
    }

private:
    static constexpr size_t kFirstBlockSize = 16 << 10;
    static constexpr size_t kBlockSize = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockSize = 0;
    size_t m_used = 0;
};
