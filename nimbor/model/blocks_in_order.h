// Work on a large drawing shared out among the processor's cores while its results keep their
// order: results are made a block of items at a time in several threads and handed on in item
// order from the calling thread, so that only a few blocks' results are ever held at once.
// Handing on runs beside the making: while the caller takes one block, the other threads make
// the blocks after it, so the caller's share is not added to the whole.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nimbor::model {

inline constexpr size_t kItemsPerBlock = 2048;

namespace blocks_detail {

// The blocks being made and those made but not yet handed on, at most `window` at once; block
// b lives in slot b % window.
template <class Result>
class BlockQueue {
public:
    BlockQueue(size_t count, size_t window)
        : count_(count), blocks_((count + kItemsPerBlock - 1) / kItemsPerBlock), slots_(window) {}

    size_t Blocks() const { return blocks_; }

    // Makes blocks until there are none left or the caller gave up.
    template <class Make>
    void MakeBlocks(const Make& make) {
        for (;;) {
            size_t block = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                roomCv_.wait(lock, [&] {
                    return stopped_ || next_ >= blocks_ || next_ < handedOn_ + slots_.size();
                });
                if (stopped_ || next_ >= blocks_) {
                    return;
                }
                block = next_++;
            }
            Slot& slot = slots_[block % slots_.size()];
            try {
                const size_t from = block * kItemsPerBlock;
                const size_t to = std::min(count_, from + kItemsPerBlock);
                slot.results.resize(to - from);
                for (size_t i = from; i < to; ++i) {
                    slot.results[i - from] = make(i);
                }
            } catch (...) {
                slot.failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            slot.ready = true;
            readyCv_.notify_all();
        }
    }

    // Waits for a block; its results, or its failure thrown.
    std::vector<Result>& WaitFor(size_t block) {
        Slot& slot = slots_[block % slots_.size()];
        std::unique_lock<std::mutex> lock(mutex_);
        readyCv_.wait(lock, [&] { return slot.ready; });
        if (slot.failure) {
            std::rethrow_exception(slot.failure);
        }
        return slot.results;
    }

    // The block's slot may take the next block meant for it.
    void HandedOn(size_t block) {
        Slot& slot = slots_[block % slots_.size()];
        slot.results.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        slot.ready = false;
        ++handedOn_;
        roomCv_.notify_all();
    }

    void Stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        roomCv_.notify_all();
    }

private:
    struct Slot {
        std::vector<Result> results;
        std::exception_ptr failure;
        bool ready = false;
    };

    const size_t count_;
    const size_t blocks_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable roomCv_;
    std::condition_variable readyCv_;
    size_t next_ = 0;
    size_t handedOn_ = 0;
    bool stopped_ = false;
};

// Ends the making threads however the caller leaves, a failure included.
class Joined {
public:
    template <class Stop>
    Joined(std::vector<std::thread>& threads, Stop stop) : threads_(threads), stop_(stop) {}
    ~Joined() {
        stop_();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

private:
    std::vector<std::thread>& threads_;
    std::function<void()> stop_;
};

}  // namespace blocks_detail

// Calls take(index, make(index)) for every index in [0, count), in index order. `make` runs in
// other threads and must only read what they share; `take` runs in the calling thread. An
// exception thrown by `make` is thrown again here, after every thread has ended, with the
// blocks before the failing one handed on whole and nothing of it or after it.
template <class Result, class Make, class Take>
void MakeInBlocksTakeInOrder(size_t count, const Make& make, const Take& take) {
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // A block for each thread and two ready to be taken: more would hold more of a large
    // listing's lines at once for no gain.
    blocks_detail::BlockQueue<Result> queue(count, workers + 2);
    std::vector<std::thread> threads;
    blocks_detail::Joined joined(threads, [&queue] { queue.Stop(); });
    for (size_t k = 0; k < std::min(workers, queue.Blocks()); ++k) {
        threads.emplace_back([&queue, &make] { queue.MakeBlocks(make); });
    }
    for (size_t block = 0; block < queue.Blocks(); ++block) {
        std::vector<Result>& results = queue.WaitFor(block);
        const size_t first = block * kItemsPerBlock;
        for (size_t i = 0; i < results.size(); ++i) {
            take(first + i, results[i]);
        }
        queue.HandedOn(block);
    }
}

}  // namespace nimbor::model
