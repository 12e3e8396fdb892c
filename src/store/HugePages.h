#pragma once

#include <cstddef>

// Memory of a big table laid on huge pages where the system offers them: a list in title
// order reads its rows all over the table, and with small pages nearly every row read
// would first wait for the processor to look its page up, and loading would take a fault
// for every four kilobytes.
namespace HugePages {

inline constexpr std::size_t kSize = std::size_t(2) << 20;
// Blocks at least this big go on huge pages; smaller ones come from the heap.
inline constexpr std::size_t kLeast = kSize;

// Memory for `bytes` bytes, aligned to a huge page and on huge pages where the system
// offers them; null when the system gives no memory. Release it with release() and the
// same size. The memory comes zeroed; it may be a block released a moment before, which
// is cleared faster than the system gives fresh pages.
void *map(std::size_t bytes);
void release(void *memory, std::size_t bytes);

} // namespace HugePages
