// Work on a large drawing shared out among the processor's cores while its results keep their
// order: results are made a block of items at a time in several threads and handed on in item
// order from the calling thread, so that only a few blocks' results are ever held at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace nimbor::model {

inline constexpr size_t kItemsPerBlock = 2048;

// Calls take(index, make(index)) for every index in [0, count), in index order. `make` runs in
// other threads as well and must only read what they share; `take` runs in the calling thread.
// An exception thrown by `make` is thrown again here, after every thread has ended.
template <class Result, class Make, class Take>
void MakeInBlocksTakeInOrder(size_t count, const Make& make, const Take& take) {
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<Result> results;
    for (size_t first = 0; first < count; first += kItemsPerBlock * workers) {
        const size_t last = std::min(count, first + kItemsPerBlock * workers);
        results.assign(last - first, Result{});
        std::vector<std::exception_ptr> failures((last - first + kItemsPerBlock - 1) /
                                                 kItemsPerBlock);
        auto run = [&](size_t block) {
            try {
                const size_t from = first + block * kItemsPerBlock;
                const size_t to = std::min(last, from + kItemsPerBlock);
                for (size_t i = from; i < to; ++i) {
                    results[i - first] = make(i);
                }
            } catch (...) {
                failures[block] = std::current_exception();
            }
        };
        std::vector<std::thread> threads;
        for (size_t block = 1; block < failures.size(); ++block) {
            threads.emplace_back(run, block);
        }
        run(0);
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
        for (size_t i = first; i < last; ++i) {
            take(i, results[i - first]);
        }
    }
}

}  // namespace nimbor::model
