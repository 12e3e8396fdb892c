#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// How many threads work that splits well may use: one per processor, at least one.
inline int ParallelThreads()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs work(item) for every item of the list, on up to `threads` threads (this one
// among them), each thread taking the next item of the list when it is free. Put the
// largest pieces first so the threads end together. Returns when every item is done.
inline void RunInParallel(const std::vector<int> &items, const std::function<void(int item)> &work,
                          int threads = ParallelThreads())
{
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t i = next++; i < items.size(); i = next++)
            work(items[i]);
    };
    std::vector<std::thread> helpers;
    const int helperCount = std::min(threads, int(items.size())) - 1;
    for (int t = 0; t < helperCount; ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread &helper : helpers)
        helper.join();
}
