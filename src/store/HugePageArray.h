#pragma once

#include "store/HugePages.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// A fixed number of zeroed elements, for the big scratch lists of a pass over a million
// books. Filling a fresh list of forty megabytes from the heap takes ten thousand page
// faults on one thread before any work starts; on huge pages it takes a few dozen, and
// the pages are first touched by whichever thread fills them. Small lists, and lists
// the system refuses huge pages for, come from the heap.
template <typename T> class HugePageArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the elements are taken as they lie in zeroed memory");

public:
    explicit HugePageArray(std::size_t count) : m_count(count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= HugePages::kLeast)
            m_data = static_cast<T *>(HugePages::map(bytes));
        m_mapped = m_data != nullptr;
        if (!m_mapped) {
            m_heap = std::make_unique<T[]>(count);
            m_data = m_heap.get();
        }
    }
    ~HugePageArray()
    {
        if (m_mapped)
            HugePages::release(m_data, m_count * sizeof(T));
    }
    HugePageArray(const HugePageArray &) = delete;
    HugePageArray &operator=(const HugePageArray &) = delete;

    std::size_t size() const { return m_count; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_count; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_count; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }

private:
    std::size_t m_count = 0;
    T *m_data = nullptr;
    bool m_mapped = false;
    std::unique_ptr<T[]> m_heap;
};
