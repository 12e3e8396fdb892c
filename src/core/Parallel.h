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

// How many items a piece of a long pass holds: enough that handing pieces out costs
// nothing, few enough that both processors end together.
inline constexpr int kParallelPieceItems = 1 << 16;

// The number of pieces RunInPieces cuts `count` items into.
inline int ParallelPieceCount(int count)
{
    return std::max(1, (count + kParallelPieceItems - 1) / kParallelPieceItems);
}

// Runs work(piece, first, last) for the items [first, last) of each piece of the items
// 0 to count - 1, on every processor; pieces are numbered from 0 in item order.
inline void RunInPieces(int count, const std::function<void(int piece, int first, int last)> &work)
{
    std::vector<int> pieces(static_cast<size_t>(ParallelPieceCount(count)));
    for (size_t piece = 0; piece < pieces.size(); ++piece)
        pieces[piece] = int(piece);
    RunInParallel(pieces, [&](int piece) {
        const int first = piece * kParallelPieceItems;
        work(piece, first, std::min(count, first + kParallelPieceItems));
    });
}
